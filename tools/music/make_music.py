#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026-2027 The Zentik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Music maker: renders the ABC scores assets/music/<name>.abc into looping tracks
<out>/music/<name>.ogg (44.1 kHz stereo Ogg Vorbis).

  make_music.py --scores assets/music --out <generated> [--soundfont file.sf2]

Each score goes through abc2midi and fluidsynth. The track is then cut to a whole number
of bars (the bar comes from the score's metre and tempo, read back from the MIDI file),
and the notes still ringing past the cut are folded onto the start, which is what a
looping player hears anyway: the loop point neither clicks nor drops the last note.
A score that abc2midi does not accept stops the build, naming the file and quoting
abc2midi. See docs/content.md.
"""

import argparse
import os
import struct
import sys
import tempfile
import wave

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sound"))
import makerlib  # noqa: E402
from makerlib import MakerError  # noqa: E402

TOOL_VERSION = "music-3"
RATE = 44100
GAIN = "0.6"
PEAK_DBFS = -3
SOUNDFONTS = ("/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/FluidR3_GM.sf2")


# --- reading back the MIDI file ----------------------------------------------------------

def _vlq(data, pos):
    value = 0
    while True:
        b = data[pos]
        pos += 1
        value = (value << 7) | (b & 0x7F)
        if not b & 0x80:
            return value, pos


def midi_timing(path):
    """(seconds at the end of the last track, seconds per bar) from a standard MIDI file."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"MThd":
        raise MakerError("%s is not a MIDI file" % path)
    _, _, division = struct.unpack(">HHH", data[8:14])
    if division & 0x8000:
        raise MakerError("%s: SMPTE time division is not supported" % path)
    pos = 8 + struct.unpack(">I", data[4:8])[0]
    tempos, metre, end_tick = [], None, 0
    while pos + 8 <= len(data):
        kind, length = data[pos:pos + 4], struct.unpack(">I", data[pos + 4:pos + 8])[0]
        pos += 8
        chunk_end = pos + length
        if kind == b"MTrk":
            tick, p, status = 0, pos, 0
            while p < chunk_end:
                delta, p = _vlq(data, p)
                tick += delta
                if data[p] & 0x80:
                    status = data[p]
                    p += 1
                if status == 0xFF:
                    meta = data[p]
                    n, p = _vlq(data, p + 1)
                    body = data[p:p + n]
                    p += n
                    if meta == 0x51:
                        tempos.append((tick, int.from_bytes(body, "big")))
                    elif meta == 0x58 and metre is None:
                        metre = (body[0], 2 ** body[1])
                    elif meta == 0x2F:
                        break
                elif status in (0xF0, 0xF7):
                    n, p = _vlq(data, p)
                    p += n
                else:
                    p += 1 if status & 0xF0 in (0xC0, 0xD0) else 2
            end_tick = max(end_tick, tick)
        pos = chunk_end
    tempos = sorted(tempos) or [(0, 500000)]
    if tempos[0][0] != 0:
        tempos.insert(0, (0, 500000))

    def seconds(at):
        total, (last_tick, tempo) = 0.0, tempos[0]
        for t, us in tempos[1:]:
            if t >= at:
                break
            total += (t - last_tick) * tempo / 1e6 / division
            last_tick, tempo = t, us
        return total + (at - last_tick) * tempo / 1e6 / division

    num, den = metre or (4, 4)
    bar_ticks = division * 4 * num // den
    bars = max(1, round(end_tick / bar_ticks))
    return seconds(bars * bar_ticks), bars


# --- making one track ----------------------------------------------------------------------

def render_loop(sox, wav, loop_frames, out_ogg, what):
    """Cut wav to loop_frames, fold what rings on past the cut onto the start, normalise,
    and write Ogg Vorbis. A render shorter than the loop (a silent last bar) is padded."""
    with wave.open(wav, "rb") as w:
        frames = w.getnframes()
    cut = ["pad", "0", "%ds" % loop_frames, "trim", "0", "%ds" % loop_frames]
    if frames <= loop_frames:
        makerlib.run([sox, "-R", wav, "-t", "ogg", out_ogg] + cut + ["gain", "-n", str(PEAK_DBFS)], what, "sox")
        return
    head, tail = wav + ".head.wav", wav + ".tail.wav"
    makerlib.run([sox, wav, head] + cut, what, "sox")
    makerlib.run([sox, wav, tail, "trim", "%ds" % loop_frames, "%ds" % min(loop_frames, frames - loop_frames)],
                 what, "sox")
    makerlib.run([sox, "-R", "-m", "-v", "1", head, "-v", "1", tail, "-t", "ogg", out_ogg,
                  "gain", "-n", str(PEAK_DBFS)], what, "sox")


class Tools:
    def __init__(self, abc2midi, fluidsynth, sox, soundfont):
        self.abc2midi, self.fluidsynth, self.sox, self.soundfont = abc2midi, fluidsynth, sox, soundfont

    def versions(self):
        return [makerlib.tool_version([self.abc2midi, "-ver"]),
                makerlib.tool_version([self.fluidsynth, "--version"]),
                makerlib.tool_version([self.sox, "--version"])]


def abc_errors(text):
    return [l.strip() for l in text.splitlines()
            if l.strip().lower().startswith(("error", "warning: no tune")) or "no tune processed" in l.lower()]


def make_track(name, score, out, tools, identity):
    what = "music '%s' (%s)" % (name, score)
    final = os.path.join(out, "music", name + ".ogg")
    stamps = makerlib.Stamps(out, "music")
    key = makerlib.fingerprint(dict(identity, score=makerlib.file_hash(score)))
    if stamps.current(name, key, final):
        return key, False
    stamps.drop(name)
    tmp = makerlib.temp_path(final, ".ogg")
    try:
        with tempfile.TemporaryDirectory(prefix="zentik-music-") as work:
            mid, wav = os.path.join(work, "tune.mid"), os.path.join(work, "tune.wav")
            out_text, err_text = makerlib.run([tools.abc2midi, os.path.abspath(score), "-o", mid], what,
                                              "abc2midi", cwd=work)
            errors = abc_errors(out_text + "\n" + err_text)
            if errors or not os.path.isfile(mid):
                raise MakerError("%s: abc2midi: %s" % (what, " / ".join(errors) or "wrote no MIDI file"))
            loop_seconds, bars = midi_timing(mid)
            makerlib.run([tools.fluidsynth, "-ni", "-q", "-F", wav, "-r", str(RATE), "-g", GAIN, "-T", "wav",
                          "-O", "s16", tools.soundfont, mid], what, "fluidsynth")
            if not os.path.isfile(wav):
                raise MakerError("%s: fluidsynth wrote no audio" % what)
            with wave.open(wav, "rb") as w:
                if w.getframerate() != RATE:
                    raise MakerError("%s: fluidsynth rendered at %d Hz instead of %d Hz" % (what, w.getframerate(), RATE))
            loop_frames = int(round(loop_seconds * RATE))
            render_loop(tools.sox, wav, loop_frames, tmp, what)
        makerlib.commit(tmp, final)
        stamps.write(name, {"key": key, "bars": bars, "seconds": round(loop_frames / RATE, 4)})
        return key, True
    except BaseException:
        makerlib.remove_quietly(final)
        stamps.drop(name)
        raise
    finally:
        makerlib.remove_quietly(tmp)


def find_soundfont(given=None):
    for sf in ([given] if given else SOUNDFONTS):
        if sf and os.path.isfile(sf):
            return sf
    raise MakerError("no General MIDI soundfont: tried %s" % ", ".join([given] if given else SOUNDFONTS))


def make_all(scores, out, abc2midi="abc2midi", fluidsynth="fluidsynth", sox="sox", soundfont=None,
             jobs=None, log=print):
    if not os.path.isdir(scores):
        raise MakerError("no score folder %s" % scores)
    tools = Tools(abc2midi, fluidsynth, sox, find_soundfont(soundfont))
    identity = {"tool": TOOL_VERSION, "tools": tools.versions(),
                "soundfont": [os.path.basename(tools.soundfont), os.path.getsize(tools.soundfont)]}
    names = sorted(f[:-4] for f in os.listdir(scores) if f.endswith(".abc") and not f.startswith("."))
    results = makerlib.run_all(
        names, lambda n: make_track(n, os.path.join(scores, n + ".abc"), out, tools, identity), jobs)
    keys = {n: key for n, (key, fresh) in results.items()}
    made = [n for n in names if results[n][1]]
    makerlib.retire(out, "music", names, ".ogg", keys)
    log("music: %d scores, %d made" % (len(names), len(made)))
    return sorted(made)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--scores", required=True, help="folder of <name>.abc scores")
    ap.add_argument("--out", required=True, help="the generated assets folder")
    ap.add_argument("--abc2midi", default="abc2midi")
    ap.add_argument("--fluidsynth", default="fluidsynth")
    ap.add_argument("--sox", default="sox")
    ap.add_argument("--soundfont", help="a General MIDI .sf2 (default: TimGM6mb, else FluidR3_GM)")
    ap.add_argument("--jobs", type=int)
    args = ap.parse_args(argv)
    try:
        make_all(args.scores, args.out, args.abc2midi, args.fluidsynth, args.sox, args.soundfont, args.jobs)
    except MakerError as e:
        return makerlib.fail("make_music", e)
    return 0


if __name__ == "__main__":
    sys.exit(main())
