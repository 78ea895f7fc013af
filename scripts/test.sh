#!/usr/bin/env bash
# Sets up, builds and runs every test: the warnings-as-errors build, then the same tests
# under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
# The layers first: an include that goes up a layer or across front ends fails here, with
# its file and line, before anything is built.
python3 scripts/check_layers.py

# No debug information in the first build: it would cost half again the compile time on
# CI's two cores, and the sanitizer build below carries it.
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DQ4_WERROR=ON >/dev/null
cmake --build build -j"$jobs"
# The web page is built before the tests run, so that its build does not compete with the
# tests that watch the time; its test finds it up to date.
if command -v emcmake >/dev/null; then bash scripts/web.sh -j"$jobs"; fi
(cd build && ctest --output-on-failure -j"$jobs")

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DQ4_WERROR=ON -DQ4_SANITIZE=ON >/dev/null
# The benchmarks and tools are built and smoke-tested once, above.
cmake --build build-asan -j"$jobs" --target q4_tests q4 q4-teacher
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
   ctest --output-on-failure -j"$jobs")

# A short budget of every fuzzer (clang's libFuzzer), about a minute in all; longer runs:
# scripts/fuzz.sh SECONDS.
bash scripts/fuzz.sh 8 number_syntax group_file script_reader terminal_input
bash scripts/fuzz.sh 25 dialogue

# The benchmarks once briefly, as a smoke: that they run, never how fast.
bash scripts/bench.sh --smoke
