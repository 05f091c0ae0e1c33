// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared by the fuzz harnesses: quiet logs, a scratch folder for harnesses that go through files.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/core/Log.hpp"
#include "platform/desktop/DesktopHost.hpp"
#include "platform/services/Host.hpp"

namespace zentik::fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// Made once per process, under $TMPDIR; the harness writes its input there.
inline const std::string& Scratch() {
    static const std::string dir = [] {
        SetLogToStderr(false);
        std::string pattern =
            (getenv("TMPDIR") ? std::string(getenv("TMPDIR")) : std::string("/tmp")) + "/zentik-fuzz-XXXXXX";
        return mkdtemp(pattern.data()) ? pattern : std::string("/tmp");
    }();
    return dir;
}

inline void Put(const std::string& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace zentik::fuzz

// libFuzzer's set-up hook, the harnesses' main: the desktop host, as the game's main hands it over
// (each harness is one file that includes this header).
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zentik::Host::Set(zentik::MakeDesktopHost());
    return 0;
}
