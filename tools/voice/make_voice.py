#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026-2027 The Zentik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Voice maker: turns the voice script (assets/voice/lines.json) into spoken clips and the
localization table that names them.

  make_voice.py --script assets/voice/lines.json --overrides assets/voice/overrides --out <generated>

Each language speaks through its synthesiser ("engine" in the script's voices): espeak-ng,
or festival (its text2wave, with an HTS voice) for a clearer English.

Writes <out>/voice/<Language>/<clip>.ogg for every line and language, and
<out>/localization/voice.json with the phrases each line produces. A recorded clip at
<overrides>/<Language>/<clip>.ogg (or .wav) is used instead of the synthesised one.
Only clips whose words, voice settings, override or tools changed are made again.
The formats are described in docs/content.md.
"""

import argparse
import json
import os
import re
import shutil
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sound"))
import makerlib  # noqa: E402
from makerlib import MakerError  # noqa: E402

TOOL_VERSION = "voice-7"
ENGINES = ("espeak-ng", "festival")
CLIP_NAME = re.compile(r"^[A-Za-z0-9_]+$")
MARKER = "|"

# Loudness: speech is brought to this RMS level, but never with peaks above PEAK_DBFS.
TARGET_RMS_DBFS = -20.0
PEAK_DBFS = -3.0
# Silence kept before and after the words, seconds.
PAD_START, PAD_END = 0.05, 0.15
# Anything quieter than this counts as silence when trimming and timing.
SILENCE_DB = -50
SILENCE_LEVEL = 32768 * 10 ** (SILENCE_DB / 20.0)
# The digit pops in when its name starts: at the end of the pause that follows the words
# before the marker, found in the clip itself (a pause is at least PAUSE_MIN seconds below
# PAUSE_DB), or right after those words when they run on without a pause.
PAUSE_DB = -37  # below the clip's own peak
PAUSE_MIN = 0.06
PAUSE_SEARCH = 0.2
MIN_DELAY = 0.5


# --- the script -------------------------------------------------------------------------

def load_script(path):
    try:
        with open(path, encoding="utf-8") as f:
            script = json.load(f)
    except OSError as e:
        raise MakerError("cannot read voice script %s: %s" % (path, e)) from None
    except ValueError as e:
        raise MakerError("voice script %s is not valid JSON: %s" % (path, e)) from None
    return check_script(script, path)


def check_script(script, where):
    def bad(msg):
        raise MakerError("%s: %s" % (where, msg))

    if not isinstance(script, dict):
        bad("expected an object with \"voices\" and \"lines\"")
    voices = script.get("voices")
    if not isinstance(voices, dict) or not voices:
        bad("missing \"voices\"")
    # The languages are the script's voices (the game's languages' table names the same ones:
    # the asset lint compares them); each line has words in every one of them.
    for lang in voices:
        v = voices.get(lang)
        if not isinstance(v, dict) or not isinstance(v.get("voice"), str):
            bad("voices: %s needs a \"voice\"" % lang)
        engine = v.get("engine", "espeak-ng")
        if engine not in ENGINES:
            bad("voices: %s: \"engine\" must be one of %s" % (lang, ", ".join(ENGINES)))
        whole, numbers = (("speed", "pitch", "gap"), ()) if engine == "espeak-ng" else ((), ("rate", "halftones"))
        for key in v:
            if key in ("voice", "engine"):
                continue
            if key in whole and not isinstance(v[key], int):
                bad("voices: %s: \"%s\" must be a whole number" % (lang, key))
            elif key in numbers and (not isinstance(v[key], (int, float)) or isinstance(v[key], bool)):
                bad("voices: %s: \"%s\" must be a number" % (lang, key))
            elif key not in whole + numbers:
                bad("voices: %s: %s does not take \"%s\"" % (lang, engine, key))
        if engine == "festival" and not re.fullmatch(r"[a-z0-9_]+", v["voice"]):
            bad("voices: %s: a festival voice is a name of letters, digits and _" % lang)
    respell = script.get("respell", {})
    if not isinstance(respell, dict) or not all(
        isinstance(t, dict) and all(isinstance(k, str) and isinstance(s, str) for k, s in t.items())
        for t in respell.values()
    ):
        bad("\"respell\" must map languages to {word: spoken form}")
    lines = script.get("lines")
    if not isinstance(lines, list) or not lines:
        bad("\"lines\" must be a non-empty list")
    clips, phrases = set(), {}
    for n, line in enumerate(lines):
        clip = line.get("clip") if isinstance(line, dict) else None
        if not isinstance(clip, str) or not CLIP_NAME.match(clip):
            bad("line %d: \"clip\" must be a name of letters, digits and _" % n)
        if clip in clips:
            bad("clip '%s' is named twice" % clip)
        clips.add(clip)
        produced = []
        for key in ("asset_phrases", "path_phrases"):
            names = line.get(key, [])
            if not isinstance(names, list) or not all(isinstance(p, str) and p for p in names):
                bad("clip '%s': \"%s\" must be a list of phrase names" % (clip, key))
            produced += names
        delay = line.get("delay_phrase")
        if delay is not None:
            if not isinstance(delay, str) or not delay:
                bad("clip '%s': \"delay_phrase\" must be a phrase name" % clip)
            produced.append(delay)
        if not produced:
            bad("clip '%s' produces no phrase" % clip)
        for p in produced:
            if p in phrases:
                bad("phrase '%s' is produced by both '%s' and '%s'" % (p, phrases[p], clip))
            phrases[p] = clip
        for lang in voices:
            words = line.get(lang)
            if not isinstance(words, str) or not plain(words).replace(MARKER, "").strip():
                bad("clip '%s' has no words in %s" % (clip, lang))
            markers = plain(words).count(MARKER)
            if markers > 1:
                bad("clip '%s' (%s): more than one '%s' marker" % (clip, lang, MARKER))
            if delay is not None and markers == 0:
                bad("clip '%s' (%s): a line with a delay phrase needs a '%s' where the digit is named"
                    % (clip, lang, MARKER))
            if delay is None and markers:
                bad("clip '%s' (%s): a '%s' marker needs a \"delay_phrase\"" % (clip, lang, MARKER))
            if lang != "English" and re.search(r"[A-Za-z]", plain(words)):
                bad("clip '%s' (%s): Latin letters would be read in English; write them in Cyrillic"
                    % (clip, lang))
    return script


# --- words to what espeak-ng is given -----------------------------------------------------

PHONEMES = re.compile(r"(\[\[.*?\]\])")
WORD = re.compile(r"[^\W\d_]+(?:['\u2019\u02bc][^\W\d_]+)*")


def plain(words):
    """The words without inline phoneme blocks [[...]]."""
    return PHONEMES.sub(" ", words)


def split_marker(words):
    """(words before the marker, all words without the marker)."""
    parts = PHONEMES.split(words)
    for i, part in enumerate(parts):
        if i % 2 == 0 and MARKER in part:
            at = part.index(MARKER)
            before = "".join(parts[:i]) + part[:at]
            rest = part[at + 1:] + "".join(parts[i + 1:])
            return before, before + rest
    return None, words


def fix_word(word, lang):
    if lang == "Ukrainian":
        # espeak-ng drops the /j/ of Ї ("їжак" is read "іжак") and pauses at an apostrophe.
        word = re.sub("['\u2019\u02bc]", "", word)
        word = word.replace("Ї", "Йі").replace("ї", "йі")
    return word


def speakable(words, lang, respell):
    """The text for espeak-ng: respelt words from the script's table, the known fixes, and
    inline phoneme blocks passed through untouched."""
    table = {k.lower(): v for k, v in respell.get(lang, {}).items()}
    out = []
    for i, part in enumerate(PHONEMES.split(words)):
        if i % 2:
            out.append(part)
            continue
        pos = 0
        for m in WORD.finditer(part):
            out.append(part[pos:m.start()])
            w = m.group(0)
            out.append(table.get(w.lower()) or fix_word(w, lang))
            pos = m.end()
        out.append(part[pos:])
    return re.sub(r"\s+", " ", "".join(out)).strip()


# --- making one clip ------------------------------------------------------------------------

class Espeak:
    """espeak-ng: every language, robotic but exact; reads inline phonemes [[...]]."""
    name = "espeak-ng"

    def __init__(self, path):
        self.path = path

    def version(self):
        return makerlib.tool_version([self.path, "--version"])

    def check(self, lang, settings):
        """espeak-ng quietly falls back to another voice for a name it does not know
        ("no-such-voice" speaks Norwegian, "en-us+nosuch" plain en-us): refuse such names."""
        languages, variants = self._names("--voices"), self._names("--voices=variant")
        spec = settings["voice"]
        base, _, variant = spec.partition("+")
        if base not in languages or (variant and variant not in variants):
            raise MakerError("voices: %s: '%s' is not an espeak-ng voice or variant (see espeak-ng "
                             "--voices and --voices=variant); espeak-ng would speak it with another voice"
                             % (lang, spec))

    def _names(self, option):
        out, _ = makerlib.run([self.path, option], "listing espeak-ng voices", "espeak-ng")
        found = set()
        for row in out.splitlines()[1:]:
            cols = row.split()
            if len(cols) >= 5:
                found.update((cols[1], cols[4], cols[4].split("/")[-1]))
        return found

    def args(self, settings):
        args = [self.path, "-b", "1", "-v", settings["voice"]]
        for flag, key in (("-s", "speed"), ("-p", "pitch"), ("-g", "gap")):
            if key in settings:
                args += [flag, str(settings[key])]
        return args

    def synthesise(self, text, settings, wav, what):
        makerlib.run(self.args(settings) + ["-w", wav], what, "espeak-ng", stdin=text.encode("utf-8"))


class Festival:
    """festival's text2wave with an HTS voice: natural English. "rate" scales the speed (below 1 is
    slower), "halftones" raises the pitch."""
    name = "festival"

    def __init__(self, text2wave):
        self.path = text2wave

    def version(self):
        festival = os.path.join(os.path.dirname(self.path), "festival")
        return makerlib.tool_version([festival if os.path.isfile(festival) else self.path, "--version"])

    def check(self, lang, settings):
        # An unknown voice shows when a clip is made (festival names it in "SIOD ERROR").
        if not self.path or not shutil.which(self.path):
            raise MakerError("voices: %s speaks through festival, which is not installed (Debian packages "
                             "festival and festvox-us-slt-hts)" % lang)

    def args(self, settings, wav):
        params = []
        if "rate" in settings:
            params.append('("-r" %s)' % float(settings["rate"]))
        if "halftones" in settings:
            params.append('("-fm" %s)' % float(settings["halftones"]))
        args = [self.path, "-o", wav, "-eval", "(voice_%s)" % settings["voice"]]
        if params:
            args += ["-eval", "(set! hts_engine_params (append hts_engine_params '(%s)))" % " ".join(params)]
        return args

    def synthesise(self, text, settings, wav, what):
        # text2wave names an unknown voice only on stderr and exits 0 with festival's default voice:
        # its message is the sign.
        _, err = makerlib.run(self.args(settings, wav), what, "festival", stdin=text.encode("utf-8"))
        if "SIOD ERROR" in err or "unbound variable" in err:
            raise MakerError("%s: festival cannot speak with voice '%s': %s"
                             % (what, settings["voice"], makerlib.tool_message(err)))


class Voice:
    def __init__(self, espeak, sox, festival=None):
        self.engines = {"espeak-ng": Espeak(espeak), "festival": Festival(festival or shutil.which("text2wave"))}
        self.sox = sox

    def engine(self, settings):
        return self.engines[settings.get("engine", "espeak-ng")]

    def versions(self, settings):
        """What a clip's stamp holds of the tools: its language's synthesiser and sox."""
        return [self.engine(settings).version(), makerlib.tool_version([self.sox, "--version"])]

    def check_voices(self, voices):
        for lang in voices:
            self.engine(voices[lang]).check(lang, voices[lang])

    def synthesise(self, text, settings, wav, what):
        engine = self.engine(settings)
        engine.synthesise(text, settings, wav, what)
        if not os.path.isfile(wav) or os.path.getsize(wav) <= 44:
            raise MakerError("%s: %s wrote no audio" % (what, engine.name))

    def finish(self, source, out_ogg, what):
        """Trim silence, pad, bring to the speech level, write Ogg Vorbis.
        Returns the pauses of the finished clip as (start, end) seconds."""
        trimmed = makerlib.temp_path(out_ogg, ".wav")
        tmp = makerlib.temp_path(out_ogg, ".ogg")
        try:
            _, err = makerlib.run(
                [self.sox, "-R", source, "-t", "wav", "-b", "16", trimmed,
                 "highpass", "70",
                 "silence", "1", "0.01", "%dd" % SILENCE_DB, "reverse",
                 "silence", "1", "0.01", "%dd" % SILENCE_DB, "reverse",
                 "pad", str(PAD_START), str(PAD_END), "stats"], what, "sox")
            stats = makerlib.sox_stats(err)
            if stats.get("Length s", 0) <= PAD_START + PAD_END:
                raise MakerError("%s: the clip is silent" % what)
            gain = min(TARGET_RMS_DBFS - stats["RMS lev dB"], PEAK_DBFS - stats["Pk lev dB"])
            makerlib.run([self.sox, "-R", trimmed, "-t", "ogg", tmp, "gain", "%.2f" % gain], what, "sox")
            pauses = find_pauses(trimmed)
            makerlib.commit(tmp, out_ogg)
            return pauses
        finally:
            makerlib.remove_quietly(trimmed, tmp)


def find_pauses(wav):
    """The pauses of a clip as (start, end) seconds: at least PAUSE_MIN below PAUSE_DB under its peak."""
    samples, channels, rate = makerlib.read_wav(wav)
    level = max((abs(x) for x in samples), default=0) * 10 ** (PAUSE_DB / 20.0)
    win = max(1, rate // 100)
    pauses, quiet_from = [], None
    frames = len(samples) // channels
    for start in range(0, frames, win):
        chunk = samples[start * channels:(start + win) * channels]
        if max(abs(x) for x in chunk) < level:
            if quiet_from is None:
                quiet_from = start
        else:
            if quiet_from is not None and (start - quiet_from) / rate >= PAUSE_MIN:
                pauses.append((quiet_from / rate, start / rate))
            quiet_from = None
    return pauses


def digit_onset(words_end, pauses):
    """When the digit's name starts, given when the words before it end."""
    near = [(abs(start - words_end), end) for start, end in pauses if abs(start - words_end) <= PAUSE_SEARCH]
    return min(near)[1] if near else words_end


