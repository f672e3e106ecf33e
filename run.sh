#!/usr/bin/env bash
# Installs what is missing, builds the game (Release) and starts it on the farm.
# Any arguments go to the game, e.g. ./run.sh --headless --frames 300.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
export CCACHE_DIR=${CCACHE_DIR:-$PWD/.ccache}
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTW_TESTS=OFF -DTW_BENCH=OFF >/dev/null
cmake --build build/release --target tillwork -j"$(nproc)"
exec build/release/app/tillwork "$@"
