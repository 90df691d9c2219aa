#!/usr/bin/env bash
# Installs what is missing, builds the web game and runs the browser tests
# (headless Chromium, phone-sized, through playwright-core).
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(emscripten chromium nodejs npm cmake ninja-build nlohmann-json3-dev libglm-dev libstb-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

echo "== web build"
tools/web-build.sh
echo "== browser tests"
(cd tests/web && npm ci --no-audit --no-fund --silent && node --test --test-concurrency=1 .)
