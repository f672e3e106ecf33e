#!/usr/bin/env bash
# Builds the fuzz targets without the tests: a sanitised clang build of the game, every library
# instrumented for libFuzzer. (A sanitised clang build with the tests, as ./test.sh makes, has
# them already, in <build>/fuzz/.)
#   fuzz/build.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build/fuzz-targets}
cxx=$(command -v "${FUZZ_CXX:-clang++}")
# -O1 and line tables only: enough for readable reports, and the build stays cheap. The flags of
# ./test.sh's build, so that either build finds the libraries in the compiler cache.
cmake -S "$root" -B "$out" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" \
  -DTW_SANITIZE=ON -DTW_FUZZ=ON -DTW_TESTS=OFF -DTW_BENCH=OFF >/dev/null
cmake --build "$out" --target tw_fuzz_targets -j"${FUZZ_JOBS:-$(nproc)}"
