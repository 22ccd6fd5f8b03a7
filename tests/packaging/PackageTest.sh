#!/usr/bin/env bash
# PackageTest.sh BUILD_DIR SOURCE_DIR: makes the Debian package of the build tree, unpacks it into a
# scratch root and plays the unpacked game from there, with the source tree hidden where the system
# allows a private mount namespace.
set -euo pipefail
build=$1
source=$2
failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

for tool in cpack dpkg-deb dpkg-shlibdeps lintian desktop-file-validate appstreamcli; do
    command -v "$tool" > /dev/null || { echo "PackageTest: $tool is missing (make deps installs it)"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" > "$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    exit 1
fi
deb=$(echo "$work"/out/*.deb)
echo "package: $(basename "$deb"), $(du -k "$deb" | cut -f1) KiB"
root=$work/root
dpkg-deb -x "$deb" "$root"
program=$root/usr/games/storeys

# The libraries opened at run time are invisible to dpkg-shlibdeps; the clean-system test
# (CleanSystemTest.sh) shows the game needs no more than these.
depends=$(dpkg-deb -f "$deb" Depends)
recommends=$(dpkg-deb -f "$deb" Recommends)
echo "Depends: $depends"
echo "Recommends: $recommends"
for needed in libc6 libsdl2-2.0-0 libsdl2-ttf-2.0-0 libopenal1 libdbus-1-3 libsqlite3-0 fonts-dejavu-core libegl1 \
    "libegl-mesa0 | libegl-vendor" libgles2; do
    [[ ", $depends," == *", $needed "* || ", $depends," == *", $needed,"* ]] || fail "Depends lacks $needed"
done
[[ ", $recommends," == *", libgl1-mesa-dri,"* ]] || fail "Recommends lacks libgl1-mesa-dri"

for size in 16 22 24 32 48 64 128 256 512; do
    icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/storeys.png
    if [ ! -f "$icon" ]; then
        fail "no icon $icon"
        continue
    fi
    read -r -a header <<< "$(od -An -tu1 -w24 -N24 "$icon")"
    width=$(((header[16] << 24) | (header[17] << 16) | (header[18] << 8) | header[19]))
    height=$(((header[20] << 24) | (header[21] << 16) | (header[22] << 8) | header[23]))
    [ "${header[1]}${header[2]}${header[3]}" = "807871" ] || fail "$icon is not a PNG"
    [ "$width"x"$height" = "$size"x"$size" ] || fail "$icon is ${width}x$height"
done
for file in usr/share/man/man6/storeys.6.gz usr/share/doc/storeys/copyright usr/share/doc/storeys/changelog.gz \
    usr/share/storeys/scenes/Main.json; do
    [ -f "$root/$file" ] || fail "the package lacks /$file"
done
desktop-file-validate "$root/usr/share/applications/storeys.desktop" || fail "desktop-file-validate"
# The software centres' description: one metainfo file, valid, naming the menu entry.
metainfo=$(echo "$root"/usr/share/metainfo/*.metainfo.xml)
[ -f "$metainfo" ] || fail "no AppStream metainfo in /usr/share/metainfo"
[ -f "$metainfo" ] && { appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"; }
[ -f "$metainfo" ] && { grep -q '<launchable type="desktop-id">storeys.desktop</launchable>' "$metainfo" ||
    fail "the metainfo names no storeys.desktop"; }

# The unpacked program runs from a folder of its own, with no content folder named anywhere.
empty=$work/empty
mkdir -p "$empty"
hide=no
if unshare -rm sh -c 'mount --bind "$0" "$1"' "$empty" "$source" 2> /dev/null; then hide=yes; fi
echo "source tree hidden from the unpacked program: $hide"
unpacked() {
    if [ "$hide" = yes ]; then
        unshare -rm sh -c 'mount --bind "$0" "$1" && [ ! -e "$1/data" ] && shift && exec "$@"' \
            "$empty" "$source" "$@"
    else
        "$@"
    fi
}
cd "$work"
unset STOREYS_CONTENT_DIR

expected="storeys $(dpkg-deb -f "$deb" Version)"
# Built from the top of a git checkout, the program names its commit.
if top=$(git -C "$source" rev-parse --show-toplevel 2> /dev/null) && [ "$(realpath "$top")" = "$(realpath "$source")" ]; then
    expected+=" (commit $(git -C "$source" rev-parse --short=12 HEAD)"
fi
version=$(unpacked "$program" --version) || fail "--version"
[[ $version == "$expected"* ]] || fail "--version printed '$version', not '$expected...'"
echo "$version"

if output=$(unpacked "$program" validate-data 2>&1); then
    [[ $output == *"every file in $root/usr/share/storeys is valid"* ]] || fail "validate-data used another folder: $output"
else
    fail "validate-data on the installed data: $output"
fi

unset STOREYS_DATA_DIR
if output=$(XDG_DATA_HOME=$work/xdg SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null \
    unpacked "$program" --headless --seconds 2 --seed 1 2>&1); then
    [[ $output == *"Game State is : Gameplay"* ]] || fail "the headless run never reached Gameplay: $output"
    [ -f "$work/xdg/storeys/prefs.db" ] || fail "the headless run left no save in XDG_DATA_HOME/storeys"
else
    fail "the headless run: $output"
fi

status=0
output=$(STOREYS_CONTENT_DIR=$work/nowhere unpacked "$program" validate-data 2>&1) || status=$?
[ "$status" = 1 ] && [[ $output == *"$work/nowhere (given by STOREYS_CONTENT_DIR) does not exist"* ]] ||
    fail "a missing STOREYS_CONTENT_DIR gave status $status: $output"

status=0
lintian --fail-on error "$deb" > "$work/lintian.log" 2>&1 || status=$?
echo "lintian:"
sed 's/^/  /' "$work/lintian.log"
[ "$status" = 0 ] || fail "lintian reports errors"

[ "$failures" = 0 ] || exit 1
echo "package test: every check passed"
