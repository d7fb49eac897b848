#!/usr/bin/env bash
# Times whole commands in the running program under Wine: builds the Windows program and
# build/win32/bench/whole_program_bench.exe, then runs it in a private Wine session (prefix and
# Xvfb display of their own, ended afterwards). The table goes to the terminal and to
# build/win32/bench/whole_program_bench.md. Arguments go to the benchmark, for example
#   scripts/bench-wine.sh --sizes=1 --no-memory
# (default: 1 MB and 16 MB, start-up against Wine's notepad, memory of a 16 MB open; the 16 MB
# part takes several minutes: each round trip of the text through the edit control is seconds).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VORNA_BUILD:-$root/build}
bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build/win32" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build/win32" -j2 --target whole_program_bench

. "$root/scripts/wine-env.sh"
session=$(mktemp -d "${TMPDIR:-/tmp}/vorna-bench.XXXXXX")
trap 'wine_session_stop; rm -rf "$session"' EXIT
wine_session_start "$session" 1
export VORNA_EXE="$build/win32/vorna.exe"
out="$build/win32/bench/whole_program_bench.md"
wine "$build/win32/bench/whole_program_bench.exe" "--out=Z:${out//\//\\}" "$@"
