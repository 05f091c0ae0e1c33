#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026-2027 The Zentik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Tests of the content makers (voice, sounds, music) and of the content itself.

The makers run for real (espeak-ng, festival, sox, abc2midi, fluidsynth) against temporary
folders. Tool paths come from ZENTIK_ESPEAK_NG, ZENTIK_TEXT2WAVE, ZENTIK_SOX, ZENTIK_ABC2MIDI,
ZENTIK_FLUIDSYNTH and ZENTIK_SOUNDFONT when set (ctest sets them), else from PATH.
"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
TOOLS = os.path.dirname(HERE)
ROOT = os.path.dirname(TOOLS)
ASSETS = os.path.join(ROOT, "assets")
for sub in ("sound", "voice", "music"):
    sys.path.insert(0, os.path.join(TOOLS, sub))

import makerlib  # noqa: E402
import make_music  # noqa: E402
import make_sounds  # noqa: E402
import make_voice  # noqa: E402

ESPEAK = os.environ.get("ZENTIK_ESPEAK_NG") or "espeak-ng"
TEXT2WAVE = os.environ.get("ZENTIK_TEXT2WAVE") or "text2wave"
SOX = os.environ.get("ZENTIK_SOX") or "sox"
ABC2MIDI = os.environ.get("ZENTIK_ABC2MIDI") or "abc2midi"
FLUIDSYNTH = os.environ.get("ZENTIK_FLUIDSYNTH") or "fluidsynth"
SOUNDFONT = os.environ.get("ZENTIK_SOUNDFONT") or None


def quiet(*_):
    pass


def seconds(path):
    return float(subprocess.run([SOX, "--i", "-D", path], capture_output=True, text=True, check=True).stdout)


def decode(path, into):
    subprocess.run([SOX, path, "-b", "16", into], check=True, capture_output=True)
    return makerlib.read_wav(into)


def seam_jump(samples, channels):
    """How far the last frame is from the first, against the typical step between frames."""
    frames = len(samples) // channels
    jump = max(abs(samples[(frames - 1) * channels + c] - samples[c]) for c in range(channels))
    steps = sorted(abs(samples[i + channels] - samples[i]) for i in range(0, len(samples) - channels, 7))
    return jump, steps[int(len(steps) * 0.99)]


def run_main(module, args):
    """Run a maker's command line in a child process: (exit code, stderr)."""
    proc = subprocess.run([sys.executable, module.__file__] + args, capture_output=True, text=True)
    return proc.returncode, proc.stderr


def leftovers(folder):
    """Temporary files a maker left behind anywhere under folder."""
    found = []
    for base, _, files in os.walk(folder):
        found += [os.path.join(base, f) for f in files if ".tmp-" in f]
    return found


