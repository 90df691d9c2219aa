#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh play
cmake -S . -B build/play -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAGALONG_TESTS=OFF -DTAGALONG_BENCH=OFF >/dev/null
cmake --build build/play
exec build/play/tagalong "$@"
