#!/usr/bin/env bash
# CleanSystemTest.sh CACHE [DEB]: installs the Debian package DEB with apt into a minimal Debian
# system (mmdebstrap's minbase, from the Debian mirrors this machine's apt uses), with what the
# package declares and nothing else, and plays the installed game there as an ordinary user: its
# version, its data, a headless run, an offscreen picture that is not blank, and `apt-get remove`,
# which must leave the save. The minimal system is made once into CACHE and kept while what it is
# made from is unchanged; the packages apt downloads are kept there too. Without DEB it only makes
# the minimal system. It needs root; where it cannot run, it says why and that it is skipped.
set -euo pipefail
cache=$1
deb=${2:-}

skip() {
    echo "clean-system package test SKIPPED: $*"
    exit 0
}

[ "$(id -u)" = 0 ] || skip "it needs root to make and enter a Debian system (CI runs it as root)"
command -v mmdebstrap > /dev/null || skip "mmdebstrap is not installed (make deps installs it)"
# Every mount below lives in a mount namespace of this script's own and goes when it ends.
if [ -z "${STOREYS_CLEAN_SYSTEM_NAMESPACE:-}" ]; then
    unshare -m true 2> /dev/null || skip "no mount namespace can be made here"
    STOREYS_CLEAN_SYSTEM_NAMESPACE=1 exec unshare -m --propagation private bash "$0" "$@"
fi

mkdir -p "$cache"
cache=$(realpath "$cache")
exec 9> "$cache/lock"
flock 9

