#!/usr/bin/env bash
# Brings pugixml 1.13's source from Debian's source package, checked against a
# pinned sha256, into third_party/pugixml (not committed). The machine's own
# apt state is left alone: the source list, package lists and cache are private.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dest="$here/third_party/pugixml"
pin="5c5ad5d7caeb791420408042a7d88c2c6180781bf218feca259fd9d840a888e1"
tarball="pugixml_1.13.orig.tar.gz"

if [ -f "$dest/src/pugixml.cpp" ] && [ -f "$dest/.sha256" ] && [ "$(cat "$dest/.sha256")" = "$pin" ]; then
  exit 0
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/sources.list.d" "$work/lists/partial" "$work/cache/archives/partial"

# Source entries mirror the machine's own binary entries.
found=0
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  sed -e 's/^Types:.*/Types: deb-src/' "$f" >"$work/sources.list.d/$(basename "$f")"
  found=1
done
if [ -f /etc/apt/sources.list ]; then
  grep -E '^deb ' /etc/apt/sources.list | sed -e 's/^deb /deb-src /' >"$work/sources.list.d/main.list" || true
  [ -s "$work/sources.list.d/main.list" ] && found=1
fi
[ "$found" = 1 ] || { echo "fetch-pugixml: no apt sources found" >&2; exit 1; }

apt_opts=(
  -o Dir::Etc::SourceList=/dev/null
  -o Dir::Etc::SourceParts="$work/sources.list.d"
  -o Dir::State::Lists="$work/lists"
  -o Dir::Cache="$work/cache"
  -o Dir::Cache::pkgcache=
  -o Dir::Cache::srcpkgcache=
  -o APT::Sandbox::User=root
)
cache="${XDG_CACHE_HOME:-$HOME/.cache}/orvaplay"
mkdir -p "$cache"
if [ -f "$cache/$tarball" ] && [ "$(sha256sum "$cache/$tarball" | cut -d' ' -f1)" = "$pin" ]; then
  cp "$cache/$tarball" "$work/$tarball"
else
  apt-get "${apt_opts[@]}" update -q >/dev/null
  (cd "$work" && apt-get "${apt_opts[@]}" source --download-only -q pugixml >/dev/null)
fi

actual="$(sha256sum "$work/$tarball" | cut -d' ' -f1)"
if [ "$actual" != "$pin" ]; then
  echo "fetch-pugixml: checksum mismatch ($actual)" >&2
  exit 1
fi
cp "$work/$tarball" "$cache/$tarball"
rm -rf "$dest"
mkdir -p "$dest"
tar -xzf "$work/$tarball" -C "$dest" --strip-components=1
echo "$pin" >"$dest/.sha256"
echo "fetch-pugixml: pugixml 1.13 in $dest"
