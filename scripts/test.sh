#!/usr/bin/env bash
# Sets up, builds and runs every test: the warnings-as-errors build, then the same tests
# under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQ4_WERROR=ON >/dev/null
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs")

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DQ4_WERROR=ON -DQ4_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$jobs"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
   ctest --output-on-failure -j"$jobs")

# A short budget of every fuzzer (clang's libFuzzer), about a minute in all; longer runs:
# scripts/fuzz.sh SECONDS.
bash scripts/fuzz.sh 8 number_syntax group_file script_reader terminal_input
bash scripts/fuzz.sh 25 dialogue

# The benchmarks once briefly, as a smoke: that they run, never how fast.
bash scripts/bench.sh --smoke