class TempDir(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="zentik-makers-")
        self.addCleanup(shutil.rmtree, self.tmp, True)
        self.out = os.path.join(self.tmp, "generated")

    def write(self, rel, text):
        path = os.path.join(self.tmp, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    def fake_tool(self, name, script):
        path = self.write(os.path.join("bin", name), "#!/bin/sh\n" + script)
        os.chmod(path, 0o755)
        return path


# --- voice -------------------------------------------------------------------------------

# English speaks through festival as in the game, so that trimming, loudness and the digit's
# timing are checked on both synthesisers' output.
VOICES = {"English": {"engine": "festival", "voice": "cmu_us_slt_arctic_hts", "rate": 0.9, "halftones": 2},
          "Russian": {"voice": "ru+f3", "speed": 150, "pitch": 60},
          "Ukrainian": {"voice": "uk+f3", "speed": 150, "pitch": 60}}
LANGS = tuple(VOICES)


def small_script(**changes):
    script = {
        "voices": json.loads(json.dumps(VOICES)),
        "lines": [
            {"clip": "hello", "asset_phrases": ["hello"], "path_phrases": ["hello_path"],
             "English": "Hello!", "Russian": "Привет!", "Ukrainian": "Привіт!"},
            {"clip": "level_0", "path_phrases": ["level_0_clip"], "delay_phrase": "level_0_delay",
             "English": "Look at the big red ball. It is gone: |zero!",
             "Russian": "Смотри, большой шарик. Его нет: |ноль!",
             "Ukrainian": "Дивись, велика кулька. Її немає: |нуль!"},
        ]}
    for key, value in changes.items():
        script[key] = value
    return script


class VoiceMakerTest(TempDir):
    def make(self, script, overrides=None, sox=SOX):
        path = self.write("lines.json", json.dumps(script, ensure_ascii=False))
        return make_voice.make_all(path, overrides, self.out, ESPEAK, sox, log=quiet, festival=TEXT2WAVE)

    def clip(self, lang, name):
        return os.path.join(self.out, "voice", lang, name + ".ogg")

    def table(self):
        with open(os.path.join(self.out, "localization", "voice.json"), encoding="utf-8") as f:
            return json.load(f)["phrases"]

    def test_only_a_changed_line_is_made_again(self):
        script = small_script()
        self.assertEqual(len(self.make(script)), 6)
        self.assertEqual(self.make(script), [])
        untouched = os.stat(self.clip("Russian", "level_0")).st_mtime_ns

        script["lines"][0]["Russian"] = "Здравствуй!"
        self.assertEqual(self.make(script), ["Russian/hello"])
        self.assertEqual(os.stat(self.clip("Russian", "level_0")).st_mtime_ns, untouched)

        script["voices"]["Ukrainian"]["pitch"] = 40  # voice settings are part of every stamp
        self.assertEqual(self.make(script), ["Ukrainian/hello", "Ukrainian/level_0"])

        # A line that leaves the script takes its clips and stamps with it.
        del script["lines"][0]
        self.make(script)
        self.assertFalse(os.path.exists(self.clip("English", "hello")))
        self.assertNotIn("hello", self.table())

    def test_localization_table_names_clips_and_delays(self):
        self.make(small_script())
        phrases = self.table()
        for lang in LANGS:
            path = "voice/%s/hello.ogg" % lang
            self.assertEqual(phrases["hello"][lang], {"asset": path})
            self.assertEqual(phrases["hello_path"][lang], {"text": path})
            self.assertTrue(os.path.isfile(os.path.join(self.out, path)))
            # The digit pops in when its name is said: at the end of a pause in the clip,
            # after the words before it and before the clip ends.
            delay = phrases["level_0_delay"][lang]["text"]
            self.assertRegex(delay, r"^\d+\.\d$")
            clip, wav = self.clip(lang, "level_0"), os.path.join(self.tmp, lang + ".wav")
            decode(clip, wav)
            pauses = make_voice.find_pauses(wav)
            self.assertLess(float(delay), seconds(clip) - 0.3, lang)
            self.assertTrue(any(abs(end - float(delay)) <= 0.06 for _, end in pauses),
                            "%s: delay %s is not where a word starts (%s)" % (lang, delay, pauses))

    def test_unknown_voice_is_refused(self):
        # espeak-ng itself would quietly speak these with some other voice.
        for spec in ("no-such-voice", "ru+nosuch", "xx"):
            with self.subTest(voice=spec):
                script = small_script()
                script["voices"]["Russian"]["voice"] = spec
                with self.assertRaises(makerlib.MakerError) as caught:
                    self.make(script)
                self.assertIn("Russian: '%s' is not an espeak-ng voice" % spec, str(caught.exception))
        self.assertFalse(os.path.exists(self.out))

    def test_festival_voice_and_tool_faults_stop_the_build_with_one_line(self):
        script = small_script()
        script["voices"]["English"]["voice"] = "no_such_voice"
        with self.assertRaises(makerlib.MakerError) as caught:
            self.make(script)
        self.assertIn("festival cannot speak with voice 'no_such_voice'", str(caught.exception))

        path = self.write("lines.json", json.dumps(small_script(), ensure_ascii=False))
        code, err = run_main(make_voice, ["--script", path, "--out", self.out, "--espeak", ESPEAK,
                                          "--festival", os.path.join(self.tmp, "no-text2wave"), "--sox", SOX])
        self.assertEqual(code, 1)
        self.assertEqual(err.strip().count("\n"), 0, err)
        self.assertIn("English speaks through festival, which is not installed", err)

        for settings, message in (({"engine": "flite", "voice": "x"}, "\"engine\" must be one of"),
                                  ({"engine": "festival", "voice": "x", "speed": 130}, "festival does not take"),
                                  ({"engine": "festival", "voice": "x", "rate": "fast"}, "\"rate\" must be a number")):
            with self.subTest(settings=settings), self.assertRaises(makerlib.MakerError) as caught:
                make_voice.check_script(small_script(voices=dict(VOICES, English=settings)), "lines.json")
            self.assertIn(message, str(caught.exception))

    def test_failing_espeak_stops_naming_clip_language_and_message(self):
        script = small_script()
        self.make(script)
        stale = self.clip("Russian", "hello")
        self.assertTrue(os.path.isfile(stale))

        # An espeak-ng that fails on one line, as it would on a broken dictionary.
        espeak = self.fake_tool("espeak-ng", 'case "$1" in --*) exec %s "$@";; esac\n'
                                             'text=$(cat)\n'
                                             'case "$text" in *Здравствуй*) echo "phoneme table damaged" >&2; exit 3;; esac\n'
                                             'printf "%%s" "$text" | exec %s "$@"\n' % (ESPEAK, ESPEAK))
        script["lines"][0]["Russian"] = "Здравствуй!"
        path = self.write("lines.json", json.dumps(script, ensure_ascii=False))
        code, err = run_main(make_voice, ["--script", path, "--out", self.out, "--espeak", espeak, "--sox", SOX])
        self.assertEqual(code, 1)
        self.assertIn("clip 'hello' (Russian): espeak-ng failed (exit 3): phoneme table damaged", err)
        # The clip made before the change is gone with its stamp, so no later build takes it as done.
        self.assertFalse(os.path.exists(stale))
        self.assertFalse(os.path.exists(os.path.join(self.out, ".stamps", "voice", "Russian", "hello.json")))
        self.assertTrue(os.path.isfile(self.clip("Russian", "level_0")))
        self.assertEqual(leftovers(self.out), [])

    def test_failing_sox_leaves_no_partial_file(self):
        # A sox that writes half a file and dies, like a full disk or a killed build.
        sox = self.fake_tool("sox", 'case "$1" in --version) echo "SoX v0"; exit 0;; esac\n'
                                    'for a; do case "$a" in *.wav|*.ogg) [ -e "$a" ] || printf RIFF > "$a";; esac; done\n'
                                    'echo "sox FAIL: out of space" >&2; exit 2\n')
        with self.assertRaises(makerlib.MakerError) as caught:
            self.make(small_script(), sox=sox)
        self.assertIn("out of space", str(caught.exception))
        self.assertFalse(os.path.exists(os.path.join(self.out, "voice", "English", "hello.ogg")))
        self.assertEqual(makerlib.Stamps(self.out, "voice").known(), [])
        self.assertEqual(leftovers(self.out), [])
        self.assertFalse(os.path.exists(os.path.join(self.out, "localization", "voice.json")))

    def test_recording_replaces_generated_clip(self):
        script = small_script()
        self.make(script)
        spoken = seconds(self.clip("English", "hello"))
        overrides = os.path.join(self.tmp, "overrides")
        os.makedirs(os.path.join(overrides, "English"))
        recording = os.path.join(overrides, "English", "hello.wav")
        subprocess.run([SOX, "-n", "-r", "44100", "-c", "1", "-b", "16", recording, "synth", "2", "sine", "440"],
                       check=True)
        self.assertEqual(self.make(script, overrides), ["English/hello"])
        self.assertAlmostEqual(seconds(self.clip("English", "hello")), 2.2, delta=0.05)
        self.assertNotAlmostEqual(spoken, 2.2, delta=0.05)
        self.assertEqual(self.table()["hello"]["English"], {"asset": "voice/English/hello.ogg"})

        # A recording of a line with a digit must say when the digit comes.
        os.makedirs(os.path.join(overrides, "Russian"))
        shutil.copy(recording, os.path.join(overrides, "Russian", "level_0.wav"))
        with self.assertRaises(makerlib.MakerError) as caught:
            self.make(script, overrides)
        self.assertIn("level_0.delay", str(caught.exception))
        self.write("overrides/Russian/level_0.delay", "1.5\n")
        self.make(script, overrides)
        self.assertEqual(self.table()["level_0_delay"]["Russian"], {"text": "1.5"})

        # A misnamed recording is an error, not silently ignored.
        self.write("overrides/English/helo.ogg", "")
        with self.assertRaises(makerlib.MakerError) as caught:
            self.make(script, overrides)
        self.assertIn("helo.ogg matches no clip", str(caught.exception))
        os.remove(os.path.join(overrides, "English", "helo.ogg"))

        # Taking the recording away brings the synthesised clip back.
        os.remove(recording)
        self.assertEqual(self.make(script, overrides), ["English/hello"])
        self.assertAlmostEqual(seconds(self.clip("English", "hello")), spoken, delta=0.01)

    def test_script_mistakes_are_reported(self):
        def line(**kw):
            base = {"clip": "a", "asset_phrases": ["a"], "English": "A.", "Russian": "А.", "Ukrainian": "А."}
            base.update(kw)
            return base

        cases = [
            ([line(), line()], "clip 'a' is named twice"),
            ([line(), line(clip="b")], "phrase 'a' is produced by both 'a' and 'b'"),
            ([line(Ukrainian="")], "clip 'a' has no words in Ukrainian"),
            ([line(Russian="Привет, Zentik!")], "clip 'a' (Russian): Latin letters"),
            ([line(English="Look: |zero!")], "marker needs a \"delay_phrase\""),
            ([line(delay_phrase="a_delay")], "needs a '|' where the digit is named"),
            ([line(asset_phrases=[])], "clip 'a' produces no phrase"),
            ([line(clip="bad name")], "\"clip\" must be a name"),
        ]
        for lines, message in cases:
            with self.subTest(message=message), self.assertRaises(makerlib.MakerError) as caught:
                make_voice.check_script({"voices": VOICES, "lines": lines}, "lines.json")
            self.assertIn(message, str(caught.exception))

    def test_words_are_prepared_for_espeak(self):
        respell = {"Ukrainian": {"Дивись": "[[div'is;]]"}}
        cases = [
            ("Ukrainian", "Їжачок їсть", "Йіжачок йість"),  # Ї keeps its /j/
            ("Ukrainian", "П'ять і дев’ять", "Пять і девять"),  # no pause at the apostrophe
            ("Ukrainian", "дивись, кулька!", "[[div'is;]], кулька!"),  # the respelling table, any case
            ("Ukrainian", "[[ji'Zak]] їсть", "[[ji'Zak]] йість"),  # inline phonemes pass through
            ("Russian", "Ёжик и ёлка", "Ёжик и ёлка"),
            ("English", "Let's go!", "Let's go!"),
        ]
        for lang, words, spoken in cases:
            with self.subTest(words=words):
                self.assertEqual(make_voice.speakable(words, lang, respell), spoken)
        self.assertEqual(make_voice.split_marker("Look: |zero!"), ("Look: ", "Look: zero!"))
        self.assertEqual(make_voice.split_marker("[[a|b]] |one"), ("[[a|b]] ", "[[a|b]] one"))


# --- the voice script and the localization tables of the game ----------------------------

CODE_PHRASES = (
    ["davayproverim", "naidicifru", "gdebolshe", "gdemenshe",
     "naidiCifru", "pokajiGdeBolshe", "pokajiGdeMenshe", "poshitaySkolko",
     "parentcontroltext", "Up", "Down", "Right", "Left", "title_clip"]
    + ["cifra_%d" % d for d in range(10)]
    + ["level_%d_clip" % n for n in range(11)] + ["level_%d_delay" % n for n in range(11)]
    + ["praise_%d" % n for n in (1, 2, 3)] + ["tryagain_%d" % n for n in (1, 2, 3)])
# Phrases whose text is the resource path of a clip.
PATH_PHRASES = {"davayproverim"} | {"level_%d_clip" % n for n in range(11)}
TEXT_PHRASES = {"naidicifru", "gdebolshe", "gdemenshe", "parentcontroltext", "Up", "Down", "Right", "Left"}


class GameContentTest(TempDir):
    """The real voice script and tables: every phrase the game names, in every language."""

    @classmethod
    def setUpClass(cls):
        cls.gen = tempfile.mkdtemp(prefix="zentik-content-")
        make_voice.make_all(os.path.join(ASSETS, "voice", "lines.json"), os.path.join(ASSETS, "voice", "overrides"),
                            cls.gen, ESPEAK, SOX, log=quiet)
        cls.tables = {}
        for root in (ASSETS, cls.gen):
            folder = os.path.join(root, "localization")
            for name in sorted(os.listdir(folder)):
                if name.endswith(".json"):
                    with open(os.path.join(folder, name), encoding="utf-8") as f:
                        cls.tables[os.path.join(folder, name)] = json.load(f)["phrases"]

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.gen, True)

    def merged(self):
        phrases, seen = {}, {}
        for table, entries in self.tables.items():
            for name, langs in entries.items():
                self.assertNotIn(name, seen, "%s is defined in both %s and %s" % (name, seen.get(name), table))
                seen[name] = table
                phrases[name] = langs
        return phrases

    def test_every_phrase_the_game_names_is_there_in_every_language(self):
        phrases = self.merged()
        for name in CODE_PHRASES:
            with self.subTest(phrase=name):
                self.assertIn(name, phrases)
                self.assertEqual(sorted(phrases[name]), sorted(LANGS))
                for lang, entry in phrases[name].items():
                    kind = "asset" if name not in PATH_PHRASES | TEXT_PHRASES and "_delay" not in name else "text"
                    self.assertEqual(list(entry), [kind], "%s/%s" % (name, lang))
                    self.assertTrue(entry[kind].strip())

    def test_clips_exist_and_delays_fit_their_narration(self):
        phrases = self.merged()
        for name, langs in phrases.items():
            for lang, entry in langs.items():
                value = entry.get("asset") or entry["text"]
                if value.startswith("voice/"):
                    self.assertTrue(os.path.isfile(os.path.join(self.gen, value)), value)
        for n in range(11):
            for lang in LANGS:
                with self.subTest(level=n, language=lang):
                    delay = phrases["level_%d_delay" % n][lang]["text"]
                    self.assertRegex(delay, r"^\d+\.\d+$")  # invariant culture: a point, no grouping
                    clip = os.path.join(self.gen, phrases["level_%d_clip" % n][lang]["text"])
                    self.assertLess(float(delay), seconds(clip))
        # The quiz waits for the length of the clip "davayproverim" names: its own narration.
        self.assertEqual(phrases["davayproverim"], phrases["level_10_clip"])

    def test_parental_gate_sentence_takes_a_direction(self):
        phrases = self.merged()
        for lang in LANGS:
            sentence = phrases["parentcontroltext"][lang]["text"]
            self.assertEqual(sentence.count("{0}"), 1, lang)
            for d in ("Up", "Down", "Right", "Left"):
                self.assertNotIn("{", phrases[d][lang]["text"])


