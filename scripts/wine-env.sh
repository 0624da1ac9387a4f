# Sourced by the scripts: a private wine prefix, Xvfb display and audio sink
# for one build tree. Everything started here is stopped by wine_env_stop,
# and nothing that was running before is touched.

: "${BUILD_DIR:?BUILD_DIR must be set}"
export WINEPREFIX="$BUILD_DIR/wineprefix"
export WINEDEBUG="${WINEDEBUG:--all,err+winediag}"
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
export LC_ALL=C.UTF-8
export TMPDIR="$BUILD_DIR/tmp"
mkdir -p "$TMPDIR"

_started_xvfb=""
_started_pulse=""
_started_keepalive=""
_started_wineserver=""

wine_env_start_display() {
  local fdfile="$BUILD_DIR/xvfb.display"
  rm -f "$fdfile"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fdfile" >"$BUILD_DIR/xvfb.log" 2>&1 &
  _started_xvfb=$!
  local i
  for i in $(seq 1 100); do
    [ -s "$fdfile" ] && break
    sleep 0.1
  done
  [ -s "$fdfile" ] || { echo "Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$(head -n1 "$fdfile")"
}

wine_env_start_audio() {
  command -v pulseaudio >/dev/null || return 0
  local dir="$BUILD_DIR/pulse"
  mkdir -p "$dir"
  rm -f "$dir/native"
  cat >"$dir/default.pa" <<PA
load-module module-null-sink sink_name=orva_null
set-default-sink orva_null
load-module module-native-protocol-unix auth-anonymous=1 socket=$dir/native
PA
  HOME="$dir" XDG_RUNTIME_DIR="$dir" pulseaudio -n --daemonize=no --exit-idle-time=-1 \
    --disallow-exit -F "$dir/default.pa" >"$dir/pulse.log" 2>&1 &
  _started_pulse=$!
  local i
  for i in $(seq 1 50); do
    [ -S "$dir/native" ] && break
    sleep 0.1
  done
  export PULSE_SERVER="unix:$dir/native"
}

# The faces the skin and the system ask for ("Microsoft YaHei", "Segoe UI",
# the dialog faces) are replaced by one Chinese-capable face. Noto Sans CJK SC
# is the one: it is closest to the Windows UI face in shape and metrics and,
# having no size table that turns smoothing off, Wine draws it smoothed and
# complete at every size (WenQuanYi Zen Hei asks for unsmoothed 9-16 px text,
# which loses strokes at 96 DPI). A prefix is mapped once per choice of face.
wine_env_map_fonts() {
  local face="Noto Sans CJK SC" file="NotoSansCJK-Regular.ttc"
  if ! fc-list 2>/dev/null | grep -q "Noto Sans CJK SC"; then
    face="WenQuanYi Zen Hei"; file="wqy-zenhei.ttc"
  fi
  local stamp="$WINEPREFIX/.orva-fonts"
  [ "$(cat "$stamp" 2>/dev/null)" = "$face" ] && return 0
  local f
  for f in "Microsoft YaHei" "微软雅黑" "SimSun" "宋体" "SimHei" "黑体" \
           "NSimSun" "Segoe UI" "Tahoma" "MS Shell Dlg" "MS Shell Dlg 2"; do
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$f" /d "$face" /f >/dev/null 2>&1
  done
  for f in "DejaVu Sans" "Tahoma"; do
    wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
      /v "$f" /t REG_MULTI_SZ /d "$file,$face" /f >/dev/null 2>&1
  done
  echo "$face" >"$stamp"
}

wine_env_prepare_prefix() {
  if [ ! -f "$WINEPREFIX/.orva-ready" ]; then
    rm -rf "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1 || true
    wineserver -w
    # Without a window manager every DestroyWindow of a top-level window
    # stalls unless Wine manages no windows itself.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    wineserver -w
    touch "$WINEPREFIX/.orva-ready"
  fi
  # A run that was killed leaves its wineserver behind, bound to a display
  # that is gone: end it before starting this run's own.
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  wineserver -p
  _started_wineserver=1
  wine cmd /c exit >/dev/null 2>&1 || true
  wine_env_map_fonts
}

wine_env_start_keepalive() {
  local exe="$BUILD_DIR/bin/orva_keepalive.exe"
  [ -f "$exe" ] || return 0
  wine "$exe" >/dev/null 2>&1 &
  _started_keepalive=$!
}

wine_env_stop() {
  set +e
  [ -n "$_started_keepalive" ] && kill "$_started_keepalive" 2>/dev/null
  [ -n "$_started_wineserver" ] && wineserver -k 2>/dev/null
  [ -n "$_started_pulse" ] && kill "$_started_pulse" 2>/dev/null
  [ -n "$_started_xvfb" ] && kill "$_started_xvfb" 2>/dev/null
  wait 2>/dev/null
  return 0
}
