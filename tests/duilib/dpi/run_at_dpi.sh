#!/usr/bin/env bash
# Runs a test program with the wine prefix's display DPI (LogPixels) set to
# the first argument, then puts it back to 96. Wine reads LogPixels when a
# process starts, so the program sees that DPI from its first window on.
# The program finds the DPI asked for in ORVA_EXPECT_DPI. Register such a
# test with RUN_SERIAL (no other test may start while the prefix's DPI is
# changed), as tests/duilib/CMakeLists.txt does.
# Usage: run_at_dpi.sh DPI EMULATOR PROGRAM [ARGS...]
set -euo pipefail
dpi="$1"
emulator="$2"
shift 2
set_dpi() { wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1; }
trap 'set_dpi 96' EXIT
set_dpi "$dpi"
ORVA_EXPECT_DPI="$dpi" "$emulator" "$@"
