#!/usr/bin/env bash
# Installs what is missing, builds and starts Brindlewick.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/setup.sh
bw_install_packages
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBW_TESTS=OFF >/dev/null
cmake --build build/release --target brindlewick
exec build/release/src/app/brindlewick "$@"
