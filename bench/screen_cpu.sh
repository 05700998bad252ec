#!/usr/bin/env bash
# CPU of one windowed screen as % of one core over 10 s (utime + stime from /proc), after a headless
# set-up of a fresh data folder (past the first start and its daily reward):
#   still      the garage at rest, 6 s after the start
#   countdown  the garage with an engine install counting down (its badge's text changes once a second)
#   frametime  the garage with the FRAME TIME overlay on
#   results    a Vice City race driven by the autopilot, measured on its results screen (32 s in)
# Usage: DISPLAY=:N bench/screen_cpu.sh BINARY KIND [WxH]   (e.g. under xvfb-run, pinned with taskset)
set -euo pipefail
bin="$1"
kind="$2"
size="${3:-1280x720}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
setup='until-scene garage\nrun 0.5\ntap Claim 0\nrun 0.5\ntap Back\nrun 1\n'
args=()
delay=6
case "$kind" in
    still) ;;
    countdown) setup+='set Cash int 5000\ntap GoEngine\nrun 0.6\ntap GoStages TiresStage\nrun 0.6\n'
               setup+='tap UpStage\nrun 0.1\ntap Alert_OK\ntap UpStage\nrun 0.1\n' ;;
    frametime) setup+='tap GoSettings\nrun 0.5\ntap ShowFrameTime\nrun 0.3\n' ;;
    results) args=(--scene 3_ViceCity --autopilot)
             delay=32 ;;
    *) echo "unknown kind: $kind" >&2
       exit 2 ;;
esac
printf "$setup" | SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null "$bin" --headless --data-dir "$data" --script - \
    > /dev/null 2>&1
ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy "$bin" --data-dir "$data" --window "$size" "${args[@]}" > /dev/null 2>&1 &
pid=$!
sleep "$delay"
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
a=$(ticks) t0=$(date +%s%N)
sleep 10
b=$(ticks) t1=$(date +%s%N)
kill "$pid"
wait "$pid" 2> /dev/null || true
awk -v a="$a" -v b="$b" -v t0="$t0" -v t1="$t1" -v hz="$(getconf CLK_TCK)" \
    'BEGIN {printf "%.1f %% of one core\n", 100 * (b - a) / hz / ((t1 - t0) / 1e9)}'
