#!/usr/bin/env bash
# Builds and runs the benchmarks: the Google Benchmark programs, the whole-process start
# ratios and the processor use while waiting. --smoke runs each briefly, to show that it
# still runs (CI does this; no figure is a pass or a fail). Figures: bench/README.md.
#
# usage: scripts/bench.sh [--smoke]
set -euo pipefail
cd "$(dirname "$0")/.."
smoke=${1:-}
jobs=$(( $(nproc) < 4 ? $(nproc) : 4 ))
# The build folder as it is when the tests have made it (reconfiguring it would build
# everything again), else an optimised one.
[ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DQ4_WERROR=ON >/dev/null
cmake --build build -j"$jobs" --target q4_bench q4_frontend_bench q4_start_ratios q4_wait_cpu >/dev/null

if [ "$smoke" = --smoke ]; then
    min_time=0.01 rounds=5 wait_seconds=1
else
    min_time=0.5 rounds=200 wait_seconds=5
fi
./build/q4_bench --benchmark_min_time="$min_time"
./build/q4_frontend_bench --benchmark_min_time="$min_time"
./build/q4_start_ratios "$rounds"
./build/q4_wait_cpu terminal "$wait_seconds"
if command -v xvfb-run >/dev/null; then
    SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1024x768x24" ./build/q4_wait_cpu window "$wait_seconds"
fi
