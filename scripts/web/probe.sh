#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 The Zentik developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Compiles the tree's sources with Emscripten (cmake/web) against the wasm libraries of
# scripts/web/build-deps.sh, keeps going past errors, and lists each source that does not compile with
# its first error. Then links and runs the library probe under node.
#   scripts/web/probe.sh [--threads] [BUILD_DIR]     (default build/web-probe[-threads]; -j3)
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
deps_args=(-j3)
suffix=""
if [ "${1:-}" = "--threads" ]; then
  deps_args+=(--threads)
  suffix="-threads"
  shift
fi
build="${1:-$root/build/web-probe$suffix}"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

prefix="$("$root/scripts/web/build-deps.sh" "${deps_args[@]}" | tail -1)" || exit 1
mkdir -p "$build"
# A new prefix (new sources, flags or script) starts the build folder afresh: its cache names the old one.
if [ "$(cat "$build/prefix.txt" 2>/dev/null)" != "$prefix" ]; then
  rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
  echo "$prefix" >"$build/prefix.txt"
fi
emcmake cmake -S "$root/cmake/web" -B "$build" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/web/Toolchain.cmake" -DZENTIK_WASM_PREFIX="$prefix" >"$build/configure.log" 2>&1 || {
  tail -n 30 "$build/configure.log"
  exit 1
}
log="$build/compile.log"
start=$SECONDS
cmake --build "$build" -j3 -- -k >"$log" 2>&1
echo "web probe: built in $((SECONDS - start)) s (log: $log)"

for target in web_core web_engine web_sdl web_box2d web_openal web_game web_level_manager; do
  n=$(grep -c . "$build/sources-$target.txt" || true)
  built=$(find "$build/CMakeFiles/$target.dir" -name '*.cpp.o' | wc -l)
  echo "  $target: $built of $n compiled"
done
echo "sources that do not compile, with their first error:"
grep -E '^/.*\.(cpp|hpp|h):[0-9]+:[0-9]+: (fatal )?error:' "$log" | awk -F: '!seen[$1]++ {print "  " $0}' | sed "s|$root/||"

status=0
probe="$build/web_link_probe.js"
if [ -f "$probe" ]; then
  clip="$(find "$root/build/generated/voice" "${ZENTIK_GENERATED_DIR:-/nonexistent}/voice" -name '*.ogg' 2>/dev/null | head -1)"
  echo "the libraries (web_link_probe, $(stat -c %s "${probe%.js}.wasm") bytes of wasm):"
  node --no-experimental-fetch "$probe" "$root/assets/art/level3/ulej.svg" \
    /usr/share/fonts/truetype/andika/Andika-Regular.ttf "$clip" | sed 's/^/  /' || status=1
else
  echo "web_link_probe did not link"
  status=1
fi

# The engine and the game: a headless scripted run of the start screen under node.
headless="$build/web_headless_probe.js"
if [ -f "$headless" ]; then
  run="$build/headless-run"
  rm -rf "$run"
  mkdir -p "$run"
  printf 'wait 2\nshot %s/start.png\nquit\n' "$run" >"$run/script.txt"
  echo "the engine and the game (web_headless_probe, $(stat -c %s "${headless%.js}.wasm") bytes of wasm):"
  node --no-experimental-fetch "$headless" --headless --assets "$root/assets" --script "$run/script.txt" \
    --trace "$run/trace.jsonl" --data-dir "$run/data" --size 1280x800 >"$run/output.txt" 2>&1
  echo "  exit code $?; $(wc -l <"$run/trace.jsonl") trace events, the last: $(tail -1 "$run/trace.jsonl")"
  grep -m1 -E '^Aborted' "$run/output.txt" | sed 's/^/  /'
  [ -f "$run/start.png" ] && echo "  screenshot: $run/start.png"
else
  echo "web_headless_probe did not link"
  status=1
fi
exit $status
