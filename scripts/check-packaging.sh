#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 The Zentik developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed game as a parent's system sees it (run by ./check after the tests):
#   a staged install (cmake --install --prefix /usr, DESTDIR) of the build folder given, with every
#   file the menu, the software centre and man need; the desktop entry, the AppStream metainfo and
#   the man page through their validators (desktop-file-validate, appstreamcli, man); the
#   screenshots and the copyright file the metainfo and the package point to; the committed
#   icon as tools/icon/make_icon.py draws it; and the staged binary, started from an empty folder,
#   finding its own files and playing a short headless script.
# Usage: scripts/check-packaging.sh [BUILD_DIR]   (default: build/check)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$root/build/check}" && pwd)"
id="io.github.zentik.Zentik"
stage="$(mktemp -d /tmp/zentik-stage.XXXXXX)"
trap 'rm -rf "$stage"' EXIT
fail() { echo "check-packaging: $*" >&2; exit 1; }

DESTDIR="$stage/root" cmake --install "$build" --prefix /usr >/dev/null
usr="$stage/root/usr"
for f in bin/zentik share/zentik/game.json share/zentik/settings.json share/zentik/scenes/Levels.json \
         share/zentik/art/icon.svg share/zentik/sounds/click.wav share/zentik/voice/English/title.ogg \
         share/zentik/localization/texts.json share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/scalable/apps/$id.svg share/man/man6/zentik.6.gz share/doc/zentik/copyright \
         share/doc/zentik/changelog.gz; do
  [ -f "$usr/$f" ] || fail "the install has no $f"
done
for size in 48 64 128 256 512; do
  png="$usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ -f "$png" ] || fail "the install has no ${size}x${size} icon"
  python3 - "$png" "$size" <<'PY' || fail "$png is not a ${size}x${size} PNG"
import struct, sys
data = open(sys.argv[1], "rb").read(24)
w, h = struct.unpack(">II", data[16:24])
sys.exit(0 if data[:8] == b"\x89PNG\r\n\x1a\n" and w == h == int(sys.argv[2]) else 1)
PY
done
# Nothing of the build or the recipes goes along.
if find "$usr" \( -name '*.sox' -o -name '*.abc' -o -name '.stamps' -o -name 'lines.json' \) | grep -q .; then
  fail "the install carries build inputs: $(find "$usr" \( -name '*.sox' -o -name '*.abc' -o -name '.stamps' -o -name 'lines.json' \) | head -3)"
fi
# Nor do the tests' fixtures: the engine's sample scene, its template and art.
if find "$usr" \( -iname 'sample*' -o -path '*/sample/*' \) | grep -q .; then
  fail "the install carries the tests' sample: $(find "$usr" \( -iname 'sample*' -o -path '*/sample/*' \) | head -3)"
fi
# The program's own text and data (the debug information, which the package strips, names the
# folders it was compiled in, as it should).
objcopy --strip-debug "$usr/bin/zentik" "$stage/zentik.nodebug"
if grep -qa -- "$build" "$stage/zentik.nodebug"; then fail "bin/zentik holds the build folder's path $build"; fi
# The sample's components are the tests' alone: the game registers no such type.
if grep -qaE 'Sample(Ball|Spinner)' "$stage/zentik.nodebug"; then fail "bin/zentik carries the tests' sample components"; fi

desktop-file-validate "$usr/share/applications/$id.desktop"
# One main category in the menu entry, or a menu may list the game twice.
main="$(sed -n 's/^Categories=//p' "$usr/share/applications/$id.desktop" | tr ';' '\n' |
  grep -cxE 'AudioVideo|Audio|Video|Development|Education|Game|Graphics|Network|Office|Science|Settings|System|Utility' || true)"
[ "$main" = 1 ] || fail "the desktop entry has $main main categories, not one"
appstreamcli validate --no-net --pedantic "$usr/share/metainfo/$id.metainfo.xml"
# The screenshots the metainfo names are packaging/screenshots/*.png, every one of them, each
# PNG of the size the metainfo gives.
python3 - "$usr/share/metainfo/$id.metainfo.xml" "$root/packaging/screenshots" <<'PY' || fail "the metainfo's screenshots and packaging/screenshots/ differ"
import os, struct, sys, xml.etree.ElementTree as ET
folder = sys.argv[2]
named = set()
for image in ET.parse(sys.argv[1]).getroot().iter("image"):
    name = image.text.strip().rsplit("/", 1)[-1]
    named.add(name)
    path = os.path.join(folder, name)
    if not os.path.isfile(path):
        sys.exit("check-packaging: the metainfo names %s, which packaging/screenshots/ lacks" % name)
    data = open(path, "rb").read(24)
    size = struct.unpack(">II", data[16:24])
    if data[:8] != b"\x89PNG\r\n\x1a\n" or size != (int(image.get("width")), int(image.get("height"))):
        sys.exit("check-packaging: %s is not a %sx%s PNG" % (name, image.get("width"), image.get("height")))