def speech_length(wav):
    """Seconds from the first to the last sample above the silence level."""
    samples, channels, rate = makerlib.read_wav(wav)
    loud = [i for i in range(0, len(samples), channels) if abs(samples[i]) > SILENCE_LEVEL]
    if not loud:
        return 0.0
    return (loud[-1] - loud[0]) / channels / rate


def make_clip(job, voice, stamps):
    """Make or reuse one clip; returns (its stamp, whether it was made now)."""
    what = "clip '%s' (%s)" % (job["clip"], job["lang"])
    rel = "%s/%s" % (job["lang"], job["clip"])
    stamp = stamps.current(rel, job["key"], job["out"])
    if stamp:
        return stamp, False
    stamps.drop(rel)
    raw = makerlib.temp_path(job["out"], ".raw.wav")
    try:
        delay = None
        if job["override"]:
            voice.finish(job["override"], job["out"], what)
            if job["delay_file"]:
                delay = job["override_delay"]
        else:
            voice.synthesise(job["text"], job["settings"], raw, what)
            pauses = voice.finish(raw, job["out"], what)
            if job["prefix"] is not None:
                onset = PAD_START
                if job["prefix"].strip():
                    voice.synthesise(job["prefix"], job["settings"], raw, what + " [words before the digit]")
                    onset = digit_onset(PAD_START + speech_length(raw), pauses)
                delay = max(MIN_DELAY, onset)
        stamp = {"key": job["key"], "clip": job["clip"], "language": job["lang"],
                 "source": "override" if job["override"] else voice.engine(job["settings"]).name}
        if delay is not None:
            stamp["delay"] = "%.1f" % delay
        stamps.write(rel, stamp)
        return stamp, True
    except BaseException:
        # Nothing stale may stay behind for a clip that could not be made.
        makerlib.remove_quietly(job["out"])
        stamps.drop(rel)
        raise
    finally:
        makerlib.remove_quietly(raw)


