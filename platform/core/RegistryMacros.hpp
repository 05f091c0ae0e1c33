// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two macros of a component type's registry entry; see Registry.hpp.

// In the class body: declares the type's registry entry. Leaves the class body private.
#define ZENTIK_COMPONENT(Class, Base)                                        \
public:                                                                      \
    using Super = Base;                                                      \
    static const ::zentik::TypeInfo& StaticType();                           \
    const ::zentik::TypeInfo& type() const override { return StaticType(); } \
                                                                             \
private:

// In the source file, followed by a block that describes fields and methods with `t`.
#define ZENTIK_REGISTER(Class)                                                                 \
    static void zentikDescribe_##Class(::zentik::TypeBuilder<Class>& t);                       \
    const ::zentik::TypeInfo& Class::StaticType() {                                            \
        static const ::zentik::TypeInfo& info =                                                \
            ::zentik::DefineType<Class, Class::Super>(#Class, &zentikDescribe_##Class);        \
        return info;                                                                           \
    }                                                                                          \
    [[maybe_unused]] static const bool zentikRegistered_##Class = (Class::StaticType(), true); \
    static void zentikDescribe_##Class([[maybe_unused]] ::zentik::TypeBuilder<Class>& t)