# --- sounds ------------------------------------------------------------------------------

SOUND_NAMES = ["thunder", "rain", "mushroom", "butterflies", "click", "bee", "snore", "bear_wake", "frog_gulp",
               "gopher", "insect_run", "ball_pop", "balloon_pop", "plane", "hedgehog", "cow", "bird", "worm",
               "strawberry", "chime", "applause", "salute",
               "strekoza", "shell_knock",
               # levels 5 to 9
               "car", "balloon_squeak", "apple_thud", "lid_clink",
               # the colouring book's wrong brush
               "oops"]


class WorkerPoolTest(unittest.TestCase):
    def test_workers_follow_the_cores_the_process_may_use(self):
        # Under taskset (or a cgroup cpuset) the pool is as big as the cores allowed, not the machine.
        if not hasattr(os, "sched_setaffinity"):
            self.skipTest("no CPU affinity here")
        allowed = sorted(os.sched_getaffinity(0))
        code = "import sys; sys.path.insert(0, %r); import makerlib; print(makerlib.jobs_default())" % os.path.join(
            TOOLS, "sound")
        out = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, check=True,
                             preexec_fn=lambda: os.sched_setaffinity(0, allowed[:1])).stdout
        self.assertEqual(out.strip(), "1")


class SoundMakerTest(TempDir):
    def make(self, names=None, sox=SOX):
        return make_sounds.make_all(os.path.join(self.tmp, "sounds"), self.out, sox, names, log=quiet)

    def wav(self, name):
        return os.path.join(self.out, "sounds", name + ".wav")

    def test_bad_recipes_stop_the_build_and_leave_nothing(self):
        cases = [
            ("typo", "-R -n\nsynth 0.2 sine 440\nreverbb 20\ngain -n -3\n", "sox FAIL synth"),  # sox's own words
            ("norepeat", "-n\nsynth 0.2 pinknoise\ngain -n -3\n", "must start with -R"),
            ("loud", "-R -n\nsynth 0.2 sine 440\ngain -n -1\n", "peak"),
            ("clips", "-R -n\nsynth 0.2 sine 440\ngain 12\n", "clipped"),
            ("long", "-R -n\nsynth 20 sine 440\ngain -n -3\n", "longer than"),
            ("badloop", "-R -n\nsynth 0.2 sine 440\ngain -n -3\n@loop 0.5\n", "does not fit"),
        ]
        for name, recipe, message in cases:
            with self.subTest(sound=name):
                self.write("sounds/%s.sox" % name, recipe)
                code, err = run_main(make_sounds, ["--recipes", os.path.join(self.tmp, "sounds"),
                                                   "--out", self.out, "--sox", SOX, name])
                self.assertEqual(code, 1)
                self.assertIn("sound '%s'" % name, err)
                self.assertIn(message, err)
                self.assertFalse(os.path.exists(self.wav(name)))
                self.assertEqual(makerlib.Stamps(self.out, "sounds").known(), [])
        self.assertEqual(leftovers(self.out), [])

    def test_changed_recipe_is_made_again_alone(self):
        self.write("sounds/pop.sox", "-R -n\nsynth 0.1 sine 1000/200\ngain -n -3\n")
        self.write("sounds/hum.sox", "# a hum\n-R -n\nsynth 0.5 sine 220\ngain -n -6\n")
        self.assertEqual(self.make(), ["hum", "pop"])
        self.assertEqual(self.make(), [])
        self.write("sounds/hum.sox", "-R -n\nsynth 0.5 sine 230\ngain -n -6\n")
        self.assertEqual(self.make(), ["hum"])
        samples, channels, rate = makerlib.read_wav(self.wav("hum"))
        self.assertEqual((channels, rate), (1, 44100))
        self.assertAlmostEqual(makerlib.peak_dbfs(samples), -6, delta=0.1)

    def test_loop_runs_on_into_its_start(self):
        self.write("sounds/noise.sox", "-R -n\nsynth 2 pinknoise\ngain -6 lowpass 3000\ngain -n -6\n@loop 0.4\n")
        self.make()
        samples, channels, rate = makerlib.read_wav(self.wav("noise"))
        self.assertEqual(len(samples), int(1.6 * rate))
        jump, typical = seam_jump(samples, channels)
        self.assertLessEqual(jump, typical)

    def test_game_sounds(self):
        shutil.copytree(os.path.join(ASSETS, "sounds"), os.path.join(self.tmp, "sounds"))
        self.make()
        self.assertEqual(sorted(SOUND_NAMES), sorted(makerlib.Stamps(self.out, "sounds").known()))
        for name in SOUND_NAMES:
            with self.subTest(sound=name):
                samples, channels, rate = makerlib.read_wav(self.wav(name))
                self.assertEqual((channels, rate), (1, 44100))
                self.assertLessEqual(makerlib.peak_dbfs(samples), -2.9)
        samples, channels, _ = makerlib.read_wav(self.wav("rain"))
        jump, typical = seam_jump(samples, channels)
        self.assertLessEqual(jump, typical)


