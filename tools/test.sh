#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the tree's formatting,
# the unit tests (g++), every header compiled alone, clang-tidy's checks, the level checker
# on the shipped levels, the benchmarks briefly as a smoke check, the packages installed and
# started, the unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer
# (clang), the audio mixer's thread under ThreadSanitizer, the game killed while it saves and buys,
# two games on one save and one soaked through 200 levels, the fuzz targets briefly, the web
# game in a phone-sized headless browser, and Lighthouse's audit of its page. Ends with a
# table of each stage's wall time.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
export JOBS=$jobs
sanitizer_env=(ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1)

# --- the stages, in the order they run ---

formatting() {
  git ls-files -z -- '*.h' '*.cpp' | xargs -0 clang-format --dry-run -Werror
}

dev_build() {
  cmake --preset dev >/dev/null
  cmake --build --preset dev -j "$jobs"
}

benchmarks() {
  local n=0
  for b in build/dev/*_bench; do
    [ -x "$b" ] || continue
    # their report goes to a log: Debian's library notes on every run that it is a debug build
    "$b" --benchmark_min_time=0.01 >"$b.smoke.log" 2>&1 || { cat "$b.smoke.log"; return 1; }
    n=$((n + 1))
  done
  echo "$n benchmark programs ran (figures: bench/README.md)"
}

packages() {
  tools/package.sh dev >/dev/null
  python3 tests/package/installed_game.py build/package
}

clang_build() {
  cmake --preset sanitize >/dev/null
  cmake --build --preset sanitize -j "$jobs"
}

thread_tests() {
  cmake --preset tsan >/dev/null
  cmake --build --preset tsan -j "$jobs"
  ctest --preset tsan -j "$jobs"
}

stress() {
  # the two kill runs side by side: each keeps one game at a time, about a core
  python3 tests/stress/kill_saves.py build/dev/tagalong 100 &
  local wins=$!
  python3 tests/stress/kill_saves.py build/dev/tagalong 300 purchases
  wait "$wins"
  python3 tests/stress/two_windows.py build/dev/tagalong
  python3 tests/stress/soak.py memory build/dev/tagalong
  env "${sanitizer_env[@]}" python3 tests/stress/soak.py clean build/sanitize/tagalong
}

# --- the table ---

names=()
seconds=()
current=""
started=0

# stage NAME COMMAND…: runs one stage and keeps its wall time for the table
stage() {
  current=$1
  shift
  echo "== $current"
  started=$SECONDS
  "$@"
  names+=("$current")
  seconds+=($((SECONDS - started)))
  current=""
}

table() {
  local status=$? width=5 i name
  for name in "${names[@]}" "$current"; do [ ${#name} -le $width ] || width=${#name}; done
  echo
  printf '%-*s %6s\n' "$width" "stage" "s"
  for i in "${!names[@]}"; do
    printf '%-*s %6d\n' "$width" "${names[$i]}" "${seconds[$i]}"
  done
  [ -z "$current" ] || printf '%-*s %6s\n' "$width" "$current" "FAILED after $((SECONDS - started))"
  printf '%-*s %6d  (%d min %d s, %d cores)\n' "$width" "total" "$SECONDS" $((SECONDS / 60)) $((SECONDS % 60)) "$jobs"
  exit $status
}
trap table EXIT

# One line a stage: what the table calls it, then what it runs.
stage "install what is missing" tools/deps.sh test web package
stage "formatting (clang-format; a file it would change fails)" formatting
stage "dev build (g++, warnings as errors)" dev_build
stage "unit tests" ctest --preset dev -j "$jobs"
stage "every header alone, as code of its own folder" cmake --build --preset dev --target header_check -j "$jobs"
stage "clang-tidy (a finding fails)" tools/tidy.sh
stage "shipped levels (a level with an error fails)" build/dev/tagalong --check-levels
stage "benchmarks (smoke run)" benchmarks
stage "packages (installed and started)" packages
stage "clang build (sanitizers, fuzz targets)" clang_build
stage "unit tests under the sanitizers" ctest --preset sanitize -j "$jobs"
stage "the audio mixer's thread under ThreadSanitizer" thread_tests
stage "saves under SIGKILL, two windows, 200 levels in a run" stress
stage "fuzz targets: corpora replayed, then 20 s each" tools/fuzz.sh --time 20
stage "web build (emscripten)" tools/web-build.sh
stage "browser tests" env TAGALONG_WEB_REQUIRE_GAMEPLAY=1 tools/web-test.sh --built
stage "Lighthouse's audit of the web page" tools/lighthouse.sh
