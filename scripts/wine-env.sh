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

# A fully booted, untouched prefix is kept between runs (VORNA_WINE_CACHE, by default under
# ~/.cache, one per Wine version): each session copies it into its own folder, so every run still
# starts from a pristine prefix without booting one. Without the cache (a fresh machine, CI) the
# prefix is booted here and then kept for the next runs.
wine_prefix_cache() {
  local version
  version=$(wine --version 2>/dev/null | tr -c 'A-Za-z0-9.\n-' '_' | head -n1)
  echo "${VORNA_WINE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vorna/wine-prefix-${version:-unknown}}"
}

wine_boot_prefix() {
  wineboot -i >/dev/null 2>&1
  # No window manager here: do not wait for one each time a window is hidden.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
  # A crash must end the program, not start an interactive debugger.
  wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /t REG_SZ /d "" /f >/dev/null 2>&1
  wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Auto /t REG_SZ /d 1 /f >/dev/null 2>&1
  wineserver -w
}

# Keeps a copy of the freshly booted prefix (wineserver has ended, the registry is on disk).
# The copy is made beside the cache and renamed into place, so a half-written or concurrently
# written cache is never used; a failure only means the next run boots again.
wine_keep_prefix() {
  local cache=$1 partial
  [ -f "$cache/.complete" ] && return 0
  mkdir -p "$(dirname "$cache")" 2>/dev/null || return 0
  partial=$(mktemp -d "$cache.partial.XXXXXX" 2>/dev/null) || return 0
  if cp -a "$WINEPREFIX/." "$partial/" 2>/dev/null && touch "$partial/.complete" &&
     { [ ! -e "$cache" ] || rm -rf "$cache"; } && mv -T "$partial" "$cache" 2>/dev/null; then
    return 0
  fi
  rm -rf "$partial"
}

wine_session_start() {
  local dir=$1 want_xvfb=${2:-1} cache
  mkdir -p "$dir"
  export WINEPREFIX="$dir/prefix" WINEARCH=win32 WINEDEBUG=-all
  # No Mono/Gecko install prompts and no desktop menu entries in the private prefix.
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  if [ "$want_xvfb" = 1 ]; then wine_start_xvfb; fi
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    cache=$(wine_prefix_cache)
    if [ -f "$cache/.complete" ] && rm -rf "$WINEPREFIX" && mkdir -p "$WINEPREFIX" &&
       cp -a "$cache/." "$WINEPREFIX/" 2>/dev/null; then
      rm -f "$WINEPREFIX/.complete"
    else
      rm -rf "$WINEPREFIX"
      wine_boot_prefix
      wine_keep_prefix "$cache"
    fi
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