def find_override(overrides, lang, clip):
    if not overrides:
        return None
    found = [os.path.join(overrides, lang, clip + ext) for ext in (".ogg", ".wav")]
    found = [p for p in found if os.path.isfile(p)]
    if len(found) > 1:
        raise MakerError("clip '%s' (%s): two recordings, keep one of %s" % (clip, lang, " and ".join(found)))
    return found[0] if found else None


def check_overrides(overrides, clips, languages):
    """A recording that matches no line is a misnamed file: say so instead of ignoring it."""
    if not overrides or not os.path.isdir(overrides):
        return
    for lang in sorted(os.listdir(overrides)):
        folder = os.path.join(overrides, lang)
        if not os.path.isdir(folder):
            continue
        if lang not in languages:
            raise MakerError("overrides: unknown language folder %s (expected one of %s)"
                             % (folder, ", ".join(languages)))
        for name in sorted(os.listdir(folder)):
            base, ext = os.path.splitext(name)
            if name.startswith(".") or ext == ".txt" or name.lower() == "readme.md":
                continue
            if ext not in (".ogg", ".wav", ".delay") or base not in clips:
                raise MakerError("overrides: %s matches no clip of the voice script"
                                 % os.path.join(folder, name))


def plan(script, overrides, out, voice):
    voice.check_voices(script["voices"])
    respell = script.get("respell", {})
    clips = {line["clip"] for line in script["lines"]}
    check_overrides(overrides, clips, list(script["voices"]))
    jobs = []
    for line in script["lines"]:
        for lang in script["voices"]:
            settings = script["voices"][lang]
            before, words = split_marker(line[lang])
            job = {
                "clip": line["clip"], "lang": lang, "line": line, "settings": settings,
                "text": speakable(words, lang, respell),
                "prefix": None if before is None else speakable(before, lang, respell),
                "out": os.path.join(out, "voice", lang, line["clip"] + ".ogg"),
                "override": find_override(overrides, lang, line["clip"]),
                "delay_file": None, "override_delay": None,
            }
            identity = {"tool": TOOL_VERSION, "tools": voice.versions(settings), "settings": settings}
            if job["override"]:
                identity["override"] = makerlib.file_hash(job["override"])
                if "delay_phrase" in line:
                    job["delay_file"] = os.path.splitext(job["override"])[0] + ".delay"
                    job["override_delay"] = read_delay(job["delay_file"], line["clip"], lang)
                    identity["delay"] = job["override_delay"]
            else:
                identity["text"] = job["text"]
                identity["prefix"] = job["prefix"]
            job["key"] = makerlib.fingerprint(identity)
            jobs.append(job)
    return jobs


