#include "platform/render/DrawList.hpp"

#include "platform/core/Registry.hpp"

namespace zentik {

ZENTIK_REGISTER(Drawable) {}

}  // namespace zentik
