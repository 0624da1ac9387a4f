#!/usr/bin/env bash
# Makes the program's own art from its vector sources:
#  - src/program/orvaplay.ico from art/icon/orvaplay.svg, each size Windows
#    asks for (list, taskbar, Start, Explorer's large views) rendered from
#    the SVG rather than scaled from one bitmap;
#  - installer/wizard.bmp, the installer's welcome and finish panel, from
#    installer/wizard.svg (NSIS takes a plain 24-bit bitmap).
# The results are committed, so a build needs no renderer; run this after
# changing either SVG.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
need=()
command -v rsvg-convert >/dev/null || need+=(librsvg2-bin)
command -v convert >/dev/null || need+=(imagemagick)
if [ ${#need[@]} -gt 0 ]; then
  sudo_cmd=""; [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get install -y -q --no-install-recommends "${need[@]}"
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

frames=()
for size in 16 20 24 32 40 48 64 256; do
  rsvg-convert -w "$size" -h "$size" -o "$work/$size.png" "$here/art/icon/orvaplay.svg"
  frames+=("$work/$size.png")
done
convert "${frames[@]}" "$here/src/program/orvaplay.ico"
echo "art: src/program/orvaplay.ico"

rsvg-convert -o "$work/wizard.png" "$here/installer/wizard.svg"
convert "$work/wizard.png" -background white -flatten -type TrueColor "BMP3:$here/installer/wizard.bmp"
echo "art: installer/wizard.bmp"