def read_delay(path, clip, lang):
    what = "clip '%s' (%s)" % (clip, lang)
    try:
        with open(path, encoding="utf-8") as f:
            text = f.read().strip()
    except OSError:
        raise MakerError("%s: a recording of a line with a digit needs its delay in seconds in %s"
                         % (what, path)) from None
    if not re.fullmatch(r"\d+(\.\d+)?", text):
        raise MakerError("%s: %s must hold a number of seconds such as 2.5, not %r" % (what, path, text))
    return float(text)


def localization(script, stamps_by_clip):
    phrases = {}
    for line in script["lines"]:
        for lang in script["voices"]:
            path = "voice/%s/%s.ogg" % (lang, line["clip"])
            for p in line.get("asset_phrases", []):
                phrases.setdefault(p, {})[lang] = {"asset": path}
            for p in line.get("path_phrases", []):
                phrases.setdefault(p, {})[lang] = {"text": path}
            if "delay_phrase" in line:
                phrases.setdefault(line["delay_phrase"], {})[lang] = {
                    "text": stamps_by_clip[(line["clip"], lang)]["delay"]}
    return {"phrases": phrases}


def make_all(script_path, overrides, out, espeak="espeak-ng", sox="sox", jobs=None, log=print, festival=None):
    script = load_script(script_path)
    voice = Voice(espeak, sox, festival)
    stamps = makerlib.Stamps(out, "voice")
    work = plan(script, overrides, out, voice)
    done = makerlib.run_all(range(len(work)), lambda i: make_clip(work[i], voice, stamps), jobs)
    results = {(work[i]["clip"], work[i]["lang"]): stamp for i, (stamp, fresh) in done.items()}
    made = [work[i] for i in range(len(work)) if done[i][1]]
    makerlib.write_json_atomic(os.path.join(out, "localization", "voice.json"), localization(script, results))
    # Clips of lines that left the script go too (their stamps are "<Language>/<clip>").
    makerlib.retire(out, "voice", ["%s/%s" % (j["lang"], j["clip"]) for j in work], ".ogg",
                    {"%s/%s" % (j["lang"], j["clip"]): results[(j["clip"], j["lang"])]["key"] for j in work})
    log("voice: %d clips, %d made" % (len(work), len(made)))
    return sorted("%s/%s" % (j["lang"], j["clip"]) for j in made)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--script", required=True, help="the voice script (lines.json)")
    ap.add_argument("--overrides", help="folder of recorded clips: <Language>/<clip>.ogg|wav")
    ap.add_argument("--out", required=True, help="the generated assets folder")
    ap.add_argument("--espeak", default="espeak-ng")
    ap.add_argument("--sox", default="sox")
    ap.add_argument("--festival", help="festival's text2wave (default: the one on PATH)")
    ap.add_argument("--jobs", type=int)
    args = ap.parse_args(argv)
    try:
        make_all(args.script, args.overrides, args.out, args.espeak, args.sox, args.jobs, festival=args.festival)
    except MakerError as e:
        return makerlib.fail("make_voice", e)
    return 0


if __name__ == "__main__":
    sys.exit(main())
