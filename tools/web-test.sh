#!/usr/bin/env bash
# Installs what is missing, builds the web game and runs the browser tests
# (headless Chromium, phone-sized, through playwright-core).
#   tools/web-test.sh [--built]      --built: test build/web as it is, without building it
set -euo pipefail
cd "$(dirname "$0")/.."

tools/deps.sh web

if [ "${1:-}" != --built ]; then
  echo "== web build"
  tools/web-build.sh
fi
echo "== browser tests"
# One file at a time (package.json's "test"): each file starts a Chromium that draws in
# software, and two at once on CI's two cores would slow each other's frames. Looping
# over the files serialises them on every node version.
(cd tests/web && npm ci --no-audit --no-fund --silent && npm test --silent)
