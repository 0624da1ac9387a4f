#!/usr/bin/env bash
# Builds and runs the library benchmark under Wine in the build tree's private
# prefix. The test folder trees are kept in the prefix's temp folder between
# runs. Usage: BUILD_DIR=... bench/run.sh [entries]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export BUILD_DIR="${BUILD_DIR:-$here/build}"
"$here/scripts/configure.sh" >/dev/null
source "$here/scripts/wine-env.sh"
trap wine_env_stop EXIT
wine_env_prepare_prefix
cd "$BUILD_DIR/bin"
wine ./library_bench.exe "$@"
