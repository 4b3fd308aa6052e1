#!/usr/bin/env bash
# The main job: builds a Release host and runs the game headless on the
# packaged sample content, printing its log. With --window the game shows in
# a window until it is closed (FRAMES still limits it when set).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

BUILD_DIR=${BUILD_DIR:-build/release}
case "$BUILD_DIR" in /*) ;; *) BUILD_DIR="$PWD/$BUILD_DIR" ;; esac
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVELTO_BUILD_TESTS=OFF -DVELTO_BUILD_BENCH=OFF -DVELTO_BUILD_FUZZ=OFF
cmake --build "$BUILD_DIR" -j "$(nproc)"

export VELTO_PACKAGE_DIR="$BUILD_DIR/package"
export VELTO_WRITABLE_PATH="${VELTO_WRITABLE_PATH:-$BUILD_DIR/run-data}"
frames=(--frames "${FRAMES:-300}")
for arg in "$@"; do
  if [ "$arg" = "--window" ] && [ -z "${FRAMES:-}" ]; then frames=(); fi
done
exec "$BUILD_DIR/host/velto-host" "${frames[@]}" "$@"
