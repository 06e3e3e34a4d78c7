#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing the game need.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-translations-l10n
  libsdl2-dev libsdl2-mixer-dev timgm6mb-soundfont
  fonts-ipaexfont-gothic fonts-ipaexfont-mincho
  libgtest-dev libgmock-dev libbenchmark-dev
  libx11-dev libxtst-dev libxcb1-dev libfontconfig-dev e2fsprogs
  xvfb xauth imagemagick
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
