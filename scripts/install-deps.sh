#!/usr/bin/env bash
# Installs every Debian package needed to build, run and test Korvane.
# Idempotent: when everything is present it only asks dpkg and returns.
set -euo pipefail

packages=(
  cmake g++ make pkg-config libgtest-dev libbenchmark-dev
  libirrlicht-dev libode-dev angelscript-dev libenet-dev libinih-dev libfreetype-dev
  libopenal-dev libvorbis-dev libpng-dev fonts-noto-core
  libx11-dev xvfb xauth libgl1-mesa-dri libglx-mesa0 libgl1-mesa-dev time
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
