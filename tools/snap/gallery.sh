#!/usr/bin/env bash
# Renders every gallery in light/dark, standard/playful and young/junior/teen.
#   tools/snap/gallery.sh [out-dir] [build-dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out="${1:-${TMPDIR:-/tmp}/keypip-gallery}"
snap="${2:-$root/build}/tools/snap/snap"
mkdir -p "$out"
for widget in kit dialog sheet snackbar decor shell; do
  size=1280x800
  [ "$widget" = kit ] && size=1440x900
  for mode in light dark; do
    for style in standard playful; do
      for band in young junior teen; do
        "$snap" --widget "$widget" --mode "$mode" --style "$style" --band "$band" --size "$size" \
          --out "$out/${widget}_${mode}_${style}_${band}.png" >/dev/null &
      done
    done
    wait
  done
done
echo "$out"
