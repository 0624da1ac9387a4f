#!/usr/bin/env bash
# Renders the skin's art: every art/<path>.svg becomes skin/<path>.png at its
# own size and skin/<path>@2x.png at twice that size, then optimised. The PNGs
# are committed, so a build needs no renderer; run this after changing art/.
# Program icons: art/<path>.ico.txt lists the svg and sizes of an .ico (see
# below) -- optional.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
need=()
command -v rsvg-convert >/dev/null || need+=(librsvg2-bin)
command -v optipng >/dev/null || need+=(optipng)
if [ ${#need[@]} -gt 0 ]; then
  sudo_cmd=""; [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get install -y -q --no-install-recommends "${need[@]}"
fi
cd "$here/art"
filter="${1:-}"
find . -name '*.svg' | sort | while read -r svg; do
  rel="${svg#./}"; rel="${rel%.svg}"
  [ -n "$filter" ] && [[ "$rel" != $filter* ]] && continue
  out="$here/skin/$rel"
  mkdir -p "$(dirname "$out")"
  rsvg-convert -z 1 -o "$out.png" "$svg"
  rsvg-convert -z 2 -o "$out@2x.png" "$svg"
  optipng -quiet -o2 "$out.png" "$out@2x.png"
  echo "art: skin/$rel.png"
done
