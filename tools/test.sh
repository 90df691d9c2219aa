#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the tree's formatting,
# the unit tests (g++), every header compiled alone, clang-tidy's checks, the level checker
# on the shipped levels, the benchmarks briefly as a smoke check, the packages installed and
# started, the unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer
# (clang), the audio mixer's thread under ThreadSanitizer, the game killed while it saves,
# two games on one save and one soaked through 200 levels, the fuzz targets briefly, the web
# game in a phone-sized headless browser, and Lighthouse's audit of its page.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh test web package
jobs=$(nproc)

echo "== formatting (clang-format over the tree's C++, .clang-format; a file it would change fails)"
git ls-files -z -- '*.h' '*.cpp' | xargs -0 clang-format --dry-run -Werror

echo "== build and unit tests (g++, the dev preset)"
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$jobs"
ctest --preset dev -j "$jobs"

echo "== every header alone, as code of its own folder (the header_check target)"
cmake --build --preset dev --target header_check -j "$jobs"

echo "== clang-tidy (bugprone and performance checks; a finding fails)"
JOBS=$jobs tools/tidy.sh

echo "== shipped levels (a level with an error fails)"
build/dev/tagalong --check-levels

echo "== benchmarks (smoke run)"
for b in build/dev/*_bench; do
  [ -x "$b" ] || continue
  "$b" --benchmark_min_time=0.01 >/dev/null
  echo "$(basename "$b"): ran"
done

echo "== packages (the .deb unpacked into a scratch root, the game started from its menu entry)"
tools/package.sh dev >/dev/null
python3 tests/package/installed_game.py build/package

echo "== unit tests under the sanitizers (clang, the sanitize preset)"
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j "$jobs"
ctest --preset sanitize -j "$jobs"

echo "== the audio mixer's thread under ThreadSanitizer (clang, the tsan preset: those tests alone)"
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs"
ctest --preset tsan -j "$jobs"

echo "== saves under SIGKILL (wins, purchases), two windows on one save, and 200 levels in one run (Release memory, sanitizers)"
python3 tests/stress/kill_saves.py build/dev/tagalong 100
python3 tests/stress/kill_saves.py build/dev/tagalong 300 purchases
python3 tests/stress/two_windows.py build/dev/tagalong
python3 tests/stress/soak.py memory build/dev/tagalong
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  python3 tests/stress/soak.py clean build/sanitize/tagalong

echo "== fuzz targets (clang, libFuzzer): every corpus replayed, then 20 s each"
JOBS=$jobs tools/fuzz.sh --time 20

echo "== web game in a headless browser"
TAGALONG_WEB_REQUIRE_GAMEPLAY=1 JOBS=$jobs tools/web-test.sh

echo "== Lighthouse's audit of the web build (accessibility at least 95, best practices 100)"
JOBS=$jobs tools/lighthouse.sh
