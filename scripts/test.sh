#!/usr/bin/env bash
# Install, build (Debug, AddressSanitizer + UndefinedBehaviorSanitizer,
# -Wall -Wextra -Werror) and run every test under ctest; then build Release
# and run the tests once more (VELTO_RELEASE_PASS=0 skips that pass).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

# Every C++ file is clang-format clean.
unformatted=$(git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run 2>&1 | grep -c 'warning:' || true)
if [ "$unformatted" != "0" ]; then
  git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run 2>&1 | grep 'warning:' | cut -d: -f1 | sort -u
  echo "test: $unformatted clang-format findings (run clang-format -i on the files above)" >&2
  exit 1
fi

BUILD_DIR=${BUILD_DIR:-build/ci}
JOBS=${JOBS:-$(nproc)}

cmake -S . -B "$BUILD_DIR" -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVELTO_SANITIZE=ON
cmake --build "$BUILD_DIR" -j "$JOBS"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$JOBS" "$@"

# The same tests on a Release build (-O2 class optimisation, no sanitizers):
# code that only works slowly, or by the sanitizers' side effects, fails
# here. The fuzz targets and benchmarks are not built for it.
if [ "${VELTO_RELEASE_PASS:-1}" != "0" ]; then
  RELEASE_DIR=${RELEASE_DIR:-build/ci-release}
  cmake -S . -B "$RELEASE_DIR" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DVELTO_BUILD_FUZZ=OFF -DVELTO_BUILD_BENCH=OFF
  cmake --build "$RELEASE_DIR" -j "$JOBS"
  ctest --test-dir "$RELEASE_DIR" --output-on-failure -j "$JOBS" "$@"
fi
