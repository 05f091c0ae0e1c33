/*
 * Closes at most one window per call and returns at once, so two open windows take two presses of
 * the back key. The result tells the caller whether the key was used up here.
 */
#include "parent/BackKey.hpp"

#include "parent/Oprograme.hpp"
#include "parent/ParentControl.hpp"
#include "parent/ParentControlOld.hpp"
#include "platform/core/World.hpp"

namespace zentik {

bool ZakritOknoRoditeley(World& world) {
    if (ParentControl* gate = ParentControl::instance.get(); gate && gate->otkrit()) {
        gate->NajaliZakrit();
        return true;
    }
    for (ParentControlOld* swipe : world.FindObjectsOfType<ParentControlOld>())
        if (swipe->isActiveAndEnabled()) {
            swipe->Zakrit();
            return true;
        }
    for (Oprograme* about : world.FindObjectsOfType<Oprograme>())
        if (about->otkrit()) {
            about->NajaliDomoy();
            return true;
        }
    return false;
}

}  // namespace zentik
