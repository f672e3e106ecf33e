#!/usr/bin/env bash
# Builds the fuzz targets of this folder (not the save reader's, which run.sh builds): a second
# build of the game with clang, every library instrumented for libFuzzer and built with
# AddressSanitizer and UndefinedBehaviorSanitizer.
#   fuzz/build.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build/fuzz-targets}
cxx=${FUZZ_CXX:-clang++}
# -O1 and line tables only: enough for readable reports, and the build stays cheap.
cmake -S "$root" -B "$out" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE= \
  "-DCMAKE_CXX_FLAGS=-O1 -gline-tables-only -fsanitize=fuzzer-no-link -Wno-unknown-warning-option" \
  -DTW_SANITIZE=ON -DTW_TESTS=OFF -DTW_BENCH=OFF \
  -DCMAKE_PROJECT_tillwork_INCLUDE="$root/fuzz/FuzzBuild.cmake" >/dev/null
cmake --build "$out" --target tw_fuzz_targets -j"${FUZZ_JOBS:-$(nproc)}"
