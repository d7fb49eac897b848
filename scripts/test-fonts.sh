#!/usr/bin/env bash
# Unpacks Wine's own fonts (Tahoma, System, Fixedsys, MS Sans Serif, Courier) and the metric
# equivalents of Arial and Courier New from their Debian packages into a private folder, without
# installing them, and prints that folder's font directories as Windows paths separated by ';'
# (the form VORNA_TEST_FONTS takes). Only the font-width test loads them, for its own process, so
# every other test keeps the fonts a bare Wine has. Safe to run again: an unpacked folder is reused.
set -euo pipefail
dir=${1:?usage: test-fonts.sh FOLDER}
if [ ! -f "$dir/.unpacked" ]; then
  rm -rf "$dir" && mkdir -p "$dir/deb"
  (cd "$dir/deb" && apt-get download -qq fonts-wine fonts-liberation >/dev/null 2>&1) ||
    { apt-get update -qq >/dev/null && (cd "$dir/deb" && apt-get download -qq fonts-wine fonts-liberation >/dev/null); }
  for deb in "$dir"/deb/*.deb; do dpkg-deb -x "$deb" "$dir/files"; done
  touch "$dir/.unpacked"
fi
winpath() { echo "Z:$(echo "$1" | tr / '\\')"; }
echo "$(winpath "$dir/files/usr/share/wine/fonts");$(winpath "$dir/files/usr/share/fonts/truetype/liberation")"
