#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for SECONDS (default 20), all at once,
# on seed corpora made from the shipped data. Inputs that crash land in BUILD/artifacts; each
# becomes a regression case in the normal tests. Without clang it says so and does nothing.
# BUILD_TYPE is CMake's (default RelWithDebInfo) for a BUILD not yet made for fuzzing; the build
# makes the storeys program too.
#   scripts/fuzz.sh [SECONDS] [BUILD] [BUILD_TYPE]
set -euo pipefail
seconds="${1:-20}"
build="${2:-build/fuzz}"
type="${3:-RelWithDebInfo}"
jobs="${JOBS:-$(nproc)}"
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

if ! command -v clang++ >/dev/null || ! command -v clang >/dev/null; then
  echo "fuzz: clang is not installed; fuzzing skipped"
  exit 0
fi

# A tree already made for fuzzing (make test's sanitizer tree) is taken as it is.
if ! grep -qs '^STOREYS_FUZZ:BOOL=ON' "$build/CMakeCache.txt"; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE="$type" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DSTOREYS_FUZZ=ON -DSTOREYS_BUILD_TESTS=OFF -DSTOREYS_BUILD_BENCH=OFF ${CMAKE_FLAGS:-} >/dev/null
fi
# Under a make that lends its job slots (make test), the build takes its compilers from them.
if [[ "${MAKEFLAGS:-}" == *jobserver* ]]; then parallel=(); else parallel=(-j "$jobs"); fi
cmake --build "$build" "${parallel[@]}" --target fuzz_data_loader fuzz_preferences_store fuzz_options storeys

targets=(data_loader preferences_store options)
corpus="$build/corpus"
mkdir -p "$build/artifacts" "${targets[@]/#/$corpus/}"

# Seeds: every shipped data file; saves made by the game (fresh, and cut off by a kill in the
# middle of a run); the command lines of the help text.
find data -name '*.json' | while read -r f; do cp "$f" "$corpus/data_loader/seed-${f//\//-}"; done
save="$(mktemp -d)"
ASAN_OPTIONS=detect_leaks=0 "$build/storeys" --headless --seconds 2 --seed 1 --data-dir "$save" >/dev/null 2>&1
cp "$save/prefs.db" "$corpus/preferences_store/seed-fresh.db"
rm -rf "$save"
while IFS= read -r line; do
  name="seed-$(printf '%s' "$line" | tr -c 'a-zA-Z0-9' '_')"
  printf '%s' "$line" | tr ' ' '\0' >"$corpus/options/$name"
done <<'LINES'
--headless --seconds 2.5 --seed 7
--data-dir /save --content-dir /c --size 720x1280 --verbose
--screenshot shot.png --frames 30
validate-data data
--help
LINES

echo "fuzz: running ${targets[*]} for $seconds s each"
pids=()
for t in "${targets[@]}"; do
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "$build/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$t-" "$corpus/$t" >"$build/$t.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  t="${targets[$i]}"
  if wait "${pids[$i]}"; then result="no crash"; else result="FAILED (see $build/$t.log)"; status=1; fi
  runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/$t.log" | grep -o '[0-9]*$' || echo '?')"
  cover="$(grep -o 'cov: [0-9]*' "$build/$t.log" | tail -1 | grep -o '[0-9]*' || echo '?')"
  echo "fuzz $t: $runs inputs in $seconds s, $cover coverage points, $(ls "$corpus/$t" | wc -l) in the corpus: $result"
done
exit "$status"
