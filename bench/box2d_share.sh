#!/usr/bin/env bash
# What the game adds to the Box2D work of its own race: samples a race step benchmark with perf
# (software clock, DWARF call stacks) and splits the samples taken inside race_step() into those in
# Box2D and the maths library under PhysicsWorld::fixed_step (the physics of that very race) and the
# rest (the car component, the engine's passes, the physics wrapper). Needs perf (Debian's linux-perf).
# Usage: bench/box2d_share.sh [CARS] [BENCH_BINARY]   e.g. bench/box2d_share.sh 32
set -euo pipefail
cars="${1:-32}"
bin="${2:-build/default/bench/bench_car_bench}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
perf record -q -e cpu-clock -F 4000 --call-graph dwarf,16384 -o "$work/perf.data" \
    "$bin" --benchmark_filter="BM_RaceFixedStep/$cars\$" --benchmark_min_time=3 > /dev/null 2>&1
perf script -i "$work/perf.data" -F ip,sym,dso 2> /dev/null | python3 -c '
import sys
steps = physics = 0
for sample in sys.stdin.read().split("\n\n"):
    frames = [f.strip() for f in sample.strip().split("\n") if f.strip()]
    if not any("race_step" in f for f in frames):
        continue  # the strip built anew, outside the timing
    steps += 1
    # the innermost frame of a real object (inlined frames name none) in Box2D or libm, with
    # PhysicsWorld::fixed_step below it: the race s own physics
    leaf = next(f for f in frames if not f.endswith("(inlined)"))
    if ("libbox2d" in leaf or "libm.so" in leaf) and any("PhysicsWorld::fixed_step" in f for f in frames):
        physics += 1
if steps == 0:
    sys.exit("no samples inside race_step()")
print(f"{steps} samples in race_step(), {100 * physics / steps:.1f} % in Box2D: the step is "
      f"{steps / physics:.3f} x the Box2D work of its own race")
'
