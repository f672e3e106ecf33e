#!/usr/bin/env bash
# Runs the save benchmark and Mono's BinaryFormatter on the same large record, and prints the
# ratios the save format is held to: our write at least 20 times faster than Mono's, our read at
# least 10 times faster, and a save (serialise and write the file) within 3 times of one fwrite
# of the same bytes.
#   bench/save_files/run.sh [BUILD_DIR]   (a Release build with the benchmarks and tests/interop)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/release}
bench="$build/bench/save_files/bench_save_files"
harness="$build/tests/interop/Tillwork.exe"
for f in "$bench" "$harness"; do
  [ -e "$f" ] || { echo "missing $f: build bench_save_files and tw_interop_harness in $build" >&2; exit 1; }
done

ours=$("$bench" --benchmark_filter='^BM_(Serialize|SaveToFile|FwriteSameBytes|SaveSystemSaveFile|WriteAndSyncSameBytes|Deserialize)$' --benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
  awk -F, '/_median"/ { gsub(/"/, "", $1); sub(/_median$/, "", $1); print $1, $3 }')
mono_out=$(mono "$harness" bench 5)
echo "$ours"
echo "$mono_out"

ms() { echo "$ours" | awk -v n="$1" '$1 == n { print $2 }'; }  # median real time, in ms
mono_write=$(echo "$mono_out" | awk '$1 == "mono_write_ms" { print $2 }')
mono_read=$(echo "$mono_out" | awk '$1 == "mono_read_ms" { print $2 }')
awk -v sw="$(ms BM_Serialize)" -v sr="$(ms BM_Deserialize)" -v save="$(ms BM_SaveToFile)" -v fw="$(ms BM_FwriteSameBytes)" \
    -v safe="$(ms BM_SaveSystemSaveFile)" -v synced="$(ms BM_WriteAndSyncSameBytes)" \
    -v mw="$mono_write" -v mr="$mono_read" 'BEGIN {
  printf "write: Mono %.1f ms / ours %.2f ms = %.1fx (target >= 20x)\n", mw, sw, mw / sw
  printf "read:  Mono %.1f ms / ours %.2f ms = %.1fx (target >= 10x)\n", mr, sr, mr / sr
  printf "save:  ours %.2f ms / one fwrite %.2f ms = %.2fx (target <= 3x)\n", save, fw, save / fw
  printf "crash-safe save: SaveSystem %.2f ms / one write and fsync %.2f ms = %.2fx\n", safe, synced, safe / synced
}'

# The dump of one large map against reading it, at two sizes: linear when the ratio holds.
maps=$("$bench" --benchmark_filter='LargeMap' --benchmark_format=csv 2>/dev/null |
  awk -F, '/LargeMap/ { gsub(/"/, "", $1); print $1, $3 }')
echo "$maps"
echo "$maps" | awk '{ split($1, p, "/"); t[p[1] "/" p[2]] = $2 } END {
  for (n in t) if (n ~ /Dump/) { m = n; sub(/Dump/, "Read", m); split(n, q, "/"); r[q[2]] = t[n] / t[m] }
  printf "save dump / read of one map: %.1fx at 75000 entries, %.1fx at 300000 (linear when about equal)\n", r[75000], r[300000]
}'
# Peak memory of a load as a multiple of the file (bench_save_memory beside this one).
memory="$build/bench/save_files/bench_save_memory"
[ -x "$memory" ] && "$memory" --benchmark_format=console 2>/dev/null | grep -E "BM_|peak" || true
