// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The scene loader, the way the game loads a scene: a file under an asset root in front of the
// game's own (so that its templates resolve), read, parsed, built, adopted, a few frames run.
#include <filesystem>

#include "fuzz/FuzzSupport.hpp"
#include "platform/core/World.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/services/Resources.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zentik;
    static const std::string root = [] {
        std::filesystem::create_directories(fuzz::Scratch() + "/scenes");
        return fuzz::Scratch();
    }();
    fuzz::Put(root + "/scenes/Fuzz.json", fuzz::Text(data, size));
    World world;
    world.resources().SetRoots({root, ZENTIK_SOURCE_ASSETS, ZENTIK_GENERATED_ASSETS});
    if (world.scenes().LoadNow("Fuzz").empty())
        for (int i = 0; i < 3; ++i) world.Step(1.0f / 60.0f);
    return 0;
}
