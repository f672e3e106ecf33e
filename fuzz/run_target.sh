#!/usr/bin/env bash
# Runs one fuzz target (of a sanitised clang build, or build.sh's) for a bounded time over its committed seeds
# (corpus/<name>/); exits non-zero on any crash, leak, hang or sanitiser report, and leaves the
# input that caused it in BUILD_DIR/crashes/.
#   fuzz/run_target.sh NAME [SECONDS] [BUILD_DIR]      (NAME: save_reader, template, scene, ...)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
name=$1
seconds=${2:-60}
out=${3:-$root/build/fuzz-targets}
# New inputs go to a scratch corpus in the build folder; the committed seeds stay as they are.
scratch="$out/corpus/$name"
mkdir -p "$scratch" "$out/crashes"
args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
  -artifact_prefix="$out/crashes/$name-")
# A target's own libFuzzer options, one per line, with the reason beside them.
if [ -f "$root/fuzz/options/$name" ]; then
  while read -r option _; do
    case "$option" in ''|'#'*) ;; *) args+=("$option") ;; esac
  done <"$root/fuzz/options/$name"
fi
seeds="$root/fuzz/corpus/$name"
if [ "$name" = save_reader ]; then
  # The save seeds are the files directly in corpus/; its folders hold the other targets' seeds
  # (and libFuzzer reads folders recursively).
  seeds="$out/seeds/$name"
  mkdir -p "$seeds"
  find "$root/fuzz/corpus" -maxdepth 1 -type f -exec cp -t "$seeds" {} +
fi
exec "$out/fuzz/${name}_fuzz" "${args[@]}" "$scratch" "$seeds"
