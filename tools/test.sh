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

echo "== build and unit tests (g++, the dev preset)"
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$jobs"
ctest --preset dev -j "$jobs"

echo "== shipped levels (a level with an error fails)"
build/dev/tagalong --check-levels

echo "== benchmarks (smoke run)"
for b in build/dev/*_bench; do
  [ -x "$b" ] || continue
  "$b" --benchmark_min_time=0.01 >/dev/null
  echo "$(basename "$b"): ran"
done

echo "== unit tests under the sanitizers (clang, the sanitize preset)"
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j "$jobs"
ctest --preset sanitize -j "$jobs"

echo "== web game in a headless browser"
TAGALONG_WEB_REQUIRE_GAMEPLAY=1 JOBS=$jobs tools/web-test.sh
