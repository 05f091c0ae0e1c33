#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 The Zentik developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every libFuzzer harness of tests/fuzz for SECONDS each (default 5): first on the crash
# inputs kept under tests/fuzz/regressions/, then fuzzing from the seeds (the game's real files).
#   scripts/fuzz.sh [SECONDS] [BUILD]        BUILD defaults to build/fuzz (made by ./check)
# New inputs go to BUILD/corpus/<harness>; a crash input is written to BUILD/crashes/ and the
# run fails: copy it to tests/fuzz/regressions/<harness>/ once it is fixed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-5}"
build="${2:-$root/build/fuzz}"
bin="$build/tests/fuzz"
declare -A seeds=(
  [FuzzScene]="$root/assets/scenes"
  [FuzzPreferences]="$root/tests/fuzz/seeds/preferences"
  [FuzzLocalization]="$root/assets/localization"
  [FuzzRichText]="$root/tests/fuzz/seeds/richtext"
  [FuzzScript]="$root/tests/scripts"
  [FuzzDate]="$root/tests/fuzz/seeds/date"
  [FuzzAddress]="$root/tests/fuzz/seeds/address"
  [FuzzCatalogue]="$root/tests/fuzz/seeds/catalogue"
)
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/cmake/lsan.supp"
mkdir -p "$build/crashes"
for harness in FuzzScene FuzzPreferences FuzzLocalization FuzzRichText FuzzScript FuzzDate FuzzAddress FuzzCatalogue; do
  name="${harness#Fuzz}"
  regressions="$root/tests/fuzz/regressions/${name,,}"
  if compgen -G "$regressions/*" >/dev/null; then
    "$bin/$harness" "$regressions"/* >"$build/$harness.regressions.log" 2>&1 ||
      { cat "$build/$harness.regressions.log"; echo "fuzz: $harness fails on a kept regression input"; exit 1; }
  fi
  mkdir -p "$build/corpus/$harness"
  if ! "$bin/$harness" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$build/crashes/$harness-" \
      "$build/corpus/$harness" ${seeds[$harness]} >"$build/$harness.log" 2>&1; then
    tail -60 "$build/$harness.log"
    echo "fuzz: $harness found a crash (input in $build/crashes/)"
    exit 1
  fi
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$build/$harness.log" | grep -o '[0-9]*$' || echo "?")
  echo "fuzz: $harness: $runs executions in ${seconds} s, no crash"
done
