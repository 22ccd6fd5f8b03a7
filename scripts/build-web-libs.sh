#!/usr/bin/env bash
# Builds the libraries of the browser build (SDL2, SDL2_ttf, freetype, Recast/Detour, SQLite) from
# Debian's source packages with emscripten, into ROOT/<key>, and prints that prefix. The key is a
# digest of this script, the compiler and the exact source packages apt would fetch: while none of
# them changes, the prefix is reused as it is. nlohmann-json and stb are header-only and are copied
# from their installed Debian packages.
#
#   scripts/build-web-libs.sh ROOT [JOBS]
set -euo pipefail

root=${1:?usage: build-web-libs.sh ROOT [JOBS]}
jobs=${2:-8}
sources=(libsdl2 libsdl2-ttf freetype recastnavigation sqlite3)
say() { echo "build-web-libs: $*" >&2; }

export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
command -v emcc > /dev/null || { say "emcc not found; run scripts/install-deps.sh"; exit 1; }
mkdir -p "$root"
root=$(cd "$root" && pwd)
# Clones on one machine share ROOT: one builds while the others wait for its prefix.
exec 9> "$root/.lock"
flock 9

# What apt would fetch: each source package's .dsc with its digest.
if ! dscs=$(cd "$root" && apt-get source --print-uris -qq "${sources[@]}" 2>&1 | grep "\.dsc'\? " | sort); then
  say "apt has no source packages for ${sources[*]}; run scripts/install-deps.sh, which adds Debian's deb-src entry"
  exit 1
fi
if [ "$(wc -l <<< "$dscs")" -ne ${#sources[@]} ]; then
  say "apt lists these source packages:"; echo "$dscs" >&2
  say "expected one each of ${sources[*]}; run scripts/install-deps.sh"
  exit 1
fi
headers=$(dpkg-query -W -f '${Package} ${Version}\n' nlohmann-json3-dev libstb-dev)
key=$( { cat "$0"; emcc --version | head -1; echo "$dscs"; echo "$headers"; } | sha256sum | cut -c1-16)
prefix=$root/$key
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

say "building into $prefix (a few minutes, once)"
rm -rf "$prefix" "$root/src"
mkdir -p "$root/src" "$prefix/include" "$prefix/lib"
cd "$root/src"
apt-get source -qq "${sources[@]}" > "$root/src/apt-source.log" 2>&1 ||
  { cat "$root/src/apt-source.log" >&2; say "apt-get source failed"; exit 1; }
srcdir() { find "$root/src" -mindepth 1 -maxdepth 1 -type d -name "$1-[0-9]*" | head -1; }

configure() {  # configure NAME SOURCE [cmake options...]
  local name=$1 src=$2
  shift 2
  emcmake cmake -S "$src" -B "$root/src/build-$name" -Wno-dev -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" "$@" > "$root/src/$name.log" 2>&1 ||
    { tail -30 "$root/src/$name.log" >&2; say "configuring $name failed"; exit 1; }
}
install() {  # install NAME
  { cmake --build "$root/src/build-$1" -j "$jobs" && cmake --install "$root/src/build-$1"; } \
    >> "$root/src/$1.log" 2>&1 || { tail -30 "$root/src/$1.log" >&2; say "building $1 failed"; exit 1; }
}

build_sqlite() {
  # SQLite's one-file form is generated from its source tree (with tclsh).
  local sqlite
  sqlite=$(srcdir sqlite3)
  (cd "$sqlite" && ./configure --disable-tcl > "$root/src/sqlite.log" 2>&1 &&
    make -j "$jobs" sqlite3.c >> "$root/src/sqlite.log" 2>&1) ||
    { tail -30 "$root/src/sqlite.log" >&2; say "generating sqlite3.c failed"; exit 1; }
  emcc -Os -c "$sqlite/sqlite3.c" -o "$root/src/sqlite3.o" -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0
  emar rcs "$prefix/lib/libsqlite3.a" "$root/src/sqlite3.o"
  cp "$sqlite/sqlite3.h" "$sqlite/sqlite3ext.h" "$prefix/include/"
}

# SDL2's configuration checks run one after another for minutes: the other libraries build beside
# it; SDL2_ttf needs SDL2 and freetype.
(configure sdl2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF && install sdl2) &
sdl2=$!
(configure freetype "$(srcdir freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON && install freetype) &
freetype=$!
(configure recast "$(srcdir recastnavigation)" -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF \
  -DRECASTNAVIGATION_EXAMPLES=OFF && install recast) &
recast=$!
build_sqlite &
sqlite=$!
failed=0
for job in $sdl2 $freetype $recast $sqlite; do wait "$job" || failed=1; done
[ "$failed" = 0 ] || exit 1
configure sdl2_ttf "$(srcdir libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
install sdl2_ttf

cp -r /usr/include/nlohmann "$prefix/include/"
mkdir -p "$prefix/include/stb"
cp /usr/include/stb/stb_image_write.h "$prefix/include/stb/"

touch "$prefix/.complete"
# Older keys' prefixes and the sources are no longer needed.
find "$root" -mindepth 1 -maxdepth 1 ! -name "$key" ! -name .lock -exec rm -rf {} +
say "done"
echo "$prefix"
