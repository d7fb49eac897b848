#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang and runs each for a given time, one after the
# other: scripts/fuzz.sh [SECONDS_PER_TARGET] (default 60).
#   VORNA_FUZZ_RUNS=N      stop a target after N executions instead (SECONDS then caps the time)
#   VORNA_FUZZ_TARGETS="a b"  only these targets (names without "fuzz_")
#   VORNA_FUZZ_ARGS="..."  more libFuzzer options
# Seeds come from fuzz/corpus/<target>; what a run learns goes to build/fuzz/corpus/<target> and
# inputs that break a target to build/fuzz/findings/<target>/. Logs are in build/fuzz/logs/.
# Exits 1 when a target crashed or a check failed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VORNA_BUILD:-$root/build}/fuzz
seconds=${1:-60}

have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
need=()
for p in clang-14 libclang-rt-14-dev cmake; do have_pkg "$p" || need+=("$p"); done
if [ ${#need[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

cmake -S "$root/fuzz" -B "$build" -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build "$build" -j "${VORNA_JOBS:-2}" >/dev/null

targets=${VORNA_FUZZ_TARGETS:-$(cd "$build" && ls fuzz_* | sed 's/^fuzz_//' | sort)}
mkdir -p "$build/logs"
status=0
printf '%-14s %12s %8s %7s %7s %7s  %s\n' target execs seconds cov ft corpus result
for t in $targets; do
  corpus="$build/corpus/$t" findings="$build/findings/$t"
  mkdir -p "$corpus" "$findings"
  seeds=()
  [ -d "$root/fuzz/corpus/$t" ] && seeds=("$root/fuzz/corpus/$t")
  log="$build/logs/$t.log"
  args=(-max_total_time="$seconds" -artifact_prefix="$findings/" -print_final_stats=1)
  [ -n "${VORNA_FUZZ_RUNS:-}" ] && args+=(-runs="$VORNA_FUZZ_RUNS")
  [ -f "$root/fuzz/$t.dict" ] && args+=(-dict="$root/fuzz/$t.dict")
  # Inputs long enough for what each target cuts at (a 1020-character piece, a 512-character
  # line), short elsewhere: the references are simple and slow on long texts.
  case $t in
    line_tools) args+=(-max_len=1100) ;;
    base64_text|settings_load) args+=(-max_len=1200) ;;
    *) args+=(-max_len=512) ;;
  esac
  start=$(date +%s)
  result=ok
  # shellcheck disable=SC2086
  "$build/fuzz_$t" "${args[@]}" ${VORNA_FUZZ_ARGS:-} "$corpus" "${seeds[@]}" >"$log" 2>&1 || result=FAILED
  elapsed=$(( $(date +%s) - start ))
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  last=$(grep -E '^#[0-9]+' "$log" | tail -1 || true)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  units=$(sed -n 's/.* corp: \([0-9]*\).*/\1/p' <<<"$last")
  printf '%-14s %12s %8s %7s %7s %7s  %s\n' "$t" "${execs:-?}" "$elapsed" "${cov:-?}" "${ft:-?}" \
    "${units:-?}" "$result"
  if [ "$result" != ok ]; then
    status=1
    grep -E 'ERROR|fuzz check failed|runtime error|SUMMARY|Test unit written' "$log" | head -5 || true
  fi
done
exit $status
