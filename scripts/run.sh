#!/usr/bin/env bash
# Sets up, builds and starts q4 (arguments are passed on, e.g. --terminal).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target q4 q4-teacher
exec ./build/q4 "$@"