# --- music -------------------------------------------------------------------------------

def score(metre, tempo, body):
    return "X:1\nT:t\nM:%s\nL:1/8\nQ:1/4=%d\nK:C\n%s\n" % (metre, tempo, body)


class MusicMakerTest(TempDir):
    def make(self):
        return make_music.make_all(os.path.join(self.tmp, "music"), self.out, ABC2MIDI, FLUIDSYNTH, SOX,
                                   SOUNDFONT, log=quiet)

    def test_tracks_are_cut_to_whole_bars_and_loop_cleanly(self):
        cases = [
            ("common", score("4/4", 120, '"C"C2E2G2c2|"G"B2G2D4|'), 4.0),
            ("waltz", score("3/4", 120, '"F"F2A2c2|"C"E2G2c2|"F"F6|'), 4.5),
            # A closing rest is part of the bar: the loop keeps it.
            ("rest", score("4/4", 120, "c8|z8|"), 4.0),
        ]
        for name, text, _ in cases:
            self.write("music/%s.abc" % name, text)
        self.assertEqual(self.make(), sorted(n for n, _, _ in cases))
        self.assertEqual(self.make(), [])
        for name, _, length in cases:
            with self.subTest(score=name):
                track = os.path.join(self.out, "music", name + ".ogg")
                self.assertAlmostEqual(seconds(track), length, delta=0.001)
                samples, channels, _ = decode(track, os.path.join(self.tmp, name + ".wav"))
                self.assertEqual(channels, 2)
                jump, typical = seam_jump(samples, channels)
                self.assertLessEqual(jump, typical, name)

    def test_bad_score_stops_naming_file_and_abc2midi_message(self):
        path = self.write("music/broken.abc", "X:1\nT:broken\nM:4/4\nK:C\nC2 [[E2 G2]] c2|\n")
        self.write("music/fine.abc", score("4/4", 120, "c8|"))
        code, err = run_main(make_music, ["--scores", os.path.join(self.tmp, "music"), "--out", self.out,
                                          "--abc2midi", ABC2MIDI, "--fluidsynth", FLUIDSYNTH, "--sox", SOX])
        self.assertEqual(code, 1)
        self.assertIn("music 'broken' (%s)" % path, err)
        self.assertRegex(err, r"abc2midi: Error in line")
        self.assertFalse(os.path.exists(os.path.join(self.out, "music", "broken.ogg")))
        self.assertNotIn("broken", makerlib.Stamps(self.out, "music").known())
        self.assertEqual(leftovers(self.out), [])

    def test_game_music(self):
        shutil.copytree(os.path.join(ASSETS, "music"), os.path.join(self.tmp, "music"))
        self.make()
        for name in ("main", "task"):
            with self.subTest(track=name):
                track = os.path.join(self.out, "music", name + ".ogg")
                self.assertTrue(50 <= seconds(track) <= 70)
                samples, channels, _ = decode(track, os.path.join(self.tmp, name + ".wav"))
                jump, typical = seam_jump(samples, channels)
                self.assertLessEqual(jump, typical)


