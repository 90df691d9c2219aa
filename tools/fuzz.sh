#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs them:
#   tools/fuzz.sh [--time SECONDS] [TARGET...]     e.g. tools/fuzz.sh --time 3600 level
# Each target first replays its corpus (tests/fuzz/corpus/TARGET: seeds and the
# inputs that once failed), then fuzzes for SECONDS (default 20; 0 only replays).
# New inputs go to build/fuzz/found/TARGET, a failing one to build/fuzz/crashes/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=20
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --time) seconds=$2; shift 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
if [ ${#targets[@]} -eq 0 ]; then
  for src in tests/fuzz/*_fuzz.cpp; do
    name=$(basename "$src" .cpp)
    targets+=("${name%_fuzz}")
  done
fi

cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j "${JOBS:-$(nproc)}" --target "${targets[@]/%/_fuzz}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p build/fuzz/crashes

# One target: its corpus replayed, then fuzzed; its verdict line in build/fuzz/TARGET.verdict.
fuzz_one() {
  local t=$1
  local bin=build/sanitize/${t}_fuzz corpus=tests/fuzz/corpus/$t found=build/fuzz/found/$t log=build/fuzz/$t.log
  mkdir -p "$found"
  local dict=()
  case "$t" in level | level_link | game_settings | settings | prefs | scene | template) dict=(-dict=tests/fuzz/json.dict) ;; esac
  local run=(-timeout=10 -rss_limit_mb=2048 -artifact_prefix="build/fuzz/crashes/$t-" "${dict[@]}")
  if ! "$bin" "${run[@]}" -runs=0 "$corpus" >"$log" 2>&1 ||
     { [ "$seconds" -gt 0 ] && ! "$bin" "${run[@]}" -max_total_time="$seconds" "$found" "$corpus" >>"$log" 2>&1; }; then
    { tail -n 60 "$log"; echo "fuzz $t: FAILED (log: $log, input: build/fuzz/crashes/)"; } >"build/fuzz/$t.verdict"
    return
  fi
  echo "fuzz $t: $(ls "$corpus" | wc -l) regression inputs pass; $(grep -o 'Done [0-9]* runs' "$log" | tail -1 |
    grep -o '[0-9]*' || echo 0) runs in ${seconds} s" >"build/fuzz/$t.verdict"
}

# As many targets at a time as there are cores (JOBS), each on a core of its own, so each
# gets the same time to itself as it would alone.
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "${JOBS:-$(nproc)}" ]; do wait -n || true; done
  rm -f "build/fuzz/$t.verdict"
  fuzz_one "$t" &
done
wait || true
failed=0
for t in "${targets[@]}"; do
  cat "build/fuzz/$t.verdict" 2>/dev/null || echo "fuzz $t: FAILED (it ended without a verdict)"
  grep -q "^fuzz $t: FAILED" "build/fuzz/$t.verdict" 2>/dev/null && failed=1
  [ -f "build/fuzz/$t.verdict" ] || failed=1
done
exit $failed
