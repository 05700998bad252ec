#!/usr/bin/env bash
# CPU of a still window: the garage at rest (a data folder past the first start and its daily reward),
# windowed on a display, as % of one core over 10 s (utime + stime from /proc), 6 s after the start.
# Usage: DISPLAY=:N bench/idle_window_cpu.sh [REDLINE_BINARY]   (e.g. under `Xvfb :N -screen 0 1280x720x24`);
# REDLINE_IDLE_ARGS adds arguments to the windowed run (for example "--platform web").
set -euo pipefail
bin="${1:-build/default/src/redline}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
printf 'until-scene garage\nrun 0.5\ntap Claim 0\nrun 0.5\ntap Back\nrun 1\n' |
    SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null "$bin" --headless --data-dir "$data" --script - > /dev/null 2>&1
ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy "$bin" --data-dir "$data" ${REDLINE_IDLE_ARGS:-} > /dev/null 2>&1 &
pid=$!
sleep 6
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
a=$(ticks) t0=$(date +%s%N)
sleep 10
b=$(ticks) t1=$(date +%s%N)
kill "$pid"
wait "$pid" 2> /dev/null || true
awk -v a="$a" -v b="$b" -v t0="$t0" -v t1="$t1" -v hz="$(getconf CLK_TCK)" \
    'BEGIN {printf "%.1f %% of one core\n", 100 * (b - a) / hz / ((t1 - t0) / 1e9)}'
