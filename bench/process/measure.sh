#!/bin/bash
# SPDX-FileCopyrightText: 2026-2027 The Zentik developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The whole game as a process, the way a parent's machine meets it: under Xvfb, with no sound
# device, launch to first frame, CPU on the first screen, peak memory, and peak memory through
# a scripted tour of every level and the quiz. Several builds are measured in one batch,
# round-robin, and medians printed, because the machine is shared and noisy.
#
#   bench/process/measure.sh [-n ROUNDS] [-s WxH] [-a ARGS] LABEL=path/to/zentik [LABEL=path/to/zentik ...]
#   -a: more arguments for the first-screen run, e.g. -a "--scene ourgames" for a still screen
#   environment for one build: LABEL=path:VAR=value:VAR=value (e.g. gl=build/rel/app/zentik:ZENTIK_RENDERER=gpu)
#
# Needs: cc and libx11-dev (to build the watcher), Xvfb, /usr/bin/time. A benchmark: it is never
# part of ./check and never fails a build.
set -u
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
rounds=5
size=1280x800
more=""
while getopts "n:s:a:" o; do
    case $o in n) rounds=$OPTARG ;; s) size=$OPTARG ;; a) more=$OPTARG ;; *) exit 2 ;; esac
done
shift $((OPTIND - 1))
[ $# -ge 1 ] || { sed -n '2,13p' "$0"; exit 2; }
work=$(mktemp -d /tmp/zentik-bench.XXXXXX)
watcher=${XWATCH:-$root/../shared/tools/xwatch.c}
[ -f "$watcher" ] || { echo "no xwatch.c at $watcher (set XWATCH)"; exit 2; }
cc -O2 -o "$work/xwatch" "$watcher" -lX11 || exit 2
display=:$((150 + RANDOM % 100))
Xvfb "$display" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
sleep 1

field() { sed -n "s/.* $1=\([^ ]*\).*/\1/p"; }
median() { sort -g | awk '{v[NR]=$1} END{if(NR==0){print "-"}else if(NR%2){print v[(NR+1)/2]}else{printf "%.3f\n",(v[NR/2]+v[NR/2+1])/2}}'; }

for round in $(seq "$rounds"); do
    for spec in "$@"; do
        label=${spec%%=*}
        rest=${spec#*=}
        IFS=: read -r bin envs <<<"$rest"
        vars=()
        [ -n "${envs:-}" ] && IFS=: read -r -a vars <<<"$envs"
        data="$work/data-$label"
        # first screen: window, first frame, 10 s of CPU on it, peak memory
        env DISPLAY="$display" ALSOFT_DRIVERS=null XW_TIMEOUT_S=6 "${vars[@]}" "$work/xwatch" "$work/$label.ppm" -- \
            "$bin" --windowed --size "$size" --data-dir "$data" $more 2>"$work/$label.log" | grep '^status=' >>"$work/$label.first"
        # the game's own account: its first frame, and the first with every picture drawn
        sed -n 's/.*first frame on screen \([0-9]*\) ms.*/\1/p' "$work/$label.log" >>"$work/$label.shown"
        sed -n 's/.*first screen complete \([0-9]*\) ms.*/\1/p' "$work/$label.log" >>"$work/$label.complete"
        # the tour: every level and the quiz, one real frame a step
        env DISPLAY="$display" ALSOFT_DRIVERS=null "${vars[@]}" /usr/bin/time -f "%M" -o "$work/$label.rss" \
            "$bin" --windowed --size "$size" --data-dir "$data" --script "$here/tour.txt" >/dev/null 2>&1
        echo "tour_rc=$? tour_kb=$(tail -1 "$work/$label.rss")" >>"$work/$label.tour"
        echo "round $round $label done" >&2
    done
done

printf "%-14s %8s %8s %8s %9s %10s %12s %12s %s\n" build window paint shown complete "cpu/10s" "first MiB" "tour MiB" \
    "(medians of $rounds, $size)"
for spec in "$@"; do
    label=${spec%%=*}
    f="$work/$label.first"
    map=$(field t_map <"$f" | median)
    paint=$(field t_paint <"$f" | median)
    cpu=$(field idle_cpu_s <"$f" | median)
    hwm=$(field vmhwm_kb <"$f" | median)
    tour=$(field tour_kb <"$work/$label.tour" | median)
    shown=$(awk '{printf "%.3f\n", $1 / 1000}' "$work/$label.shown" 2>/dev/null | median)
    complete=$(awk '{printf "%.3f\n", $1 / 1000}' "$work/$label.complete" 2>/dev/null | median)
    bad=$(grep -vc "tour_rc=0" "$work/$label.tour")
    printf "%-14s %8s %8s %8s %9s %10s %12.0f %12.0f %s\n" "$label" "$map" "$paint" "$shown" "$complete" "$cpu" \
        "$((${hwm%.*} / 1024))" \
        "$((${tour%.*} / 1024))" "$([ "$bad" -gt 0 ] && echo "($bad tours did not finish)")"
done
