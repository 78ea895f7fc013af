#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, where they are missing.
set -euo pipefail

packages=(g++ cmake make pkg-config libgtest-dev libbenchmark-dev libpng-dev libcairo2-dev
          libfontconfig-dev fonts-dejavu-core poppler-utils
          libsdl2-dev tmux xvfb xauth imagemagick xdotool x11-utils python3
          clang libclang-rt-14-dev
          dpkg-dev file man-db groff-base lintian
          emscripten nodejs chromium)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
fi
