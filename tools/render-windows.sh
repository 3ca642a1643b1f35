#!/usr/bin/env bash
# Renders the program's windows offscreen to <folder>/<window>-<state>.png for
# review. The main window is rendered by running the real program on a small
# library of projects that the renderer builds (at rest, the open dialog over
# it, during an analysis, after it with the full-path popup, after a cancel, a
# message box over it, after a dropped folder, after the listings export, the
# drive chooser over it); the satellite windows in their states over their
# models. Builds what is needed first.
#
# Adding a window: a scene function in tests/mainwindow/render_form1.cpp
# (kScenes: the real program, driven through its controls) or a block in
# tests/skin/render_windows.cpp (a window over a model set by hand).
set -euo pipefail
if [ $# -ne 1 ]; then
  echo "usage: $0 <folder>" >&2
  exit 2
fi
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(mkdir -p "$1" && cd "$1" && pwd)"
build="${BW_RENDER_BUILD_DIR:-$root/build/render}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBW_TESTS=ON >/dev/null
cmake --build "$build" --target bw_render_windows bw_render_form1 >/dev/null
export QT_QPA_PLATFORM=offscreen
"$build/tests/mainwindow/bw_render_form1" "$out"
"$build/tests/skin/bw_render_windows" "$out"
