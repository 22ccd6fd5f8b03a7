#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Storeys need.
# Safe to run again: it installs only what is missing and says what that is.
set -euo pipefail

packages=(
  build-essential cmake pkg-config clang libclang-rt-dev
  libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core
  libgl-dev libegl-dev libgles-dev libgl1-mesa-dri libegl-mesa0
  libdbus-1-dev dbus-daemon librecast-dev libopenal-dev libsqlite3-dev nlohmann-json3-dev libicu-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev libtweeny-dev
  dpkg-dev lintian desktop-file-utils appstream mmdebstrap gpg python3
  emscripten tcl python3-fonttools chromium
)

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive

# The browser build compiles its libraries from Debian's source packages (scripts/build-web-libs.sh):
# apt needs the deb-src entries of the Debian archive it installs from.
deb_src=/etc/apt/sources.list.d/storeys-deb-src.sources
updated=""
if ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    echo "install-deps: adding Debian's source packages to apt ($deb_src)"
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $sudo tee "$deb_src" > /dev/null
  elif grep -qs '^deb ' /etc/apt/sources.list; then
    echo "install-deps: adding Debian's source packages to apt ($deb_src)"
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      $sudo tee /etc/apt/sources.list.d/storeys-deb-src.list > /dev/null
  else
    echo "install-deps: no Debian archive in apt's sources to take source packages from" >&2
    exit 1
  fi
  $sudo apt-get update -qq
  updated=1
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
# The browser test's driver comes from the npm registry; Node.js may be installed otherwise.
if ! command -v npm > /dev/null; then
  missing+=(npm)
fi

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#packages[@]} packages are present"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
[ -n "$updated" ] || $sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
echo "install-deps: done"
