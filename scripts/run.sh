#!/usr/bin/env bash
# Builds the player and starts it under Wine in the build tree's own prefix.
# With a display (DISPLAY set) it runs there until closed; without one it runs
# on a private Xvfb display for a few seconds and writes a screenshot to
# $BUILD_DIR/screenshot.png. Extra arguments go to OrvaPlay.exe.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export BUILD_DIR="${BUILD_DIR:-$here/build}"
"$here/scripts/configure.sh"

user_display="${DISPLAY:-}"
source "$here/scripts/wine-env.sh"
trap wine_env_stop EXIT
if [ -z "$user_display" ]; then
  wine_env_start_display
fi
wine_env_start_audio
wine_env_prepare_prefix

exe="$BUILD_DIR/bin/OrvaPlay.exe"
if [ -n "$user_display" ]; then
  export DISPLAY="$user_display"
  wine "$exe" "$@"
else
  wine "$exe" "$@" &
  player=$!
  sleep "${SCREENSHOT_DELAY:-6}"
  shot="$BUILD_DIR/screenshot.png"
  if command -v import >/dev/null; then
    import -window root "$shot"
  else
    xwd -root -silent | convert xwd:- "$shot"
  fi
  echo "run: screenshot written to $shot"
  kill "$player" 2>/dev/null || true
fi
