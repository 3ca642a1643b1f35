#!/usr/bin/env bash
# Redraws the three file-type icons into resources/registry/ (they are
# committed; the program's build does not run this).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${BW_BUILD_DIR:-$root/build/skinart}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBW_TESTS=OFF >/dev/null
cmake --build "$build" --target bw_fileicons
QT_QPA_PLATFORM=offscreen "$build/src/skin/bw_fileicons" "$root/resources/registry"
