#!/usr/bin/env bash
# Builds everything and runs every test under Wine, in a private Xvfb display,
# wine prefix and audio sink. Extra arguments go to ctest (e.g. -R Link).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export BUILD_DIR="${BUILD_DIR:-$here/build}"
"$here/scripts/configure.sh"

source "$here/scripts/wine-env.sh"
trap wine_env_stop EXIT
wine_env_start_display
wine_env_start_audio
wine_env_prepare_prefix
wine_env_start_keepalive

cd "$BUILD_DIR"
# A case that fails is run once more before it counts as failed: Wine under
# a full parallel load now and then loses a window's focus or a process
# start, and a case that fails twice is a real failure. Each retry shows in
# the output.
ctest --output-on-failure --repeat until-pass:2 -j "${TEST_JOBS:-$(( $(nproc) > 8 ? 8 : $(nproc) ))}" "$@"
