#!/usr/bin/env bash
# Remakes docs/screenshots/: runs every test named Screenshot* (each window
# and state, opened and driven as a user would) with ORVA_SCREENSHOT_DIR set,
# so that each writes its PNG there. Look at them before committing.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export BUILD_DIR="${BUILD_DIR:-$here/build}"
out="$here/docs/screenshots"
mkdir -p "$out"
export ORVA_SCREENSHOT_DIR="Z:$(echo "$out" | tr / '\\')"
# One at a time: shots read the screen, and a window of another test must not
# lie on top.
TEST_JOBS=1 bash "$here/scripts/test.sh" -R 'Screenshot' "$@"
echo "screenshots: $(ls "$out" | wc -l) files in $out"
