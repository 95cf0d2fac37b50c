#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing the game need.
# Quick when everything is present already; runs apt-get update only when it must.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-qpa-plugins qt6-wayland libqt6svg6
  libgl1-mesa-dev
  libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev
  fonts-liberation2 fonts-dejavu-core
  libpulse-dev pulseaudio pulseaudio-utils
  xvfb xdotool x11-utils x11-xserver-utils xserver-xephyr imagemagick openbox i3-wm
  clang-format clang-tools jq
  libx11-dev libxext-dev libxtst-dev
  time dpkg-dev file lintian appstream desktop-file-utils man-db
  librsvg2-bin libxml2-utils libgtk-3-bin
  emscripten chromium
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
# A fresh machine has no package lists; an old list may lack current versions.
if [ -z "$(ls -A /var/lib/apt/lists 2>/dev/null | grep -v -e lock -e partial -e auxfiles)" ] ||
   ! $sudo apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null 2>&1; then
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
