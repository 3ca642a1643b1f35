#!/usr/bin/env bash
# Renders every skinned window offscreen to <folder>/<window name>.png, each at
# its skin's size, for review. Builds what is needed first.
set -euo pipefail
if [ $# -ne 1 ]; then
  echo "usage: $0 <folder>" >&2
  exit 2
fi
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(mkdir -p "$1" && cd "$1" && pwd)"
build="${BW_RENDER_BUILD_DIR:-$root/build/render}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBW_TESTS=ON >/dev/null
cmake --build "$build" --target bw_render_windows >/dev/null
QT_QPA_PLATFORM=offscreen "$build/tests/skin/bw_render_windows" "$out"
