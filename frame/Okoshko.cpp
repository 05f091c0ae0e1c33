// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/Okoshko.hpp"

#include <algorithm>

#include "platform/core/World.hpp"

namespace zentik {

ZENTIK_REGISTER(Okoshko) { t.field("zakrit", &Okoshko::zakrit); }

void Okoshko::OnEnable() {
    Forget();
    otkritie_.push_back(refAs<Okoshko>());
}

void Okoshko::OnDisable() { Forget(); }

void Okoshko::OnDestroy() { Forget(); }

void Okoshko::Forget() {
    // Windows of a scene that has gone read empty: they go too.
    std::erase_if(otkritie_, [this](const Ref<Okoshko>& o) { return !o || o.get() == this; });
}

bool Okoshko::EstOtkritoe() {
    std::erase_if(otkritie_, [](const Ref<Okoshko>& o) { return !o || o->gameObject().destroying(); });
    return !otkritie_.empty();
}

bool Okoshko::ZakritPoslednee() {
    if (!EstOtkritoe()) return false;
    Okoshko* last = otkritie_.back().get();
    GameObject& window = last->gameObject();
    if (!last->zakrit.empty())
        InvokeAll(last->zakrit);
    else if (!window.SendMessage("Zakrit"))
        window.SetActive(false);
    // A close that leaves the window open (an animation that ends with it) must not be asked
    // again on every press: it is no longer counted as the open one.
    last->Forget();
    return true;
}

}  // namespace zentik
