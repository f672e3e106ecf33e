#!/usr/bin/env bash
# Installs what is missing, builds everything once (sanitised) and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
BUILD=${TW_TEST_BUILD:-build/test}
export CCACHE_DIR=${CCACHE_DIR:-$PWD/.ccache}
# A build folder first configured with gcc starts afresh: when CMake switches compilers it drops
# every option given below.
if [ -f "$BUILD/CMakeCache.txt" ] && ! grep -qs 'CMAKE_CXX_COMPILER_ID "Clang"' "$BUILD"/CMakeFiles/*/CMakeCXXCompiler.cmake; then
  rm -rf "$BUILD/CMakeCache.txt" "$BUILD/CMakeFiles"
fi
# Light optimisation and line tables only: sanitised tests stay quick and readable, and the
# build (the bulk of a CI run) takes half the time of -O2 -g. clang, so that the same build has
# the fuzz targets (docs/building.md).
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_CXX_COMPILER="$(command -v clang++)" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
  -DTW_SANITIZE=ON >/dev/null
cmake --build "$BUILD" -j"$(nproc)"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# Window tests need a display; give them a virtual one.
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" ctest --test-dir "$BUILD" --output-on-failure -j"$(nproc)"
fi
ctest --test-dir "$BUILD" --output-on-failure -j"$(nproc)"
