#!/usr/bin/env bash
# Builds the project reader's fuzz target (libFuzzer, clang), writes its seed
# corpus with the tests' .vip builder and runs it for the given seconds.
# Exits non-zero when the target crashes or a check in it fails.
#   tools/fuzz.sh [seconds]      (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
out=build/fuzz
mkdir -p "$out/corpus" "$out/artifacts"

CXX=${FUZZ_CXX:-clang++}
read -r -a qt_cflags <<<"$(pkg-config --cflags Qt6Core)"
read -r -a qt_libs <<<"$(pkg-config --libs Qt6Core)"
common=(-std=c++20 -g -O1 -fPIC -Isrc -Itests "${qt_cflags[@]}")

# Rebuilds a binary when one of its sources (or this script) is newer.
build() {
  local target=$1
  shift
  local src stale=0
  [ -x "$target" ] || stale=1
  for src in "$@" src/analysis/vipscan.h src/analysis/reader.h tests/support/vipbuilder.h tests/support/readerseeds.h tests/support/plainvip.h "$0"; do
    [ "$src" -nt "$target" ] && stale=1
  done
  return $((1 - stale))
}

fuzzer=$out/reader_fuzz
if build "$fuzzer" fuzz/reader_fuzz.cpp src/analysis/vipscan.cpp; then
  echo "Building $fuzzer"
  "$CXX" "${common[@]}" -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    fuzz/reader_fuzz.cpp src/analysis/vipscan.cpp -o "$fuzzer" "${qt_libs[@]}"
fi
seeder=$out/make_seeds
if build "$seeder" fuzz/make_seeds.cpp tests/support/vipbuilder.cpp; then
  echo "Building $seeder"
  "$CXX" "${common[@]}" fuzz/make_seeds.cpp tests/support/vipbuilder.cpp -o "$seeder" "${qt_libs[@]}"
fi
rm -rf "$out/seeds"
"$seeder" "$out/seeds"

echo "Fuzzing the project reader for ${seconds}s"
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0} \
  "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -dict=fuzz/reader.dict \
  -artifact_prefix="$out/artifacts/" -print_final_stats=1 "$out/corpus" "$out/seeds"
