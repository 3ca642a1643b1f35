#!/usr/bin/env bash
# Redraws the skin pictures into resources/skin/ (they are committed; the
# program's build does not run this).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${BW_BUILD_DIR:-$root/build/skinart}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBW_TESTS=OFF >/dev/null
cmake --build "$build" --target bw_skinart
QT_QPA_PLATFORM=offscreen "$build/src/skin/bw_skinart" "$root/resources/skin"
# The resource list, one entry per picture.
{
  echo '<!DOCTYPE RCC><RCC version="1.0">'
  echo '<qresource prefix="/skin">'
  for f in "$root"/resources/skin/*.png; do
    n="$(basename "$f")"
    echo "  <file alias=\"$n\">skin/$n</file>"
  done
  echo '</qresource>'
  echo '</RCC>'
} > "$root/resources/skin.qrc"
