/*
 * Start replaces whatever order the object's TrailRenderer had, and does nothing if there is none.
 */
#include "levels/layout/TrailSorting.hpp"

#include "platform/particles/ParticleSystem.hpp"

namespace zentik {

ZENTIK_REGISTER(TrailSorting) {}

void TrailSorting::Start() {
    if (auto* trail = gameObject().GetComponent<TrailRenderer>()) trail->sortingOrder = kSortingOrder;
}

}  // namespace zentik