unnamed = set(f for f in os.listdir(folder) if f.endswith(".png")) - named
if unnamed:
    sys.exit("check-packaging: the metainfo does not show %s" % ", ".join(sorted(unnamed)))
PY
# The copyright file as installed, in Debian's format: every licence it names has its text, and
# the text of CC-BY-SA-4.0 (which Debian does not ship) is the one in LICENSES/.
cmp -s "$usr/share/doc/zentik/copyright" "$root/packaging/copyright" || fail "share/doc/zentik/copyright is not packaging/copyright"
python3 - "$root/packaging/copyright" "$root/LICENSES/CC-BY-SA-4.0.txt" <<'PY' || fail "packaging/copyright is not sound"
import re, sys
text = open(sys.argv[1], encoding="utf-8").read()
if not text.startswith("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"):
    sys.exit("check-packaging: packaging/copyright is not in Debian's machine-readable format")
paragraphs = [p for p in re.split(r"\n\s*\n", text.strip())]
used, given = set(), {}
for p in paragraphs[1:]:
    fields = dict(re.findall(r"^([A-Za-z-]+):[ \t]*(.*(?:\n[ \t].*)*)", p, re.M))
    name = fields.get("License", "").split("\n")[0].strip()
    if "Files" in fields:
        if not fields.get("Copyright") or not name:
            sys.exit("check-packaging: a Files paragraph without Copyright or License: " + p.splitlines()[0])
        used.update(re.split(r"\s+(?:and|or)\s+", name))
    else:
        body = fields["License"].split("\n")[1:]
        given[name] = "\n".join("" if l.strip() == "." else l[1:] for l in body)
if used - set(given):
    sys.exit("check-packaging: no text for " + ", ".join(sorted(used - set(given))))
own = "\n".join(l.rstrip() for l in open(sys.argv[2], encoding="utf-8").read().strip().split("\n"))
if given.get("CC-BY-SA-4.0", "").strip() != own:
    sys.exit("check-packaging: the CC-BY-SA-4.0 text differs from LICENSES/CC-BY-SA-4.0.txt")
PY
warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$usr/share/man/man6/zentik.6.gz" 2>&1 >/dev/null || true)"
[ -z "$warnings" ] || fail "man --warnings: $warnings"

python3 "$root/tools/icon/make_icon.py" --svg "$stage/icon.svg"
cmp -s "$stage/icon.svg" "$root/assets/art/icon.svg" || fail "assets/art/icon.svg is not what tools/icon/make_icon.py draws: run it"

# The staged game from an empty folder, with no build tree around it: it finds share/zentik.
mkdir -p "$stage/cwd" "$stage/data"
printf 'wait 2\ntap knopkaPusk\nwait 1\nshot %s\n' "$stage/cwd/shot.png" > "$stage/script.txt"
(cd "$stage/cwd" && "$usr/bin/zentik" --headless --script "$stage/script.txt" --trace "$stage/trace.jsonl" \
   --data-dir "$stage/data/zentik") || fail "the installed game did not run its script (exit $?)"
[ -s "$stage/cwd/shot.png" ] || fail "the installed game took no screenshot"
grep -q '"ev":"scene"' "$stage/trace.jsonl" || fail "the installed game loaded no scene"
[ "$(stat -c %a "$stage/data/zentik")" = 700 ] || fail "the data folder is not the user's alone"
"$usr/bin/zentik" --version | grep -qx "zentik [0-9.]*" || fail "--version"
set +e
"$usr/bin/zentik" --no-such-option 2>"$stage/err.txt"
code=$?
set -e
[ "$code" = 2 ] && [ "$(wc -l <"$stage/err.txt")" = 1 ] || fail "an unknown option gives exit $code and: $(cat "$stage/err.txt")"
echo "check-packaging: the staged install, its desktop entry, metainfo, icons and man page are valid, and it runs"
