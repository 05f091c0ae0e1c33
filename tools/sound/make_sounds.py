#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026-2027 The Zentik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Sound maker: renders the sox recipes assets/sounds/<name>.sox into
<out>/sounds/<name>.wav (44.1 kHz, mono, 16-bit).

  make_sounds.py --recipes assets/sounds --out <generated> [name ...]

A recipe is the argument list of one sox command without the output file:
  - lines starting with # are comments;
  - the first other line holds the global options and the input, and starts with -R
    (repeatable noise), e.g. `-R -n`, or `-R -m "|sox -R -n -r 44100 -c 1 -p synth ..." ...`;
  - the remaining lines are the effect chain, in order;
  - a line `@loop <seconds>` (anywhere) makes the sound a seamless loop: its last <seconds>
    are cross-faded into its start.
The maker adds the output format and file. A result louder than PEAK_LIMIT dBFS, longer than
MAX_SECONDS, silent, or one that sox had to clip, stops the build. See docs/content.md.
"""

import argparse
import os
import shlex
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import makerlib  # noqa: E402
from makerlib import MakerError  # noqa: E402

TOOL_VERSION = "sounds-2"
RATE = 44100
PEAK_LIMIT = -2.9
MAX_SECONDS = 12.0
OUTPUT_FORMAT = ["-r", str(RATE), "-c", "1", "-b", "16", "-e", "signed-integer", "-t", "wav"]


def parse_recipe(text, name):
    """(input tokens, effect tokens, loop seconds or None)."""
    lines = [l.strip() for l in text.splitlines()]
    lines = [l for l in lines if l and not l.startswith("#")]
    loop = None
    body = []
    for l in lines:
        if l.startswith("@"):
            parts = l[1:].split()
            if len(parts) == 2 and parts[0] == "loop":
                try:
                    loop = float(parts[1])
                except ValueError:
                    loop = -1
                if not loop > 0:
                    raise MakerError("sound '%s': @loop needs a number of seconds, not %r" % (name, parts[1]))
                continue
            raise MakerError("sound '%s': unknown directive %r" % (name, l))
        body.append(l)
    if not body:
        raise MakerError("sound '%s': the recipe is empty" % name)
    try:
        head = shlex.split(body[0])
        effects = [tok for l in body[1:] for tok in shlex.split(l)]
    except ValueError as e:
        raise MakerError("sound '%s': cannot split the recipe: %s" % (name, e)) from None
    if not head or head[0] != "-R":
        raise MakerError("sound '%s': the recipe must start with -R so that its noise is repeatable" % name)
    return head, effects, loop


def make_sound(name, recipe_path, out, sox, versions):
    what = "sound '%s'" % name
    with open(recipe_path, encoding="utf-8") as f:
        text = f.read()
    head, effects, loop = parse_recipe(text, name)
    final = os.path.join(out, "sounds", name + ".wav")
    stamps = makerlib.Stamps(out, "sounds")
    key = makerlib.fingerprint({"tool": TOOL_VERSION, "tools": versions, "recipe": [head, effects, loop]})
    if stamps.current(name, key, final):
        return key, False
    stamps.drop(name)
    tmp = makerlib.temp_path(final, ".wav")
    try:
        _, err = makerlib.run([sox] + head + OUTPUT_FORMAT + [tmp] + effects, what, "sox")
        clipped = [l for l in err.splitlines() if "clipped" in l]
        if clipped:
            raise MakerError("%s: sox clipped samples: %s (lower the gain before the filters)"
                             % (what, makerlib.tool_message("\n".join(clipped))))
        samples, channels, rate = makerlib.read_wav(tmp)
        if loop:
            try:
                samples = makerlib.crossfade_loop(samples, channels, int(round(loop * rate)))
            except MakerError as e:
                raise MakerError("%s: %s" % (what, e)) from None
            makerlib.write_wav(tmp, samples, channels, rate)
        seconds = len(samples) / channels / rate
        peak = makerlib.peak_dbfs(samples)
        if seconds <= 0 or peak == float("-inf"):
            raise MakerError("%s: the result is silent" % what)
        if seconds > MAX_SECONDS:
            raise MakerError("%s: %.1f s is longer than %.0f s" % (what, seconds, MAX_SECONDS))
        if peak > PEAK_LIMIT:
            raise MakerError("%s: peak %.1f dBFS is above %.1f dBFS; end the chain with gain -n -3 or lower"
                             % (what, peak, PEAK_LIMIT))
        makerlib.commit(tmp, final)
        stamps.write(name, {"key": key, "seconds": round(seconds, 3), "peak_dbfs": round(peak, 2)})
        return key, True
    except BaseException:
        makerlib.remove_quietly(final)
        stamps.drop(name)
        raise
    finally:
        makerlib.remove_quietly(tmp)


def make_all(recipes, out, sox="sox", only=None, jobs=None, log=print):
    if not os.path.isdir(recipes):
        raise MakerError("no recipe folder %s" % recipes)
    names = sorted(f[:-4] for f in os.listdir(recipes) if f.endswith(".sox") and not f.startswith("."))
    if only:
        missing = sorted(set(only) - set(names))
        if missing:
            raise MakerError("no recipe for %s in %s" % (", ".join(missing), recipes))
        names = [n for n in names if n in only]
    versions = [makerlib.tool_version([sox, "--version"])]
    results = makerlib.run_all(
        names, lambda n: make_sound(n, os.path.join(recipes, n + ".sox"), out, sox, versions), jobs)
    keys = {n: key for n, (key, fresh) in results.items()}
    made = [n for n in names if results[n][1]]
    if not only:
        makerlib.retire(out, "sounds", names, ".wav", keys)
    log("sounds: %d recipes, %d made" % (len(names), len(made)))
    return sorted(made)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--recipes", required=True, help="folder of <name>.sox recipes")
    ap.add_argument("--out", required=True, help="the generated assets folder")
    ap.add_argument("--sox", default="sox")
    ap.add_argument("--jobs", type=int)
    ap.add_argument("names", nargs="*", help="make only these sounds")
    args = ap.parse_args(argv)
    try:
        make_all(args.recipes, args.out, args.sox, args.names, args.jobs)
    except MakerError as e:
        return makerlib.fail("make_sounds", e)
    return 0


if __name__ == "__main__":
    sys.exit(main())
