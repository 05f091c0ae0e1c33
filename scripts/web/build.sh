#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 The Zentik developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the game for the browser into build/web/ (zentik.html, zentik.js, zentik.wasm, and the data
# packages zentik-first.{data,js} and zentik-rest.{data,js}):
# the wasm libraries first (scripts/web/build-deps.sh, without threads; cached), then the root project
# through cmake/web/Toolchain.cmake in build/web-cmake. The generated voice, sounds and music are a
# native build's (they are made by tools that run on the machine): ZENTIK_GENERATED_DIR, else
# build/generated.
#   scripts/web/build.sh [-jN]        (default -j3)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
jobs=-j3
for arg in "$@"; do
  case "$arg" in
    -j*) jobs="$arg" ;;
    *) echo "usage: scripts/web/build.sh [-jN]" >&2; exit 2 ;;
  esac
done
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
generated="${ZENTIK_GENERATED_DIR:-$root/build/generated}"
if [ ! -d "$generated/voice" ]; then
  echo "scripts/web/build.sh: no generated assets in $generated (build the game natively first: ./play)" >&2
  exit 1
fi
prefix="$("$root/scripts/web/build-deps.sh" "$jobs" | tail -1)"
build="$root/build/web-cmake"
out="$root/build/web"
mkdir -p "$build" "$out"
# A new prefix (new sources, flags or script) starts the build folder afresh: its cache names the old one.
if [ "$(cat "$build/prefix.txt" 2>/dev/null)" != "$prefix" ]; then
  rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
  echo "$prefix" >"$build/prefix.txt"
fi
emcmake cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/web/Toolchain.cmake" -DZENTIK_WASM_PREFIX="$prefix" \
  -DZENTIK_GENERATED_DIR="$generated" -DZENTIK_WEB_OUTPUT_DIR="$out" >"$build/configure.log" 2>&1 || {
  tail -n 30 "$build/configure.log" >&2
  exit 1
}
# The single data package of earlier builds is gone: the offline copy must not keep it.
rm -f "$out/zentik.data"
cmake --build "$build" "$jobs" --target zentik
ls -l "$out"/zentik.* "$out"/zentik-*.* | awk '{ printf "  %-10s %9d bytes\n", $NF, $5 }' | sed "s|$out/||"
echo "$out"
