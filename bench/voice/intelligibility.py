#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026-2027 The Zentik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""How well the English voice is understood: a speech recogniser (pocketsphinx with Debian's
US-English model) listens to every English clip as a stand-in for a listener, and the word error
rate against the script's words is reported. A benchmark, not a test: it needs the Debian
packages pocketsphinx and pocketsphinx-en-us, which the build does not.

  bench/voice/intelligibility.py [--script assets/voice/lines.json] [--clips build/generated/voice/English]
"""

import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

MODEL = "/usr/share/pocketsphinx/model/en-us"


def words(text):
    text = re.sub(r"\[\[.*?\]\]", " ", text).replace("|", " ").lower()
    return re.findall(r"[a-z]+(?:'[a-z]+)?", text)


def distance(ref, hyp):
    """Word-level edit distance (substitutions, insertions, deletions)."""
    row = list(range(len(hyp) + 1))
    for i, r in enumerate(ref, 1):
        prev, row[0] = row[0], i
        for j, h in enumerate(hyp, 1):
            prev, row[j] = row[j], min(row[j] + 1, row[j - 1] + 1, prev + (r != h))
    return row[-1]


def recognise(clip, tmp):
    wav = os.path.join(tmp, "clip.wav")
    subprocess.run(["sox", clip, "-r", "16000", "-c", "1", "-b", "16", wav], check=True, capture_output=True)
    out = subprocess.run(["pocketsphinx_continuous", "-infile", wav, "-hmm", os.path.join(MODEL, "en-us"),
                          "-lm", os.path.join(MODEL, "en-us.lm.bin"), "-dict",
                          os.path.join(MODEL, "cmudict-en-us.dict"), "-logfn", "/dev/null"],
                         capture_output=True, text=True, check=True).stdout
    return words(out)


def main():
    root = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--script", default=os.path.join(root, "assets", "voice", "lines.json"))
    ap.add_argument("--clips", default=os.path.join(root, "build", "generated", "voice", "English"))
    ap.add_argument("--verbose", action="store_true")
    args = ap.parse_args()
    if not shutil.which("pocketsphinx_continuous") or not os.path.isdir(MODEL):
        print("needs the Debian packages pocketsphinx and pocketsphinx-en-us", file=sys.stderr)
        return 2
    with open(args.script, encoding="utf-8") as f:
        lines = json.load(f)["lines"]
    errors = total = heard = 0
    with tempfile.TemporaryDirectory() as tmp:
        for line in lines:
            clip = os.path.join(args.clips, line["clip"] + ".ogg")
            if not os.path.isfile(clip):
                print("missing clip %s" % clip, file=sys.stderr)
                return 2
            ref, hyp = words(line["English"]), recognise(clip, tmp)
            e = distance(ref, hyp)
            errors, total, heard = errors + e, total + len(ref), heard + 1
            if args.verbose:
                print("%-16s %d/%d  said: %s  heard: %s" % (line["clip"], e, len(ref), " ".join(ref), " ".join(hyp)))
    print("English clips: %d lines, %d words, word error rate %.2f" % (heard, total, errors / total))
    return 0


if __name__ == "__main__":
    sys.exit(main())
