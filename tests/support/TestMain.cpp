// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One main for every test binary: the host and the adapters the core plays through are handed over here, as
// app/main.cpp does for the game, so that scenario tests read real clip lengths and the network
// tests talk through libcurl (to servers on this machine only).
#include <gtest/gtest.h>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Tasks.hpp"
#include "platform/curl/CurlTransport.hpp"
#include "platform/desktop/DesktopHost.hpp"
#include "platform/net/Http.hpp"
#include "platform/services/Host.hpp"
#include "platform/sndfile/SndfileDecoder.hpp"
#include "tests/support/LoopbackOnly.hpp"

int main(int argc, char** argv) {
    zentik::Host::Set(zentik::MakeDesktopHost());  // the build tree's files, the system's font
    zentik::Http::SetTransport(
        std::make_shared<zentik::testing::LoopbackOnly>(zentik::MakeCurlTransport()));  // before any thread starts
    zentik::AudioClip::SetDecoder(zentik::MakeSndfileDecoder());
    zentik::Tasks::Set(zentik::MakeThreadedTasks());  // the game's pool; a test may swap in the inline service
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
