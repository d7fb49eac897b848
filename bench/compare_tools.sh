#!/usr/bin/env bash
# Times system tools that do the work of Vorna's text tools beside Vorna's own benchmarks, in one
# run: `base64 -d`, `tr` (ROT13), python3's urllib.parse.unquote and `xmllint --format` on
# generated input of the same kind as bench/tools_bench.cpp uses (or on a file you give), then
# tools_bench from a build directory, with each tool's throughput as a ratio to memcpy.
#
#   bench/compare_tools.sh [-b BUILD_DIR] [-s SIZE_MB] [-f FILE] [-t MIN_TIME]
#
#   -b BUILD_DIR  native build directory; tools_bench is built there (-j2) and run. Without it
#                 only the system tools are timed.
#   -s SIZE_MB    size of the generated inputs (default 64).
#   -f FILE       time the system tools on FILE instead of generated input.
#   -t MIN_TIME   --benchmark_min_time for tools_bench (default 0.3).
set -euo pipefail

build_dir=""
size_mb=64
input_file=""
min_time=0.3
while getopts "b:s:f:t:" option; do
  case "$option" in
    b) build_dir="$OPTARG" ;;
    s) size_mb="$OPTARG" ;;
    f) input_file="$OPTARG" ;;
    t) min_time="$OPTARG" ;;
    *) sed -n '2,16p' "$0"; exit 2 ;;
  esac
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
have() { command -v "$1" >/dev/null 2>&1; }

# ---- inputs ----
if [[ -n "$input_file" ]]; then
  for kind in prose percent base64 xml; do cp "$input_file" "$work/$kind.txt"; done
elif have python3; then
  python3 - "$work" "$size_mb" <<'PY'
import base64, random, sys
out, size = sys.argv[1], int(float(sys.argv[2]) * (1 << 20))
words = ("the of and to in is that for it as was with be by on not he this are or his from at which "
         "but have an had they you were their one all we can her has there been if more when will "
         "would who so no window program document settings message reading between several "
         "important editor character following another number people because through without").split()
rnd = random.Random(7)

def prose(n, line=70):
    parts, length, col = [], 0, 0
    while length < n:
        w = rnd.choice(words)
        col += len(w) + 1
        sep = "\r\n" if col >= line - 4 + rnd.randrange(8) else " "
        if sep != " ":
            col = 0
        parts.append(w + sep)
        length += len(w) + len(sep)
    return "".join(parts)[:n]

text = prose(size)
open(f"{out}/prose.txt", "w", newline="").write(text)
escapes = ["%20", "%3A", "%2F", "%3D", "%26", "%2525", "%E9", "%"]
percent = "".join(w + (rnd.choice(escapes) if rnd.randrange(4) == 0 else " ") for w in text.split(" "))
open(f"{out}/percent.txt", "w", newline="", encoding="latin-1").write(percent[:size])
raw = rnd.randbytes(size // 4 * 3)
open(f"{out}/base64.txt", "wb").write(base64.encodebytes(raw)[: size // 77 * 77])  # whole lines
parts, length, ident = ['<?xml version="1.0"?><catalog>'], 0, 0
while length < size:
    s = f'<section id="s{ident}"><title>{rnd.choice(words)}</title>'
    ident += 1
    for k in range(2 + rnd.randrange(6)):
        s += (f'<item n="{k}"><name> {rnd.choice(words)} {rnd.choice(words)}</name>'
              f'<price currency="EUR">{rnd.randrange(1000)}</price><tags><tag>a</tag><tag>b</tag></tags>'
              '<empty/></item>')
        if rnd.randrange(10) == 0:
            s += "<!-- checked --><note>see <b>also</b></note>"
    s += "</section>\r\n  "
    parts.append(s)
    length += len(s)
parts.append("</catalog>\n")
open(f"{out}/xml.txt", "w", newline="").write("".join(parts))
PY
else
  echo "python3 is not installed: cannot generate inputs (give one with -f FILE)" >&2
  exit 1
fi

# ---- system tools ----
# Best wall time of three runs of a command reading FILE, writing to /dev/null.
best_seconds() {
  local file="$1"; shift
  local best="" start end took
  for _ in 1 2 3; do
    start=$(date +%s.%N)
    "$@" <"$file" >/dev/null 2>&1 || true
    end=$(date +%s.%N)
    took=$(echo "$end - $start" | bc -l)
    if [[ -z "$best" ]] || (( $(echo "$took < $best" | bc -l) )); then best="$took"; fi
  done
  echo "$best"
}

report_tool() {  # name, file, command...
  local name="$1" file="$2"; shift 2
  if ! have "$1"; then
    printf '  %-34s not installed, skipped\n' "$name"
    return
  fi
  local bytes seconds
  bytes=$(stat -c %s "$file")
  seconds=$(best_seconds "$file" "$@")
  printf '  %-34s %8.3f GB/s  (%s s for %s bytes)\n' "$name" "$(echo "$bytes / $seconds / 1000000000" | bc -l)" "$seconds" "$bytes"
}

have bc || { echo "bc is needed for the arithmetic" >&2; exit 1; }
echo "System tools (whole process, input from the page cache, best of 3):"
report_tool "base64 -d" "$work/base64.txt" base64 -d
report_tool "tr (ROT13)" "$work/prose.txt" tr 'A-Za-z' 'N-ZA-Mn-za-m'
if have python3; then
  report_tool "python3 urllib.parse.unquote" "$work/percent.txt" python3 -c \
    'import sys, urllib.parse; sys.stdout.write(urllib.parse.unquote(sys.stdin.read()))'
else
  printf '  %-34s not installed, skipped\n' "python3 urllib.parse.unquote"
fi
report_tool "xmllint --format" "$work/xml.txt" xmllint --format -

# ---- Vorna's tools ----
if [[ -z "$build_dir" ]]; then
  echo "No build directory given (-b): Vorna's benchmarks not run."
  exit 0
fi
cmake --build "$build_dir" -j2 --target tools_bench >/dev/null
"$build_dir/tools_bench" --benchmark_min_time="$min_time" --benchmark_format=json \
  --benchmark_out="$work/bench.json" --benchmark_out_format=json >/dev/null
echo "Vorna's tools (tools_bench, CPU time; ratio to BM_Memcpy of the same size and run):"
python3 - "$work/bench.json" <<'PY'
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
memcpy = {r["name"].split("/")[1]: r["bytes_per_second"] for r in runs if r["name"].startswith("BM_Memcpy/")}
for r in runs:
    name, size = r["name"].split("/")[:2]
    rate = r["bytes_per_second"]
    print(f"  {name:28s} {int(size) >> 20:3d} MB  {rate / 1e9:7.3f} GB/s  {rate / memcpy[size]:6.3f} x memcpy")
PY
