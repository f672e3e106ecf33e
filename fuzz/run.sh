#!/usr/bin/env bash
# Builds the save reader fuzzer with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs it for a bounded time over the committed seeds. Exits non-zero on any crash.
#   fuzz/run.sh [SECONDS] [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
out=${2:-$root/build/fuzz}
cxx=${FUZZ_CXX:-clang++}
mkdir -p "$out/corpus"
"$cxx" -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I"$root" \
  "$root/fuzz/save_reader_fuzz.cpp" "$root"/engine/nrbf/*.cpp -o "$out/save_reader_fuzz"
# The save seeds are the files directly in corpus/; its folders hold the other targets' seeds.
mkdir -p "$out/seeds"
find "$root/fuzz/corpus" -maxdepth 1 -type f -exec cp -t "$out/seeds" {} +
# New inputs go to the scratch corpus in the build folder; the committed seeds stay as they are.
exec "$out/save_reader_fuzz" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
  "$out/corpus" "$out/seeds"
