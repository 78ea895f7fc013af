#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UndefinedBehaviorSanitizer
# on) and runs each for a time budget, starting from the seeds in fuzz/seeds and the
# corpus kept in build-fuzz/corpus from earlier runs; fuzz/NAME.dict and fuzz/NAME.options
# (libFuzzer flags, one a line) go with their target. A crash or a broken property stops
# the target; its input is kept in build-fuzz/findings and the script fails.
#
# usage: scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]   (default 15 s, every target)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-15}
shift || true
jobs=$(( $(nproc) < 4 ? $(nproc) : 4 ))

# -O1 with line tables only: quick to build on a small machine, and a finding still says
# where it happened.
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_CXX_FLAGS_RELEASE="-O1 -gline-tables-only" -DQ4_FUZZ=ON -DQ4_WERROR=ON >/dev/null
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for f in fuzz/*_fuzz.cpp; do targets+=("$(basename "$f" _fuzz.cpp)"); done
fi
build_targets=()
for t in "${targets[@]}"; do build_targets+=("q4_${t}_fuzz"); done
cmake --build build-fuzz -j"$jobs" --target "${build_targets[@]}" >build-fuzz/build.log 2>&1 ||
    { tail -40 build-fuzz/build.log; exit 1; }

failed=()
mkdir -p build-fuzz/findings
for t in "${targets[@]}"; do
    corpus=build-fuzz/corpus/$t
    mkdir -p "$corpus"
    args=(-max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048
          -print_final_stats=1 -artifact_prefix="build-fuzz/findings/$t-")
    [ -f "fuzz/$t.dict" ] && args+=(-dict="fuzz/$t.dict")
    # Options of one target, one a line (later ones win over the ones above).
    [ -f "fuzz/$t.options" ] && mapfile -t -O "${#args[@]}" args <"fuzz/$t.options"
    seeds=()
    [ -d "fuzz/seeds/$t" ] && seeds+=("fuzz/seeds/$t")
    echo "fuzz: $t for ${seconds} s"
    if ./build-fuzz/q4_"$t"_fuzz "${args[@]}" "$corpus" "${seeds[@]}" >"build-fuzz/$t.log" 2>&1; then
        grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb)' "build-fuzz/$t.log" |
            sed "s/^/fuzz: $t: /"
    else
        echo "fuzz: $t FAILED; input and log:"
        ls build-fuzz/findings/"$t"-* 2>/dev/null || true
        grep -E 'fuzz check failed|ERROR: |runtime error|SUMMARY' "build-fuzz/$t.log" | head -20
        failed+=("$t")
    fi
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz: failed: ${failed[*]}"
    exit 1
fi
echo "fuzz: no findings"
