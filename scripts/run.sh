#!/usr/bin/env bash
# Builds vorna.exe and starts it under Wine on a file (the first argument) or an empty text.
# Without a display it runs under a private Xvfb, saves a PNG screenshot of the screen to
# $VORNA_SCREENSHOT (default: build/screenshot.png) and closes the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VORNA_BUILD:-$root/build}
shot=${VORNA_SCREENSHOT:-$build/screenshot.png}

bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build/win32" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" \
      -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build/win32" --target vorna -j "${VORNA_JOBS:-2}"

. "$root/scripts/wine-env.sh"
args=()
if [ $# -gt 0 ]; then
  file=$(readlink -f "$1")
fi

if [ -n "${DISPLAY:-}" ]; then
  wine_session_start "$build/wine-run" 0
  [ -n "${file:-}" ] && args=("$(winepath -w "$file")")
  wine "$build/win32/vorna.exe" "${args[@]}"
  exit 0
fi

trap 'wine_session_stop' EXIT
wine_session_start "$build/wine-run" 1
[ -n "${file:-}" ] && args=("$(winepath -w "$file")")
wine "$build/win32/vorna.exe" "${args[@]}" &
pid=$!
# Wait for the main window to appear and settle, then take the picture.
for i in $(seq 1 300); do
  if xdotool search --name '^Vorna' >/dev/null 2>&1; then break; fi
  kill -0 $pid 2>/dev/null || { echo "vorna.exe ended before showing its window" >&2; exit 1; }
  sleep 0.1
done
xdotool search --name '^Vorna' >/dev/null 2>&1 || { echo "no Vorna window appeared" >&2; exit 1; }
sleep 1  # let the first paint finish (nothing to poll for a repaint)
mkdir -p "$(dirname "$shot")"
win=$(xdotool search --name "^Vorna" | head -n1)
import -window "$win" "$shot" 2>/dev/null || import -window root "$shot"
echo "Screenshot: $shot"
kill $pid 2>/dev/null || true