# --- art -----------------------------------------------------------------------------------

SVG = "{http://www.w3.org/2000/svg}"
SPRITES = (["digits/%d.svg" % d for d in range(10)]
           + ["ui/%s.svg" % n for n in ("next", "back", "home", "restart", "quiz", "colouring", "language",
                                        "settings", "close", "title")]
           + ["scenery/sun.svg", "scenery/sun_rays.svg", "backgrounds/meadow.svg"]
           + ["quiz/kubik/%d.svg" % d for d in range(10)]
           + ["quiz/%s.svg" % n for n in ("povtorit", "tablichka", "zvezdochka", "iskra", "polochka", "pchelka_lapki")]
           + ["quiz/mashinki/%s.svg" % n for n in ("mashinka", "ribka", "utka", "myachik", "zvezda", "cvetok")]
           + ["quiz/frukti/%s.svg" % n for n in ("grusha", "banan", "apelsin", "vishnya")]
           + ["quiz/ocenit/%s.svg" % n for n in ("karta", "zvezda", "napomnit")]
           + ["rest/%s.svg" % n for n in ("nebo", "holmi", "zvezda", "zayac")])
# What the game's SVG rasteriser (nanosvg inside SDL2_image) cannot draw.
UNSUPPORTED = {"text", "tspan", "use", "image", "foreignObject", "filter", "mask", "clipPath", "pattern",
               "symbol", "marker", "script"}


