#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, where they are missing.
set -euo pipefail

packages=(g++ cmake make pkg-config libgtest-dev libbenchmark-dev libpng-dev libcairo2-dev
          libfontconfig-dev fonts-dejavu-core poppler-utils
          libsdl2-dev tmux xvfb xauth imagemagick xdotool x11-utils python3
          clang libclang-rt-14-dev
          dpkg-dev file man-db groff-base lintian
          emscripten nodejs chromium zip unzip libxml2-utils)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# npm comes with some builds of Node.js and is a package of its own in Debian's.
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
fi

# The learning platform's run-time that the SCORM packages are tested in, at the version
# pinned in tests/e2e/scorm/package-lock.json.
scorm_tests="$(dirname "$0")/../tests/e2e/scorm"
if [ ! -d "$scorm_tests/node_modules/scorm-again" ]; then
  echo "setup: installing the tests' SCORM run-time (npm)"
  (cd "$scorm_tests" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
fi
