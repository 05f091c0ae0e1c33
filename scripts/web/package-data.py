#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2027 The Zentik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Packs the game's files for the page in two data packages, with Emscripten's file_packager.

The first package holds what the first screen needs, in every language: the files the boot reads,
the start-up scene and the scenes it may open first, everything those scenes and their templates name
(art, sounds, clips of the phrases they name), and the font. Music is left to the second package: a
tune asked for before it arrives starts when it does. Everything else is in the second package, which
the page loads after the first frame; the first one carries its list (/zentik/late.txt), so that the
game waits for those files instead of calling them missing.

The list is worked out from the scene files themselves, so it follows the scenes as they change.

  package-data.py --packager FILE_PACKAGER --assets DIR --generated DIR --font PATH@NAME... --out DIR

Writes OUT/zentik-first.{data,js} and OUT/zentik-rest.{data,js}; the staged files and the list of
the first package's resource paths (zentik-first.txt) go to --stage (default OUT-stage).
"""
import argparse
import json
import os
import shutil
import subprocess
import sys

# The scene the program opens, and the scenes its MainController may load behind it (the main screen,
# or the rest screen when today's play time is over).
START_SCENES = ["Startup", "Levels", "Rest"]
# Read by the boot and the window whatever the scene: the game's settings, the palette, the window's icon.
BOOT_FILES = ["game.json", "settings.json", "art/palette.json", "art/icon.svg"]
# Streamed behind the first screen: the start screen's tune starts when it arrives.
LATER_FOLDERS = ("music/",)


def all_files(root):
    out = []
    for folder, _, names in os.walk(root):
        for name in names:
            out.append(os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/"))
    return sorted(out)


class Closure:
    def __init__(self, roots):
        self.roots = roots  # [(mount, dir)]
        self.present = {}
        for mount, folder in roots:
            for rel in all_files(folder):
                self.present.setdefault(rel, (mount, folder))
        self.phrases = {}
        self.first = set()
        for rel in sorted(self.present):
            if rel.startswith("localization/") and rel.endswith(".json"):
                self.first.add(rel)
                with open(self.full(rel), encoding="utf-8") as f:
                    doc = json.load(f)
                for name, langs in (doc.get("phrases") or {}).items():
                    self.phrases.setdefault(name, []).append(langs)
        self.walked = set()

    def full(self, rel):
        return os.path.join(self.present[rel][1], rel)

    def add(self, rel):
        if rel in self.present and rel not in self.first:
            self.first.add(rel)
            if rel.endswith(".json") and rel.startswith("scenes/"):
                self.walk_file(rel)

    def walk_file(self, rel):
        if rel in self.walked:
            return
        self.walked.add(rel)
        with open(self.full(rel), encoding="utf-8") as f:
            self.walk(json.load(f))

    def string(self, key, s):
        if key == "template":
            self.add("scenes/templates/" + s + ".json")
        self.add(s)
        for langs in self.phrases.get(s, []):
            for entry in langs.values():
                if isinstance(entry, dict):
                    for value in entry.values():
                        if isinstance(value, str):
                            self.add(value)

    def walk(self, node, key=None):
        if isinstance(node, dict):
            for k, v in node.items():
                self.walk(v, k)
        elif isinstance(node, list):
            for v in node:
                self.walk(v, key)
        elif isinstance(node, str):
            self.string(key, node)


def scene_file(closure, name):
    want = name.lower() + ".json"
    for rel in closure.present:
        if rel.startswith("scenes/") and rel.count("/") == 1 and rel[7:].lower() == want:
            return rel
    sys.exit("package-data.py: no scene " + name)


def stage(folder, files):
    if os.path.isdir(folder):
        shutil.rmtree(folder)
    os.makedirs(os.path.join(folder, "zentik"))
    for target, source in files:
        path = os.path.join(folder, target.lstrip("/"))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        shutil.copyfile(source, path)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--packager", required=True)
    ap.add_argument("--assets", required=True)
    ap.add_argument("--generated", required=True)
    ap.add_argument("--font", action="append", default=[], help="SOURCE@NAME, put in /zentik/fonts/NAME")
    ap.add_argument("--out", required=True)
    ap.add_argument("--stage", help="where the packages' files are gathered (default: OUT-stage beside OUT)")
    ap.add_argument("--all-first", action="store_true",
                    help="everything in the first package and nothing after it (the benchmark's comparison)")
    a = ap.parse_args()

    roots = [("/zentik/assets", a.assets), ("/zentik/generated", a.generated)]
    c = Closure(roots)
    for rel in BOOT_FILES:
        if rel not in c.present:
            sys.exit("package-data.py: the boot reads " + rel + ", which is not there")
        c.add(rel)
    for name in START_SCENES:
        c.add(scene_file(c, name))
    first_rel = sorted(r for r in c.first if not r.startswith(LATER_FOLDERS))

    first, rest = [], []
    for mount, folder in roots:
        for rel in all_files(folder):
            entry = (mount + "/" + rel, os.path.join(folder, rel))
            # A path under both roots is read from the first (Resources); the second copy is never read.
            owner = c.present[rel][0] == mount
            (first if owner and (a.all_first or rel in first_rel) else rest).append(entry)
    for font in a.font:
        source, name = font.split("@", 1)
        first.append(("/zentik/fonts/" + name, source))

    os.makedirs(a.out, exist_ok=True)
    work = a.stage or os.path.abspath(a.out).rstrip("/") + "-stage"
    stage(os.path.join(work, "first"), first)
    stage(os.path.join(work, "rest"), rest)
    if not rest:
        # file_packager makes no empty package; the page loads a second one all the same.
        with open(os.path.join(work, "rest", "zentik", "empty.txt"), "w", encoding="utf-8") as f:
            f.write("Every file of the game is in the first package.\n")
    with open(os.path.join(work, "first", "zentik", "late.txt"), "w", encoding="utf-8") as f:
        for target, _ in rest:
            f.write(target + "\n")
    for part in ("first", "rest"):
        run = subprocess.run(
            [sys.executable, a.packager, os.path.join(a.out, "zentik-" + part + ".data"),
             "--preload", os.path.join(work, part, "zentik") + "@/zentik",
             "--js-output=" + os.path.join(a.out, "zentik-" + part + ".js"), "--no-node"],
            check=False, capture_output=True, text=True)
        if run.returncode != 0:
            sys.exit("package-data.py: file_packager failed:\n" + run.stderr)
    with open(os.path.join(work, "zentik-first.txt"), "w", encoding="utf-8") as f:
        for rel in first_rel:
            f.write(rel + "\n")
    size = lambda part: os.path.getsize(os.path.join(a.out, "zentik-" + part + ".data"))
    print("zentik-first.data %d bytes (%d files), zentik-rest.data %d bytes (%d files)"
          % (size("first"), len(first), size("rest"), len(rest)))


if __name__ == "__main__":
    main()
