# SPDX-FileCopyrightText: 2026-2027 The Zentik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Helpers shared by the content makers (voice, sounds, music).

Every maker follows the same rules:
- an output is written to a temporary file next to it and renamed into place, so an
  interrupted or failed step never leaves a truncated file that a later build takes as done;
- each output has a stamp (a hash of everything that went into it) under
  <out>/.stamps/; an output whose stamp matches is not made again;
- a failing tool stops the maker with a message that names the item and quotes the tool.
"""

import array
import concurrent.futures
import hashlib
import itertools
import json
import math
import os
import subprocess
import sys
import wave

_counter = itertools.count()


class MakerError(Exception):
    """A content step failed; the message names what failed and why."""


def fingerprint(value):
    """A stable hash of any JSON-serialisable value."""
    blob = json.dumps(value, sort_keys=True, ensure_ascii=False, separators=(",", ":"))
    return hashlib.sha256(blob.encode("utf-8")).hexdigest()


def file_hash(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            h.update(block)
    return h.hexdigest()


def temp_path(final_path, suffix=""):
    """A fresh temporary name in the folder of final_path (same file system, so rename is atomic)."""
    folder, name = os.path.split(final_path)
    os.makedirs(folder or ".", exist_ok=True)
    return os.path.join(folder, ".%s.tmp-%d-%d%s" % (name, os.getpid(), next(_counter), suffix))


def commit(temp, final_path):
    """Flush temp to disk and rename it over final_path."""
    with open(temp, "rb") as f:
        os.fsync(f.fileno())
    os.replace(temp, final_path)


def write_atomic(final_path, data):
    if isinstance(data, str):
        data = data.encode("utf-8")
    tmp = temp_path(final_path)
    try:
        with open(tmp, "wb") as f:
            f.write(data)
        commit(tmp, final_path)
    finally:
        remove_quietly(tmp)


def write_json_atomic(final_path, value):
    write_atomic(final_path, json.dumps(value, ensure_ascii=False, indent=2, sort_keys=True) + "\n")


def remove_quietly(*paths):
    for p in paths:
        try:
            os.remove(p)
        except FileNotFoundError:
            pass


def read_json(path):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError):
        return None


class Stamps:
    """Per-output stamps kept under <out>/.stamps/<kind>/."""

    def __init__(self, out_dir, kind):
        self.root = os.path.join(out_dir, ".stamps", kind)

    def path(self, rel):
        return os.path.join(self.root, rel + ".json")

    def current(self, rel, key, output):
        """The stamp of rel if it matches key and its output exists, else None."""
        stamp = read_json(self.path(rel))
        if stamp and stamp.get("key") == key and os.path.isfile(output):
            return stamp
        return None

    def write(self, rel, stamp):
        write_json_atomic(self.path(rel), stamp)

    def drop(self, rel):
        remove_quietly(self.path(rel))

    def known(self):
        """Relative names of every stamp present."""
        found = []
        for folder, _, files in os.walk(self.root):
            for name in files:
                if name.endswith(".json") and not name.startswith("."):
                    full = os.path.join(folder, name)
                    found.append(os.path.relpath(full, self.root)[: -len(".json")])
        return sorted(found)


def run(cmd, what, tool=None, stdin=None, cwd=None):
    """Run a tool; on failure raise MakerError naming `what`, the tool and its message."""
    tool = tool or os.path.basename(cmd[0])
    try:
        proc = subprocess.run(cmd, input=stdin, capture_output=True, cwd=cwd)
    except OSError as e:
        raise MakerError("%s: cannot run %s: %s" % (what, tool, e)) from None
    out = proc.stdout.decode("utf-8", "replace")
    err = proc.stderr.decode("utf-8", "replace")
    if proc.returncode != 0:
        raise MakerError("%s: %s failed (exit %d): %s" % (what, tool, proc.returncode, tool_message(err or out)))
    return out, err


def tool_message(text):
    lines = [l.strip() for l in text.strip().splitlines() if l.strip()]
    return " / ".join(lines[-4:]) if lines else "(no message)"


_versions = {}


def tool_version(cmd):
    """First line of `<tool> --version` (or -v for abc2midi), cached; part of every stamp."""
    key = tuple(cmd)
    if key not in _versions:
        try:
            proc = subprocess.run(list(cmd), capture_output=True)
            text = (proc.stdout or proc.stderr).decode("utf-8", "replace").strip()
        except OSError as e:
            raise MakerError("cannot run %s: %s" % (cmd[0], e)) from None
        _versions[key] = text.splitlines()[0] if text else ""
    return _versions[key]


def sox_stats(stderr_text):
    """Values of the `stats` effect (overall column) by name."""
    values = {}
    for line in stderr_text.splitlines():
        parts = line.split()
        for name in ("Pk lev dB", "RMS lev dB", "Length s"):
            n = len(name.split())
            if len(parts) > n and " ".join(parts[:n]) == name:
                try:
                    values[name] = float(parts[n])
                except ValueError:
                    values[name] = float("-inf")
    return values


# --- 16-bit PCM WAV ---------------------------------------------------------------------

def read_wav(path):
    """(samples as array('h') interleaved, channels, rate)."""
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2:
            raise MakerError("%s: expected 16-bit samples" % path)
        frames = w.readframes(w.getnframes())
        channels, rate = w.getnchannels(), w.getframerate()
    samples = array.array("h")
    samples.frombytes(frames)
    if sys.byteorder == "big":
        samples.byteswap()
    return samples, channels, rate


def write_wav(path, samples, channels, rate):
    data = array.array("h", samples)
    if sys.byteorder == "big":
        data.byteswap()
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(data.tobytes())


def peak_dbfs(samples):
    peak = max((abs(s) for s in samples), default=0)
    return 20 * math.log10(peak / 32768.0) if peak else float("-inf")


def clamp16(x):
    return -32768 if x < -32768 else 32767 if x > 32767 else int(round(x))


def crossfade_loop(samples, channels, fade_frames):
    """Make a seamless loop: the last fade_frames are blended into the head (equal power),
    and the result is that much shorter, so its end runs on into its start."""
    frames = len(samples) // channels
    if fade_frames <= 0 or 2 * fade_frames > frames:
        raise MakerError("loop crossfade of %d frames does not fit %d frames" % (fade_frames, frames))
    keep = frames - fade_frames
    out = array.array("h", samples[: keep * channels])
    for i in range(fade_frames):
        t = (i + 0.5) / fade_frames
        w_in, w_out = math.sin(t * math.pi / 2), math.cos(t * math.pi / 2)
        for c in range(channels):
            head = samples[i * channels + c]
            tail = samples[(keep + i) * channels + c]
            out[i * channels + c] = clamp16(head * w_in + tail * w_out)
    return out


def run_all(items, make, jobs=None):
    """Runs make(item) for every item on a pool of threads; returns {item: result}. Every item
    is tried; the failures are raised together afterwards, sorted, one line each."""
    results, errors = {}, []
    with concurrent.futures.ThreadPoolExecutor(jobs or jobs_default()) as pool:
        futures = {pool.submit(make, item): item for item in items}
        for fut in concurrent.futures.as_completed(futures):
            try:
                results[futures[fut]] = fut.result()
            except MakerError as e:
                errors.append(str(e))
    if errors:
        raise MakerError("\n".join(sorted(errors)))
    return results


def retire(out, kind, wanted, extension, manifest):
    """Removes the outputs (and stamps) of sources that are gone, then writes the kind's
    manifest: {name: key} of every output that stands."""
    stamps = Stamps(out, kind)
    for gone in set(stamps.known()) - set(wanted):
        remove_quietly(os.path.join(out, kind, gone + extension))
        stamps.drop(gone)
    write_json_atomic(os.path.join(out, ".stamps", kind + ".manifest"), manifest)


def usable_cores():
    """The cores this process may run on (taskset, cgroup cpusets), not the machine's."""
    try:
        return len(os.sched_getaffinity(0)) or 1
    except (AttributeError, OSError):
        return os.cpu_count() or 1


def jobs_default():
    return max(1, min(16, usable_cores()))


def fail(prog, err):
    print("%s: error: %s" % (prog, err), file=sys.stderr)
    return 1
