// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/Binding.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/Log.hpp"
#include "platform/input/Pointer.hpp"

namespace zentik {

// Calls methods by name on other objects, with bindings read from JSON and fired by a click.
// Reading has two stages: the JSON's form is checked at once, while the target and its method are
// looked up in a queued fixup. At run time a missing target is passed over in silence and a
// missing method is logged.
ZENTIK_REGISTER(OnTap) { t.field("onTap", &OnTap::onTap); }

void Binding::Invoke() const {
    GameObject* o = target.get();
    if (!o) return;
    if (!o->SendMessage(method, arg)) LogWarning("binding: '" + o->path() + "' has no method '" + method + "'");
}

void InvokeAll(const std::vector<Binding>& bindings) {
    // A copy: a bound method may reload the scene or change the list.
    const std::vector<Binding> copy = bindings;
    for (const auto& b : copy) b.Invoke();
}

void OnTap::OnPointerClick(const PointerEvent&) { InvokeAll(onTap); }

void FieldCodec<Binding>::Read(const nlohmann::json& j, Binding& out, LoadContext& ctx) {
    if (!j.is_object() || !j.contains("target") || !j.contains("method") || !j["method"].is_string())
        ctx.Fail("a binding is {\"target\": \"#id\", \"method\": \"Name\", \"arg\": optional}");
    for (auto& [k, v] : j.items())
        if (k != "target" && k != "method" && k != "arg") ctx.Fail("unknown key '" + k + "' in a binding");
    out.method = j["method"].get<std::string>();
    const nlohmann::json argJson = j.contains("arg") ? j["arg"] : nlohmann::json();
    // Integers are tested first because is_number accepts them too: 3 is kept as an int, 3.5 as a
    // float, and true becomes 1.
    if (argJson.is_number_integer())
        out.arg = argJson.get<int>();
    else if (argJson.is_number())
        out.arg = argJson.get<float>();
    else if (argJson.is_boolean())
        out.arg = argJson.get<bool>() ? 1 : 0;
    else if (argJson.is_string())
        out.arg = argJson.get<std::string>();
    else if (!argJson.is_null())
        ctx.Fail("a binding's arg is a number, a text or true/false");
    LoadContext* c = &ctx;
    // Copied because the context moves on to other fields before the fixup runs; restoring them
    // makes an error name this binding.
    const std::string object = ctx.object, field = ctx.field;
    const nlohmann::json target = j["target"];
    // `out` is held by reference, so the binding must stay at its address until the fixups have
    // run.
    ctx.fixups.push_back([c, &out, object, field, target] {
        c->object = object;
        c->field = field;
        GameObject* o = c->Resolve(target);
        if (!o) c->Fail("a binding needs a target");
        bool found = false;
        for (auto& comp : o->components()) {
            // Each component that has the method must accept the argument. The converted value is
            // only a test and is dropped.
            if (const MethodInfo* m = comp->type().FindMethod(out.method)) {
                MessageArg converted;
                if (!ConvertArg(out.arg, m->arg, converted))
                    c->Fail("method '" + out.method + "' of '" + o->path() + "' takes another argument");
                found = true;
            }
        }
        if (!found) c->Fail("'" + o->path() + "' has no method '" + out.method + "'");
        out.target = o->ref();
    });
}

}  // namespace zentik
