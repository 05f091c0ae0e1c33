// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// zentik_lint: checks the game's content (phrases in every language, clips, sprites, scenes,
// templates) with the engine's own loaders. Prints one line per fault, "file: what: problem",
// and exits with 1 when there is any. See docs/content.md, "Asset lint".
#include <iostream>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Log.hpp"
#include "platform/desktop/DesktopHost.hpp"
#include "platform/services/Host.hpp"
#include "platform/services/Resources.hpp"
#include "platform/sndfile/SndfileDecoder.hpp"
#include "tools/lint/AssetLint.hpp"

namespace {

int Usage(const std::string& problem) {
    if (!problem.empty()) std::cerr << "zentik_lint: " << problem << "\n";
    std::cerr << "usage: zentik_lint [--roots DIR...] [--verbose]\n"
                 "  --roots DIR...  the asset roots, looked up in this order (default: the source\n"
                 "                  tree's assets/ and the generated folder)\n"
                 "  --verbose       also show the engine's log lines\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    zentik::Host::Set(zentik::MakeDesktopHost());                 // the default roots are the build tree's
    zentik::AudioClip::SetDecoder(zentik::MakeSndfileDecoder());  // clips are measured, so read
    std::vector<std::string> roots;
    bool rootsGiven = false, verbose = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--roots") {
            rootsGiven = true;
            while (i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0) roots.emplace_back(argv[++i]);
        } else if (arg == "--verbose") {
            verbose = true;
        } else if (arg == "--help" || arg == "-h") {
            return Usage("");
        } else {
            return Usage("unknown argument '" + arg + "'");
        }
    }
    if (rootsGiven && roots.empty()) return Usage("--roots needs at least one folder");
    if (!rootsGiven) roots = zentik::Resources().roots();

    // The findings are the output; the engine's own warnings about the same faults are noise.
    zentik::SetLogToStderr(verbose);
    const zentik::lint::Report report = zentik::lint::Run(roots);
    for (const auto& f : report.findings) std::cout << f.Line() << "\n";
    std::cout.flush();

    std::cerr << "zentik_lint: " << report.tables << " tables, " << report.phrases << " phrases, " << report.clips
              << " clips, " << report.sprites << " sprites, " << report.scenes << " scenes, " << report.templates
              << " templates: ";
    if (report.ok()) {
        std::cerr << "no problems\n";
        return 0;
    }
    std::cerr << report.findings.size() << (report.findings.size() == 1 ? " problem\n" : " problems\n");
    return 1;
}
