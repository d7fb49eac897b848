#!/usr/bin/env bash
# A real printer for the printing tests: CUPS with a PDF queue that Wine takes as its default
# printer. Each job becomes a PDF in ${HOME}/PDF, named after the job with its job id appended,
# which the tests read back with pdftotext. Safe to run again: it installs, starts and creates
# only what is missing. No service manager is needed: cupsd is started here when not running.
set -euo pipefail

queue=${VORNA_PRINT_QUEUE:-VornaPDF}
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"

have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
need=()
# libcups2:i386 is what Wine's 32-bit print spooler loads.
for p in cups printer-driver-cups-pdf poppler-utils libcups2:i386; do have_pkg "$p" || need+=("$p"); done
if [ ${#need[@]} -gt 0 ]; then
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $SUDO dpkg --add-architecture i386
    $SUDO apt-get update -qq
  fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get install -y -qq --no-install-recommends -o DPkg::Lock::Timeout=300 "${need[@]}" ||
    { $SUDO apt-get update -qq && $SUDO apt-get install -y -qq --no-install-recommends "${need[@]}"; }
fi

# cupsd puts itself in the background; wait until it answers.
if ! lpstat -r 2>/dev/null | grep -q 'is running'; then
  $SUDO mkdir -p /run/cups
  $SUDO cupsd
  for _ in $(seq 1 100); do
    lpstat -r 2>/dev/null | grep -q 'is running' && break
    sleep 0.1
  done
  lpstat -r | grep -q 'is running' || { echo "printer.sh: cupsd did not start" >&2; exit 1; }
fi

if ! lpstat -p "$queue" >/dev/null 2>&1; then
  # A warning that printer drivers are deprecated is expected here.
  $SUDO lpadmin -p "$queue" -v cups-pdf:/ -P "$ppd" -E 2>/dev/null
fi
if ! lpstat -d 2>/dev/null | grep -q ": $queue\$"; then
  $SUDO lpadmin -d "$queue"
fi
# A queue left stopped or rejecting by an earlier failure takes jobs again.
$SUDO cupsenable "$queue"
$SUDO cupsaccept "$queue"
mkdir -p "${HOME}/PDF"
