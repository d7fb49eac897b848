# Sourced by the run and test scripts: a private Wine prefix and a private Xvfb display.
# wine_session_start DIR [with_display]  -> exports WINEPREFIX, WINEARCH, WINEDEBUG, DISPLAY
# wine_session_stop                      -> ends wineserver and the Xvfb started here

VORNA_XVFB_PID=""

wine_start_xvfb() {
  local fdfile
  fdfile=$(mktemp)
  # -displayfd lets Xvfb pick a free display number itself and tell us which.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fdfile" >/dev/null 2>&1 &
  VORNA_XVFB_PID=$!
  local i
  for i in $(seq 1 200); do
    if [ -s "$fdfile" ]; then break; fi
    kill -0 "$VORNA_XVFB_PID" 2>/dev/null || { echo "Xvfb did not start" >&2; return 1; }
    sleep 0.05
  done
  [ -s "$fdfile" ] || { echo "Xvfb gave no display number" >&2; return 1; }
  export DISPLAY=":$(head -n1 "$fdfile" | tr -d '[:space:]')"
  rm -f "$fdfile"
}

wine_session_start() {
  local dir=$1 want_xvfb=${2:-1}
  mkdir -p "$dir"
  export WINEPREFIX="$dir/prefix" WINEARCH=win32 WINEDEBUG=-all
  # No Mono/Gecko install prompts and no desktop menu entries in the private prefix.
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  if [ "$want_xvfb" = 1 ]; then wine_start_xvfb; fi
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot -i >/dev/null 2>&1
    # No window manager here: do not wait for one each time a window is hidden.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
    # A crash must end the program, not start an interactive debugger.
    wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /t REG_SZ /d "" /f >/dev/null 2>&1
    wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Auto /t REG_SZ /d 1 /f >/dev/null 2>&1
    wineserver -w
  fi
}

wine_session_stop() {
  wineserver -k >/dev/null 2>&1 || true
  if [ -n "$VORNA_XVFB_PID" ]; then
    kill "$VORNA_XVFB_PID" 2>/dev/null || true
    wait "$VORNA_XVFB_PID" 2>/dev/null || true
    VORNA_XVFB_PID=""
  fi
}
