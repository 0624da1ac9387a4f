#!/usr/bin/env bash
# Installs everything a fresh Debian 12 machine needs to build OrvaPlay for
# Windows and to run it and its tests under Wine. Safe to run again.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
sudo_cmd=""
if [ "$(id -u)" -ne 0 ]; then sudo_cmd="sudo"; fi

packages=(
  cmake ninja-build ccache
  g++-mingw-w64-x86-64-posix mingw-w64-tools
  wine wine64
  xvfb xauth x11-apps imagemagick
  libboost1.81-dev googletest
  fonts-wqy-zenhei fonts-noto-cjk fontconfig
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  gstreamer1.0-plugins-ugly gstreamer1.0-libav
  pulseaudio
  nsis
  dpkg-dev ca-certificates
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -q
  $sudo_cmd apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The mingw compiler must use the POSIX thread model (std::thread, std::mutex).
for tool in gcc g++; do
  if update-alternatives --list "x86_64-w64-mingw32-$tool" >/dev/null 2>&1; then
    $sudo_cmd update-alternatives --set "x86_64-w64-mingw32-$tool" \
      "/usr/bin/x86_64-w64-mingw32-$tool-posix" >/dev/null || true
  fi
done

"$here/scripts/fetch-pugixml.sh"
echo "setup: done"
