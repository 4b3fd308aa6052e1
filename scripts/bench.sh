#!/usr/bin/env bash
# Builds the benchmarks in their own Release build (build/bench, never the
# CI or run build, so a cached option there cannot turn them off) and runs
# them. Each benchmark reports its ratio against the raw library doing the
# same work.
#   scripts/bench.sh                      every benchmark
#   scripts/bench.sh fight_battle         only bench_fight_battle
#   scripts/bench.sh -- --benchmark_filter=Frame   arguments after -- go to each benchmark
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

BUILD_DIR=${BUILD_DIR:-build/bench}
JOBS=${JOBS:-$(nproc)}
names=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  names+=("$1")
  shift
done
[ "${1:-}" = "--" ] && shift

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVELTO_SANITIZE=OFF -DVELTO_BUILD_TESTS=OFF -DVELTO_BUILD_BENCH=ON -DVELTO_BUILD_FUZZ=OFF

if [ ${#names[@]} -eq 0 ]; then
  for src in bench/*.cpp; do
    name=$(basename "$src" .cpp)
    names+=("$name")
  done
fi
targets=()
for name in "${names[@]}"; do
  if [ ! -f "bench/$name.cpp" ]; then
    echo "bench: no benchmark $name (bench/$name.cpp)" >&2
    exit 2
  fi
  targets+=("bench_$name")
done
cmake --build "$BUILD_DIR" -j "$JOBS" --target content "${targets[@]}"

for target in "${targets[@]}"; do
  echo "== $target"
  "$BUILD_DIR/bench/$target" "$@"
done
