#!/usr/bin/env bash
# Median wall time of `redline --help` and of a headless run that boots, reaches the garage and quits,
# with a filled sound cache and with an empty data folder, over N interleaved runs.
# Usage: bench/start_and_quit.sh [REDLINE_BINARY] [N]
set -euo pipefail
bin="${1:-build/default/src/redline}"
n="${2:-15}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
printf 'until-scene garage\nquit\n' > "$work/garage.script"
printf 'until-scene 3_ViceCity\nrun 4\n' > "$work/warm.script"
# A race waits for every prepared sound, so one run into a race fills the sound cache.
"$bin" --headless --scene 3_ViceCity --data-dir "$work/warm" --script "$work/warm.script" > /dev/null 2>&1
micros() {
    local start
    start=$(date +%s%N)
    "$@" > /dev/null 2>&1 || true
    echo $((($(date +%s%N) - start) / 1000))
}
help=() warm=() cold=()
for _ in $(seq "$n"); do
    help+=("$(micros "$bin" --help)")
    warm+=("$(micros "$bin" --headless --data-dir "$work/warm" --script "$work/garage.script")")
    rm -rf "$work/cold"
    cold+=("$(micros "$bin" --headless --data-dir "$work/cold" --script "$work/garage.script")")
done
median() { printf '%s\n' "$@" | sort -n | awk '{v[NR] = $1} END {printf "%.1f", v[int((NR + 1) / 2)] / 1000}'; }
echo "--help $(median "${help[@]}") ms; garage and quit: cache filled $(median "${warm[@]}") ms, empty data folder $(median "${cold[@]}") ms"
