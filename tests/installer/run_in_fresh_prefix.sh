#!/usr/bin/env bash
# Runs the installer test in a wine prefix of its own, made afresh for every
# run, on an X display of its own: the installer meets a machine that never
# had the program, nothing it writes (Program Files, HKLM, the Start menu)
# reaches the prefix the other tests share, and the windows it opens never
# take the focus from theirs. HOME is private too, since Wine links the
# user's Desktop and Documents to it. Stops only what it started.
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

xvfb_pid=""
stop() {
  wineserver -k 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null || true
}
trap stop EXIT

display_file="$work/xvfb.display"
rm -f "$display_file"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 100); do
  [ -s "$display_file" ] && break
  sleep 0.1
done
[ -s "$display_file" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$display_file")"

wineboot -i >/dev/null 2>&1 || true
wineserver -w
# Without a window manager every DestroyWindow of a top-level window stalls
# unless Wine manages no windows itself.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
wineserver -w
wineserver -p
wine "$test_exe" "$@"
