// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One main for every benchmark in this folder; sound files are read as in the game, so that
// narration lasts as long as its clips.
#include <benchmark/benchmark.h>

#include "platform/audio/AudioClip.hpp"
#include "platform/desktop/DesktopHost.hpp"
#include "platform/services/Host.hpp"
#include "platform/sndfile/SndfileDecoder.hpp"

int main(int argc, char** argv) {
    zentik::Host::Set(zentik::MakeDesktopHost());
    zentik::AudioClip::SetDecoder(zentik::MakeSndfileDecoder());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
