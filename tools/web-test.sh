#!/usr/bin/env bash
# Installs what is missing, builds the web game and runs the browser tests
# (headless Chromium, phone-sized, through playwright-core).
set -euo pipefail
cd "$(dirname "$0")/.."

tools/deps.sh web

echo "== web build"
tools/web-build.sh
echo "== browser tests"
(cd tests/web && npm ci --no-audit --no-fund --silent && node --test --test-concurrency=1 .)
