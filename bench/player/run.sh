#!/usr/bin/env bash
# The playback benchmark: makes the clips (once, into the build tree: they are
# large and never committed), then plays each in the engine's window, in mpv
# on the same display, and decodes it with `ffmpeg -benchmark`, in one run.
# Usage: BUILD_DIR=<build> bench/player/run.sh [clip-name-pattern] [seconds]
#        BEFORE_DIR=<folder with an older OrvaPlayer.dll and player_bench.exe>
#        adds that engine's figures to the same run.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
export BUILD_DIR="${BUILD_DIR:-$here/build}"
pattern="${1:-*}"
seconds="${2:-20}"

# The bench's own tools: mpv as the reference player.
if ! command -v mpv >/dev/null; then
  for attempt in 1 2 3 4 5; do
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q mpv >/dev/null && break
    sleep 10  # apt may be locked by another install
  done
fi

"$here/scripts/configure.sh" >/dev/null
media="$BUILD_DIR/bench-media"
"$here/scripts/make-test-media.sh" --bench "$media" "$seconds"

source "$here/scripts/wine-env.sh"
trap wine_env_stop EXIT
wine_env_start_display
wine_env_start_audio
wine_env_prepare_prefix

rate_of() { case "$1" in *p60*) echo 60 ;; *) echo 30 ;; esac; }
for clip in "$media"/$pattern; do
  name="$(basename "$clip")"
  rate="$(rate_of "$name")"
  echo "== $name ($rate fps, $seconds s)"
  (cd "$BUILD_DIR/bin" && wine ./player_bench.exe "Z:${clip//\//\\}" "$rate" "$seconds" 2>/dev/null) || true
  if [ -n "${BEFORE_DIR:-}" ]; then
    (cd "$BEFORE_DIR" && wine ./player_bench.exe "Z:${clip//\//\\}" "$rate" "$seconds" 2>/dev/null | sed 's/^engine /before /') || true
  fi
  # mpv: same display and sound device; CPU and wall time from the kernel.
  stats="$(mktemp)"
  /usr/bin/time -f "%U %S %e" -o "$stats" \
    mpv --no-config --really-quiet --vo=x11 --ao=pulse --geometry=1280x720+0+0 --no-border "$clip" \
    >/dev/null 2>&1 || true
  read -r user system wall <"$stats"
  rm -f "$stats"
  printf 'mpv     cpu %6.1f s  play %6.1f s of %4.1f s\n' "$(echo "$user + $system" | bc)" "$wall" "$seconds"
  ffmpeg -hide_banner -nostdin -benchmark -i "$clip" -f null - 2>&1 | awk '/^bench: utime/ {
    split($2, u, "="); split($3, s, "="); split($4, r, "=");
    printf "ffmpeg  cpu %6.1f s  decode %6.1f s\n", u[2] + s[2], r[2] }'
done
