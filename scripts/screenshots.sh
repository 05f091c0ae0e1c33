#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 The Zentik developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The software centre's screenshots (packaging/screenshots/*.png), taken by the game's own `shot`
# command in headless runs at 1280 × 720 (16:9), in English, on a fresh data folder. The
# metainfo names them under ZENTIK_SCREENSHOTS_URL (cmake/Packaging.cmake); after changing what
# a screen looks like, run this and commit the pictures.
# Usage: scripts/screenshots.sh [ZENTIK_BINARY]   (default: build/check/app/zentik)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
zentik="${1:-$root/build/check/app/zentik}"
out="$root/packaging/screenshots"
work="$(mktemp -d /tmp/zentik-shots.XXXXXX)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# shot NAME SCENE SEED SCRIPT: one run, its last screen kept as NAME.png.
shot() {
  local name="$1" scene="$2" seed="$3"
  mkdir -p "$work/$name/data"
  # A closed port for the catalogue: the runs never leave the machine.
  echo '{"catalogueUrl": {"English": "http://127.0.0.1:9/en.json"}}' >"$work/$name/data/settings.json"
  printf '%s\nshot %s\n' "$4" "$work/$name.png" >"$work/$name/script.txt"
  "$zentik" --headless --size 1280x720 --lang English --scene "$scene" --seed "$seed" \
    --script "$work/$name/script.txt" --trace "$work/$name/trace.jsonl" --data-dir "$work/$name/data" 2>/dev/null
  cp "$work/$name.png" "$out/$name.png"
  echo "screenshots: $out/$name.png"
}

shot main-screen Levels 1 'wait 2.5'
shot bees Levels 1 $'wait 0.5\ntap knopkaPusk\nwait 3\ntap nextButton\nwait 1.2\ntap nextButton\nwait 1.2\ntap nextButton\nwait 11'
shot quiz Levels 7 $'wait 0.5\ntap proverkaButton\nwait 7.6'
shot colouring-book Raskraska 1 $'wait 2.5\ntap kist0\ntap area0\ntap kist2\ntap area2\ntap kist4\ntap area4\nwait 1'
