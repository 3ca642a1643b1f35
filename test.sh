#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/setup.sh
bw_install_packages
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBW_SANITIZE=ON -DBW_TESTS=ON >/dev/null
cmake --build build/test
ctest --test-dir build/test --output-on-failure -j"$(nproc)" --timeout 300
if [ -x tools/fuzz.sh ]; then
  tools/fuzz.sh 60
fi
