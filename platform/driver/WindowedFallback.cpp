// Until the SDL window driver is linked in, a windowed start explains itself.
#include <iostream>

#include "platform/driver/Game.hpp"

namespace zentik {

__attribute__((weak)) int RunWindowed(Game&) {
    std::cerr << "zentik: the window driver is not part of this build; use --headless --script FILE\n";
    return 1;
}

}  // namespace zentik
