// SPDX-FileCopyrightText: 2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/WebHost.hpp"

#include <emscripten.h>

#include <string>
#include <vector>

namespace zentik {

namespace {

class WebHost final : public Host {
public:
    std::vector<std::string> AssetRoots() const override { return {kWebAssetsRoot, kWebGeneratedRoot}; }
    std::string DataFolder() const override { return kWebDataFolder; }
    FontFiles Fonts() const override {
        const std::string folder = kWebFontFolder;
        return {folder + "/Andika-Regular.ttf", folder + "/Andika-Bold.ttf"};
    }
    // performance.now(): from the page's start, the download of the program and its data included,
    // which is what a child waits through.
    long MillisecondsSinceStart() const override { return static_cast<long>(emscripten_get_now()); }
};

}  // namespace

std::shared_ptr<Host> MakeWebHost() { return std::make_shared<WebHost>(); }

}  // namespace zentik
