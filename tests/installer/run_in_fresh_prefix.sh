#!/usr/bin/env bash
# Runs the installer test in a wine prefix of its own, made afresh for every
# run: the installer meets a machine that never had the program, and nothing
# it writes (Program Files, HKLM, the Start menu) reaches the prefix the other
# tests share. HOME is private too, since Wine links the user's Desktop and
# Documents to it. Stops only the wine server of this prefix.
#   run_in_fresh_prefix.sh <work folder> <test exe> [gtest arguments]
set -euo pipefail
work="$1"; shift
test_exe="$1"; shift
export WINEPREFIX="$work/wineprefix"
export HOME="$work/home"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
export LC_ALL=C.UTF-8
rm -rf "$WINEPREFIX" "$HOME"
mkdir -p "$HOME"

trap 'wineserver -k 2>/dev/null || true' EXIT
wineboot -i >/dev/null 2>&1 || true
wineserver -w
# Without a window manager every DestroyWindow of a top-level window stalls
# unless Wine manages no windows itself.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
wineserver -w
wineserver -p
wine "$test_exe" "$@"
