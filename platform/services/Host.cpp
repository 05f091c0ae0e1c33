// SPDX-FileCopyrightText: 2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/services/Host.hpp"

#include <chrono>

namespace zentik {

namespace {

// What a program that handed over no host gets: no asset folders (the game then refuses to start
// and says why), the working folder's zentik-data to write in, no font (texts are measured but not
// drawn), and the time since the first question.
class BareHost final : public Host {
public:
    std::vector<std::string> AssetRoots() const override { return {}; }
    std::string DataFolder() const override { return "./zentik-data"; }
    FontFiles Fonts() const override { return {}; }
    long MillisecondsSinceStart() const override {
        return static_cast<long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count());
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

std::shared_ptr<Host>& Current() {
    static std::shared_ptr<Host> host = std::make_shared<BareHost>();
    return host;
}

}  // namespace

const std::vector<std::string>& Host::ArrivingFiles() const {
    static const std::vector<std::string> none;
    return none;
}

void Host::Set(std::shared_ptr<Host> host) { Current() = host ? std::move(host) : std::make_shared<BareHost>(); }

const Host& Host::Get() { return *Current(); }

}  // namespace zentik