# The Debian mirrors and suites this machine's apt is set up with, main component only.
arch=$(dpkg --print-architecture)
mapfile -t sources < <(apt-cache policy | awk -v arch="$arch" '
    $1 ~ /^[0-9]+$/ && $2 ~ /:\/\// && $4 == arch && $5 == "Packages" { uri = $2; suite = $3; next }
    $1 == "release" && uri != "" {
        if ($2 ~ /(^|,)o=Debian(,|$)/ && suite ~ /\/main$/) { sub(/\/main$/, "", suite); print "deb " uri " " suite " main" }
        uri = ""
    }' | sort -u)
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
[ ${#sources[@]} -gt 0 ] && [ -n "$codename" ] ||
    skip "this machine's apt names no Debian mirror (apt-cache policy) or /etc/os-release no codename"
printf '%s\n' "${sources[@]}" | grep -q " $codename main$" || skip "no Debian mirror of $codename is configured"

make_base() {
    mmdebstrap --quiet --variant=minbase --mode=root --format=directory --skip=cleanup/apt/lists \
        --customize-hook='echo force-unsafe-io > "$1/etc/dpkg/dpkg.cfg.d/storeys-test"' \
        --customize-hook='chroot "$1" useradd --create-home --uid 1000 --shell /bin/sh player' \
        "$codename" "$1" "${sources[@]}"
}

base=$cache/base
key=$( (declare -f make_base; echo "$arch $codename"; printf '%s\n' "${sources[@]}") | sha256sum | cut -d' ' -f1)
if [ "$(cat "$cache/base.key" 2> /dev/null)" != "$key" ]; then
    echo "making a minimal $codename system from: ${sources[*]}"
    rm -rf --one-file-system "$base" "$base.new" "$cache/base.key"
    started=$SECONDS
    make_base "$base.new" > "$cache/mmdebstrap.log" 2>&1 || { cat "$cache/mmdebstrap.log"; exit 1; }
    mv "$base.new" "$base"
    echo "$key" > "$cache/base.key"
    echo "minimal system made in $((SECONDS - started)) s, $(du -sm "$base" | cut -f1) MiB"
fi
[ -n "$deb" ] || exit 0

failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

[ "$(dpkg-deb -f "$deb" Architecture)" = "$arch" ] || { echo "$deb is not for $arch"; exit 1; }
echo "package: $(basename "$deb")"
echo "Depends: $(dpkg-deb -f "$deb" Depends)"
echo "Recommends: $(dpkg-deb -f "$deb" Recommends)"

# A system is entered as an overlay of kept layers, so that what a run changes is thrown away.
root=$cache/root
mkdir -p "$root" "$cache/archives/partial"
cp "$deb" "$cache/storeys.deb"
enter() {
    local lower=$1 layer=$2
    rm -rf --one-file-system "$layer"
    mkdir -p "$layer/upper" "$layer/work"
    mount -t overlay overlay -o "lowerdir=$lower,upperdir=$layer/upper,workdir=$layer/work" "$root" ||
        skip "the kernel allows no overlay mount here"
    mount -t proc proc "$root/proc"
    mount --rbind /dev "$root/dev"
    mount --bind "$cache/archives" "$root/var/cache/apt/archives"
    cp "$cache/storeys.deb" "$root/tmp/storeys.deb"
}
leave() {
    umount -R "$root"
}
trap 'umount -R "$root" 2> /dev/null || true' EXIT

system() {
    chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive LANG=C.UTF-8 "$@"
}
player() {
    chroot --userspec=1000:1000 "$root" env -i HOME=/home/player PATH=/usr/local/bin:/usr/bin:/bin:/usr/games \
        LANG=C.UTF-8 timeout 120 "$@"
}

# What apt installs with the package is what the package declares, recommendations included, as
# apt installs them for a user. The lists of a kept system go stale when the mirror moves on.
apt_install() {
    system apt-get install --yes -o APT::Install-Recommends=true -o APT::Install-Suggests=false \
        /tmp/storeys.deb > "$cache/apt.log" 2>&1 && return
    grep -q "Failed to fetch\|Unable to fetch" "$cache/apt.log" || { cat "$cache/apt.log"; exit 1; }
    rm -f "$cache/base.key"
    system apt-get update --quiet > "$cache/apt-update.log" 2>&1 || { cat "$cache/apt-update.log"; exit 1; }
    system apt-get install --yes -o APT::Install-Recommends=true -o APT::Install-Suggests=false \
        /tmp/storeys.deb > "$cache/apt.log" 2>&1 || { cat "$cache/apt.log"; exit 1; }
}

# What apt installs for the package depends on the package's relations alone: it is kept as a
# layer of the system with the package itself purged again, while they are unchanged.
relations=$(dpkg-deb -f "$deb" Pre-Depends Depends Recommends Conflicts Breaks Provides Replaces)
deps_key=$( (cat "$cache/base.key"; declare -f enter apt_install; echo "$relations") | sha256sum | cut -d' ' -f1)
if [ "$(cat "$cache/deps.key" 2> /dev/null)" != "$deps_key" ]; then
    rm -rf --one-file-system "$cache/deps" "$cache/deps.key"
    started=$SECONDS
    enter "$base" "$cache/deps.new"
    apt_install
    system dpkg --purge storeys > /dev/null
    leave
    rm -rf "$cache/deps.new/work"
    mv "$cache/deps.new" "$cache/deps"
    echo "$deps_key" > "$cache/deps.key"
    echo "apt installed the package with $(($(grep -c '^Setting up ' "$cache/apt.log") - 1)) packages it needs in $((SECONDS - started)) s"
fi

started=$SECONDS
enter "$cache/deps/upper:$base" "$cache/run"
trap 'umount -R "$root" 2> /dev/null && rm -rf --one-file-system "$cache/run"' EXIT
apt_install
grep -q '^Setting up storeys ' "$cache/apt.log" || fail "apt did not set up the package: $(cat "$cache/apt.log")"
echo "apt installed the package in $((SECONDS - started)) s"

expected="storeys $(dpkg-deb -f "$deb" Version)"
version=$(player storeys --version 2>&1) || fail "--version: $version"
[[ $version == "$expected"* ]] || fail "--version printed '$version', not '$expected...'"

output=$(player storeys validate-data 2>&1) || fail "validate-data: $output"
[[ $output == *"every file in /usr/share/storeys is valid"* ]] || fail "validate-data: $output"

save=$root/home/player/.local/share/storeys/prefs.db
output=$(player storeys --headless --seconds 2 --seed 1 2>&1) || fail "the headless run: $output"
[[ $output == *"Game State is : Gameplay"* ]] || fail "the headless run never reached Gameplay: $output"
[ -f "$save" ] || fail "the headless run left no save in ~/.local/share/storeys"

shot=$root/home/player/shot.png
output=$(player env SDL_VIDEODRIVER=offscreen storeys --screenshot /home/player/shot.png --frames 60 2>&1) ||
    fail "the offscreen picture: $output"
if [ -f "$shot" ]; then
    # A picture of the game has the building's many colours; a window that drew nothing has one.
    colours=$(python3 "$(dirname "$0")/PngColours.py" "$shot") || fail "the offscreen picture is no PNG: $colours"
    echo "offscreen picture: $colours"
    [ "${colours%% *}" -ge 64 ] 2> /dev/null || fail "the offscreen picture is blank: $colours"
else
    fail "the offscreen run wrote no picture"
fi

saved=$(sha256sum < "$save" 2> /dev/null || true)
output=$(system apt-get remove --yes storeys 2>&1) || fail "apt-get remove: $output"
[ ! -e "$root/usr/games/storeys" ] && [ ! -e "$root/usr/share/storeys" ] || fail "apt-get remove left the game behind"
[ -n "$saved" ] && [ "$(sha256sum < "$save" 2> /dev/null)" = "$saved" ] || fail "apt-get remove did not leave the save as it was"

[ "$failures" = 0 ] || exit 1
echo "clean-system package test: every check passed"
