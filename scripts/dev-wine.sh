#!/usr/bin/env bash
# For developers: runs a command inside a Wine session (prefix and Xvfb display) kept in
# $VORNA_DEV_WINE (default /tmp/vorna-dev-wine-$USER) between calls, so single test programs can
# be run again quickly. Example:
#   scripts/dev-wine.sh wine build/win32/tests/shell_test/win_shell_test.exe --gtest_filter=Shell.*
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${VORNA_DEV_WINE:-/tmp/vorna-dev-wine-$(id -un)}
. "$root/scripts/wine-env.sh"
if [ -f "$dir/display" ] && kill -0 "$(cat "$dir/xpid")" 2>/dev/null; then
  export DISPLAY=$(cat "$dir/display")
  wine_session_start "$dir" 0
else
  mkdir -p "$dir"
  wine_session_start "$dir" 1
  echo "$DISPLAY" > "$dir/display"
  echo "$VORNA_XVFB_PID" > "$dir/xpid"
  disown -a
fi
export VORNA_EXE=${VORNA_EXE:-${VORNA_BUILD:-$root/build}/win32/vorna.exe}
"$@"
