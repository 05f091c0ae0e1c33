#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 The Zentik developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Puts the page around the game (web/) into a web build folder beside zentik.{js,wasm,data}:
# the icons from the game's own (assets/art/icon.svg, through rsvg-convert), and the service
# worker stamped with this build's version (a hash of every file served) and its list of files.
#   scripts/web/page.sh [DIR]      (default build/web)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
out="${1:-$root/build/web}"
mkdir -p "$out"
cp "$root"/web/index.html "$root"/web/shell.js "$root"/web/shell.css "$root"/web/manifest.webmanifest "$out/"
cp "$root/assets/art/icon.svg" "$out/icon.svg"
for size in 192 512; do
  png="$out/icon-$size.png"
  if [[ ! -s "$png" || "$png" -ot "$root/assets/art/icon.svg" ]]; then
    rsvg-convert -w "$size" -h "$size" -o "$png" "$root/assets/art/icon.svg"
  fi
done
# Every file but the worker itself, as paths relative to the page; "./" is the page's own address.
mapfile -t files < <(cd "$out" && find . -type f ! -name sw.js ! -name '.*' -printf '%P\n' | LC_ALL=C sort)
version="$(cd "$out" && sha256sum "${files[@]}" "$root/web/sw.js" | sha256sum | cut -c1-16)"
list="./"
for f in "${files[@]}"; do list+="\", \"$f"; done
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|$list|" "$root/web/sw.js" >"$out/sw.js.new"
mv "$out/sw.js.new" "$out/sw.js"
