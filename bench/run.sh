#!/usr/bin/env bash
# Builds a benchmark (Release, in build/bench) and runs it once.
#   bench/run.sh reader     the project reader on a 50 MB synthetic project
set -euo pipefail
cd "$(dirname "$0")/.."

case "${1:-}" in
  reader) target=bench_reader ;;
  *)
    echo "usage: bench/run.sh reader" >&2
    exit 2
    ;;
esac

cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DBW_TESTS=OFF -DBW_BENCH=ON -DBW_SANITIZE=OFF >/dev/null
cmake --build build/bench --target "$target" >/dev/null
"build/bench/bench/$target"
