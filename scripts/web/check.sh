#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 The Zentik developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The web version's part of ./check: build it (scripts/web/build.sh; the wasm libraries come from
# the cache outside the clone, built once per version), put the page around it, and play it in
# headless Chromium (tests/web). The tests read where to tap from the native build given.
#   scripts/web/check.sh NATIVE_BUILD_DIR [-jN]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
native="$(cd "${1:?usage: scripts/web/check.sh NATIVE_BUILD_DIR [-jN]}" && pwd)"
shift
web="$root/build/web"
# The web build packs the native build's generated voice, sounds and music.
generated="$(sed -n 's/^ZENTIK_GENERATED_DIR:[A-Z]*=//p' "$native/CMakeCache.txt" 2>/dev/null || true)"
export ZENTIK_GENERATED_DIR="${ZENTIK_GENERATED_DIR:-${generated:-$root/build/generated}}"
if [[ -x "$root/scripts/web/build.sh" ]]; then
  "$root/scripts/web/build.sh" "$@"
fi
if [[ ! -f "$web/zentik.wasm" ]]; then
  echo "check: no web build (build/web/zentik.wasm); the browser tests are not run"
  exit 0
fi
"$root/scripts/web/page.sh" "$web"
command -v npm >/dev/null || { echo "check: npm is missing (it comes with nodejs)" >&2; exit 1; }
tests="$root/tests/web"
# playwright-core from the npm registry, as the lock file pins it; installed again when the lock changes.
if [[ ! -f "$tests/node_modules/.package-lock.json" || "$tests/package-lock.json" -nt "$tests/node_modules/.package-lock.json" ]]; then
  (cd "$tests" && npm ci --no-audit --no-fund --loglevel=error)
fi
cd "$tests"
ZENTIK_WEB_DIR="$web" ZENTIK_NATIVE="$native/app/zentik" node --test --test-concurrency=1 --test-timeout=180000 --test-reporter=spec \
  shell.test.mjs game.test.mjs catalogue.test.mjs sound.test.mjs
