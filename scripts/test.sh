#!/usr/bin/env bash
# Installs what is missing, builds everything (native core with its tests and benchmarks,
# the Windows program with its tests) and runs every test: native ones directly, Windows
# ones under Wine with a private prefix and a private Xvfb display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VORNA_BUILD:-$root/build}
jobs=${VORNA_JOBS:-2}

bash "$root/scripts/install-deps.sh"

cmake -S "$root" -B "$build/native" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build/native" -j "$jobs"
cmake -S "$root" -B "$build/win32" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" \
      -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build/win32" -j "$jobs"

status=0
python3 "$root/scripts/check-layers.py" "$root" || status=1  # no include up a layer of win32/
ctest --test-dir "$build/native" --output-on-failure -j "$jobs" || status=1
VORNA_BUILD="$build" bash "$root/scripts/fuzz.sh" 3 || status=1  # every fuzz target briefly, on its corpus

bash "$root/scripts/printer.sh"  # the PDF printer the printing tests print to
VORNA_TEST_FONTS=$(bash "$root/scripts/test-fonts.sh" "$build/test-fonts")  # for the font-width test
export VORNA_TEST_FONTS
. "$root/scripts/wine-env.sh"
session=$(mktemp -d "${TMPDIR:-/tmp}/vorna-wine.XXXXXX")
trap 'wine_session_stop; rm -rf "$session"' EXIT
wine_session_start "$session"
# One Windows test program at a time: they share one display, and a program that takes the
# foreground would take the keyboard focus from another one's dialogs.
ctest --test-dir "$build/win32" --output-on-failure || status=1
exit $status
