#!/usr/bin/env bash
# Median wall time of `redline --help` and of a headless run that boots, reaches the garage and quits,
# with a filled sound cache and with an empty data folder, over N interleaved runs. Given a second
# binary (an earlier build), both are measured in the same loop, one run of each in turn.
# Usage: bench/start_and_quit.sh [REDLINE_BINARY] [N] [REFERENCE_BINARY]
set -euo pipefail
bin="${1:-build/default/src/redline}"
n="${2:-15}"
reference="${3:-}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
printf 'until-scene garage\nquit\n' > "$work/garage.script"
printf 'until-scene 3_ViceCity\nrun 4\n' > "$work/warm.script"
binaries=("$bin")
[ -n "$reference" ] && binaries+=("$reference")
# A race waits for every prepared sound, so one run into a race fills the sound cache.
for i in "${!binaries[@]}"; do
    "${binaries[$i]}" --headless --scene 3_ViceCity --data-dir "$work/warm$i" --script "$work/warm.script" \
        > /dev/null 2>&1
done
micros() {
    local start
    start=$(date +%s%N)
    "$@" > /dev/null 2>&1 || true
    echo $((($(date +%s%N) - start) / 1000))
}
declare -A times
for _ in $(seq "$n"); do
    for i in "${!binaries[@]}"; do
        b="${binaries[$i]}"
        times[help$i]+=" $(micros "$b" --help)"
        times[warm$i]+=" $(micros "$b" --headless --data-dir "$work/warm$i" --script "$work/garage.script")"
        rm -rf "$work/cold$i"
        times[cold$i]+=" $(micros "$b" --headless --data-dir "$work/cold$i" --script "$work/garage.script")"
    done
done
median() { printf '%s\n' $1 | sort -n | awk '{v[NR] = $1} END {printf "%.1f", v[int((NR + 1) / 2)] / 1000}'; }
for i in "${!binaries[@]}"; do
    echo "${binaries[$i]}: --help $(median "${times[help$i]}") ms; garage and quit: cache filled" \
        "$(median "${times[warm$i]}") ms, empty data folder $(median "${times[cold$i]}") ms"
done
