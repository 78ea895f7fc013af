#!/usr/bin/env bash
# Builds the web page into build-web/: q4.html, q4-page.js and q4.js (the program, its
# WebAssembly inside), one folder to copy to any web server or to open from disk.
# Needs Debian's emscripten (scripts/setup.sh installs it). Arguments go to the build
# (for example -j2).
set -euo pipefail
cd "$(dirname "$0")/.."
# Debian's emscripten finds its JavaScript modules (acorn) through NODE_PATH when the
# Node.js it runs is not Debian's own.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
out=${Q4_WEB_BUILD:-build-web}
emcmake cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$out" "${@:--j$(nproc)}"
echo "web page: $out/q4.html"
