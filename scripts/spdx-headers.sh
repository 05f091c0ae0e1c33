#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Gives every source file of a Zentik checkout its two SPDX lines (REUSE), and nothing else:
#   // SPDX-FileCopyrightText: 2026-2027 The Zentik developers
#   // SPDX-License-Identifier: GPL-3.0-or-later
# REUSE-IgnoreStart (the lines below name the SPDX tags they write, not this file's)
# in the comment syntax of the file, at the top (after a "#!" line and a Python coding line).
# Idempotent: a line that is already there anywhere in the first 10 lines is not added again,
# and a file that already names a licence (a new file with only its licence line, the metainfo
# with CC0-1.0) keeps it and only gains the copyright line above it.
# Files that cannot hold a comment (JSON, SVG, PNG, test data read byte for byte, Debian's
# changelog and copyright) are left alone: .reuse/dep5 covers them; assets/ is the game's
# content (CC-BY-SA-4.0), also covered there.
# Usage: spdx-headers.sh [CHECKOUT]   (default: the current folder), then `reuse lint`.
set -euo pipefail
cd "${1:-.}"
git rev-parse --is-inside-work-tree >/dev/null
git ls-files -z | python3 -c '
import os, re, sys

COPYRIGHT = "SPDX-FileCopyrightText: 2026-2027 The Zentik developers"
LICENCE = "SPDX-License-Identifier: GPL-3.0-or-later"
# Left to .reuse/dep5: content and data that must stay as they are.
SKIP = re.compile(r"^(assets/|LICENSES/|\.reuse/|packaging/screenshots/|tests/fuzz/seeds/|"
                  r"tests/fuzz/regressions/(?!.*\.md$)|tests/quiz/ocenit-data/|tests/scripts/|"
                  r"bench/process/.*\.txt$|packaging/(changelog|copyright)$|COPYING$)")

def style(path, first):
    name = os.path.basename(path)
    ext = os.path.splitext(name)[1]
    if ext in (".cpp", ".hpp", ".h", ".cc", ".cxx", ".c", ".ipp", ".inl", ".js", ".mjs", ".ts"):
        return "//", ""
    if ext in (".cmake", ".py", ".sh", ".supp", ".desktop", ".yml", ".yaml", ".toml", ".cfg", ".ini") or name in (
            "CMakeLists.txt", "deps.txt", ".gitignore", ".clang-format"):
        return "#", ""
    if ext in (".md",):
        return "<!-- ", " -->"
    if ext == ".css":
        return "/* ", " */"
    if ext in (".xml", ".html", ".htm"):
        return "<!-- ", " -->"
    if re.fullmatch(r"[0-9]", ext[1:] or "x"):  # a man page (zentik.6)
        return ".\\\" ", ""
    if ext == "" and first.startswith("#!"):
        return "#", ""
    return None

changed = 0
for path in sys.stdin.read().split("\0"):
    if not path or SKIP.match(path) or not os.path.isfile(path) or os.path.islink(path):
        continue
    with open(path, "rb") as f:
        data = f.read()
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError:
        continue
    lines = text.split("\n")
    s = style(path, lines[0] if lines else "")
    if s is None:
        continue
    start, end = s
    if start == "#" and not end:
        start = "# "
    elif start == "//":
        start = "// "
    head = lines[:10]
    has_copyright = any("SPDX-FileCopyrightText:" in l for l in head)
    has_licence = any("SPDX-License-Identifier:" in l for l in head)
    if has_copyright and has_licence:
        continue
    # Where the header goes: after a "#!" line and a coding line, and (for XML) after the
    # declaration.
    at = 0
    if lines and lines[0].startswith("#!"):
        at = 1
        if len(lines) > 1 and re.match(r"#.*coding[:=]", lines[1]):
            at = 2
    if lines and lines[0].startswith("<?xml"):
        at = 1
    if has_licence:
        # The copyright line goes right above the licence line already there.
        at = next(i for i, l in enumerate(lines) if "SPDX-License-Identifier:" in l)
        new = [start + COPYRIGHT + end]
    elif has_copyright:
        at = next(i for i, l in enumerate(lines) if "SPDX-FileCopyrightText:" in l) + 1
        new = [start + LICENCE + end]
    else:
        new = [start + COPYRIGHT + end, start + LICENCE + end]
    lines[at:at] = new
    out = "\n".join(lines).encode("utf-8")
    mode = os.stat(path).st_mode
    with open(path, "wb") as f:
        f.write(out)
    os.chmod(path, mode)
    changed += 1
print("spdx-headers: %d file(s) given their SPDX lines" % changed)
'
# REUSE-IgnoreEnd
