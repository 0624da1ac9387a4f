#!/usr/bin/env bash
# Remakes docs/screenshots/: runs every test named Screenshot* (each window
# and state, opened and driven as a user would) with ORVA_SCREENSHOT_DIR set,
# so that each writes its PNG there, at 96 DPI and then again at 144 DPI
# (names ending in "_144dpi"). Look at them before committing.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export BUILD_DIR="${BUILD_DIR:-$here/build}"
out="$here/docs/screenshots"
mkdir -p "$out"
export ORVA_SCREENSHOT_DIR="Z:$(echo "$out" | tr / '\\')"
# One at a time: shots read the screen, and a window of another test must not
# lie on top.
TEST_JOBS=1 bash "$here/scripts/test.sh" -R 'Screenshot' "$@"
# The tests that set their own DPI have made both of theirs already. At
# 144 DPI a test's pixel checks written for 96 may not hold: its shot is
# still written, and a failure here is reported, not fatal.
ORVA_DPI=144 ORVA_SCREENSHOT_SUFFIX=_144dpi TEST_JOBS=1 \
  bash "$here/scripts/test.sh" -R 'Screenshot' -E 'DpiLayoutAt|MenuAt144Dpi|144Dpi' "$@" ||
  echo "screenshots: some checks failed at 144 DPI (the shots are written)" >&2
echo "screenshots: $(ls "$out" | wc -l) files in $out"
