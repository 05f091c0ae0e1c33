// SPDX-FileCopyrightText: 2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/WebHost.hpp"

#include <emscripten.h>

#include <fstream>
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

    const std::vector<std::string>& ArrivingFiles() const override {
        if (arrived_) return late_;
        if (!listRead_) {
            listRead_ = true;
            std::ifstream list(kWebLateList);
            for (std::string line; std::getline(list, line);)
                if (!line.empty()) late_.push_back(line);
        }
        if (EM_ASM_INT({ return Module['zentikRestArrived'] ? 1 : 0; })) {
            arrived_ = true;
            late_.clear();
        }
        return late_;
    }

private:
    mutable std::vector<std::string> late_;
    mutable bool listRead_ = false;
    mutable bool arrived_ = false;
};

}  // namespace

std::shared_ptr<Host> MakeWebHost() { return std::make_shared<WebHost>(); }

}  // namespace zentik
