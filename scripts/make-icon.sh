#!/usr/bin/env bash
# Makes the program icon src/program/orvaplay.ico from art/icon/orvaplay.svg:
# each size Windows asks for (list, taskbar, Start, Explorer's large views) is
# rendered from the vector source, not scaled from one bitmap. The .ico is
# committed, so a build needs no renderer; run this after changing the SVG.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
svg="$here/art/icon/orvaplay.svg"
ico="$here/src/program/orvaplay.ico"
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
  rsvg-convert -w "$size" -h "$size" -o "$work/$size.png" "$svg"
  frames+=("$work/$size.png")
done
convert "${frames[@]}" "$ico"
echo "icon: ${ico#"$here"/}"
