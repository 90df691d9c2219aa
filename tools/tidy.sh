#!/usr/bin/env bash
# Runs clang-tidy's checks (.clang-tidy: bugprone and performance) over the tree's C++,
# through the dev preset's compile commands; any finding fails it.
#   tools/tidy.sh [REGEX]      (default: every source of app/ engine/ game/ toolkit/ tests/ bench/)
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh test
cmake --preset dev >/dev/null
# the compile commands are g++'s: clang does not know some of its warning options
run-clang-tidy -quiet -j "${JOBS:-$(nproc)}" -p build/dev -extra-arg=-Wno-unknown-warning-option \
  "${1:-$PWD/(app|engine|game|toolkit|tests|bench)/}"
