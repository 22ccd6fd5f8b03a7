#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Storeys need.
# Safe to run again: it installs only what is missing and says what that is.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core
  libgl-dev libegl-dev libgles-dev libgl1-mesa-dri libegl-mesa0
  libdbus-1-dev dbus-daemon librecast-dev libopenal-dev libsqlite3-dev nlohmann-json3-dev libicu-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev libtweeny-dev
  dpkg-dev lintian desktop-file-utils mmdebstrap gpg python3
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#packages[@]} packages are present"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
echo "install-deps: done"
