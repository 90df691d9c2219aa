#!/usr/bin/env bash
# Runs clang-tidy's checks (.clang-tidy: bugprone and performance) over the tree's C++,
# through the dev preset's compile commands; any finding fails. A source that passed and
# has not changed since is not checked again (tools/tidy.py says how it is told).
#   tools/tidy.sh [REGEX]      (default: every source of app/ engine/ game/ toolkit/ tests/ bench/)
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh test
cmake --preset dev >/dev/null
exec python3 tools/tidy.py build/dev "$@"
