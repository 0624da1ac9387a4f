#!/usr/bin/env bash
# Builds and runs the benchmarks under Wine in the build tree's private
# prefix and a private Xvfb display (the window benchmarks open real
# windows). The library's folder trees are kept in the prefix's temp folder
# between runs.
# Usage: BUILD_DIR=... bench/run.sh [name [args]]   name: library, duilib_paint, ...
#        without a name every *_bench.exe runs.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export BUILD_DIR="${BUILD_DIR:-$here/build}"
"$here/scripts/configure.sh" >/dev/null
source "$here/scripts/wine-env.sh"
trap wine_env_stop EXIT
wine_env_start_display
wine_env_start_audio  # the media engine stalls without an audio device
wine_env_prepare_prefix
cd "$BUILD_DIR/bin"
if [ $# -gt 0 ]; then
  name="$1"; shift
  wine "./${name}_bench.exe" "$@"
else
  for exe in ./*_bench.exe; do
    echo "== ${exe#./}"
    wine "$exe"
  done
fi
