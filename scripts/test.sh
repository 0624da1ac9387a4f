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
# ORVA_DPI runs every program at that display DPI (the prefix's LogPixels,
# read when a process starts); it is put back to 96 afterwards.
if [ -n "${ORVA_DPI:-}" ]; then
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$ORVA_DPI" /f >/dev/null 2>&1
  trap "wine reg add 'HKCU\\Control Panel\\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1; wine_env_stop" EXIT
fi

source "$here/scripts/retry_policy.sh"

cd "$BUILD_DIR"
jobs="${TEST_JOBS:-$(( $(nproc) > 8 ? 8 : $(nproc) ))}"
status=0
ctest --output-on-failure -j "$jobs" "$@" || status=$?
[ "$status" -eq 0 ] && exit 0

# Only the cases retry_policy.sh names (Wine's own focus and start losses)
# run once more, each with its reason in the log; any other failure ends
# the run here, failed.
failed_log="$BUILD_DIR/Testing/Temporary/LastTestsFailed.log"
[ -s "$failed_log" ] || exit "$status"
plan_retries "$failed_log" || exit "$status"
ctest --output-on-failure --rerun-failed -j "$jobs"
