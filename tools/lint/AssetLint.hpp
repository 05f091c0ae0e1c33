// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The asset lint: checks the content under a list of asset roots with the engine's own loaders.
//   - every phrase of the localization tables has every language of the languages' table
//     (platform/services/Languages.hpp) and no other, and is defined in one table only; a voice
//     clip of a language lies in its voice folder, and the voice script (voice/lines.json) has
//     a voice for exactly those languages;
//   - every clip a phrase names (its asset, or a text that is a clip's path) exists and lasts
//     longer than zero; every other asset a phrase names exists;
//   - every sprite and clip a scene or template names exists, and sprites parse;
//   - every scene loads in a headless world and every template can be copied into one
//     (references, bound methods, field types: the loader's own checks);
//   - every phrase a scene names in a phrase field ("...Phrase", "...Phrases") is in the tables;
//   - a colouring book's pictures count exactly their areas that take taps, and every area has a
//     digit 0 to 9, a label and a brush of its digit (Kisti::ContentProblems).
// The game needs all of this at run time; it would otherwise fail quietly in front of a child
// (a silent level, a magenta square, a digit that never says its name).
#include <string>
#include <vector>

namespace zentik::lint {

struct Finding {
    std::string file;     // the table, scene or template at fault
    std::string subject;  // what in it: "phrase 'cifra_3' (Russian)", "object 'a/b', field 'Image.sprite'"
    std::string problem;  // "clip 'voice/Russian/cifra_3.ogg' is missing"
    std::string Line() const;
};

struct Report {
    std::vector<Finding> findings;
    // What was looked at, for the summary line.
    int tables = 0, phrases = 0, clips = 0, sprites = 0, scenes = 0, templates = 0;
    bool ok() const { return findings.empty(); }
};

// Lints the content under `roots`, looked up in that order as the game does.
Report Run(const std::vector<std::string>& roots);

}  // namespace zentik::lint
