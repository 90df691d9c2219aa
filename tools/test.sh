#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
# the unit tests (g++), the level checker on the shipped levels, the
# benchmarks briefly as a smoke check, the unit tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer (clang), and the web
# game in a phone-sized headless browser.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh test web
jobs=$(nproc)

echo "== build and unit tests (g++)"
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ -DTAGALONG_WERROR=ON >/dev/null
cmake --build build/test -j "$jobs"
ctest --test-dir build/test -j "$jobs" --output-on-failure

echo "== shipped levels (a level with an error fails)"
build/test/tagalong --check-levels

echo "== benchmarks (smoke run)"
for b in build/test/*_bench; do
  [ -x "$b" ] || continue
  "$b" --benchmark_min_time=0.01 >/dev/null
  echo "$(basename "$b"): ran"
done

echo "== unit tests under the sanitizers (clang)"
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
  -DTAGALONG_SANITIZE=ON -DTAGALONG_WERROR=ON -DTAGALONG_BENCH=OFF >/dev/null
cmake --build build/sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/sanitize -j "$jobs" --output-on-failure

echo "== web game in a headless browser"
TAGALONG_WEB_REQUIRE_GAMEPLAY=1 JOBS=$jobs tools/web-test.sh