class ArtTest(unittest.TestCase):
    def svg(self, rel):
        return ET.parse(os.path.join(ASSETS, "art", rel)).getroot()

    def test_sprites_use_only_what_the_game_can_draw(self):
        for rel in SPRITES:
            with self.subTest(sprite=rel):
                root = self.svg(rel)
                self.assertEqual(root.tag, SVG + "svg")
                view = [float(v) for v in root.get("viewBox", "").split()]
                self.assertEqual(len(view), 4)
                shapes = 0
                for el in root.iter():
                    tag = el.tag.replace(SVG, "")
                    self.assertNotIn(tag, UNSUPPORTED)
                    shapes += tag in ("path", "circle", "ellipse", "rect", "polygon", "polyline", "line")
                    if tag in ("linearGradient", "radialGradient"):
                        for attr in ("x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"):
                            if el.get(attr) is not None:
                                self.assertTrue(el.get(attr).endswith("%"), "%s %s=%s" % (tag, attr, el.get(attr)))
                    if tag == "stop":
                        self.assertTrue(el.get("offset", "").endswith("%"))
                    for ref in re.findall(r"url\(#([^)]+)\)", " ".join(el.attrib.values())):
                        self.assertIsNotNone(root.find(".//*[@id='%s']" % ref), "missing #%s" % ref)
                self.assertGreater(shapes, 0)
        view = self.svg("backgrounds/meadow.svg").get("viewBox").split()
        self.assertEqual(view, ["0", "0", "1920", "1080"])

    def test_each_digit_wears_its_palette_colour(self):
        with open(os.path.join(ASSETS, "art", "palette.json")) as f:
            palette = json.load(f)["digits"]
        self.assertEqual(len(palette), 10)
        self.assertEqual(len({c.upper() for c in palette}), 10)
        for d, colour in enumerate(palette):
            self.assertRegex(colour, r"^#[0-9A-Fa-f]{6}$")
            for art in ("digits/%d.svg", "quiz/kubik/%d.svg"):  # the digit, and the quiz's cube showing it
                text = ET.tostring(self.svg(art % d), encoding="unicode").upper()
                self.assertTrue(colour.upper() in text, "%s is not drawn in %s" % (art % d, colour))
                for other, c in enumerate(palette):
                    self.assertFalse(other != d and c.upper() in text, "%s uses the colour of %d" % (art % d, other))

    def test_every_digit_wears_the_shared_dark_outline_that_stands_out_from_the_sky(self):
        # The yellow 2 and the sky-blue 4 are hard to see on the sky by their colour alone: each
        # digit, art or text, is ringed by one dark outline of at least 3 : 1 against what is
        # behind it (the meadow's sky, its hills and grass).
        with open(os.path.join(ASSETS, "art", "palette.json")) as f:
            outline = json.load(f)["outline"]

        def luminance(hex_colour):
            def channel(c):
                c = c / 255.0
                return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
            r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
            return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b)

        def contrast(a, b):
            la, lb = sorted((luminance(a), luminance(b)), reverse=True)
            return (la + 0.05) / (lb + 0.05)

        meadow = ET.tostring(self.svg("backgrounds/meadow.svg"), encoding="unicode")
        behind = set(re.findall(r"#[0-9A-Fa-f]{6}", meadow))
        self.assertTrue(behind)
        for colour in behind:
            self.assertGreaterEqual(contrast(outline, colour), 3.0, "outline against %s" % colour)
        for d in range(10):
            root = self.svg("digits/%d.svg" % d)
            strokes = [el.get("stroke", "").upper() for el in root.iter() if el.get("stroke-width") == "62"]
            self.assertEqual(strokes, [outline.upper()], "digit %d's outline" % d)
        with open(os.path.join(ASSETS, "scenes", "Levels.json")) as f:
            levels = f.read()
        self.assertIn('"outlineColor": "%s"' % outline, levels, "the presenter's digits 0 to 4 wear it too")


if __name__ == "__main__":
    unittest.main()
