#!/usr/bin/env bash
# Builds the web game and runs Lighthouse's audit of it, served from this machine, in
# Debian's Chromium as a phone: the report goes to build/lighthouse/report.json and .html;
# accessibility under 95 or best practices under 100 fail.
#   tools/lighthouse.sh
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh web
tools/web-build.sh >/dev/null
(cd tools/lighthouse && npm ci --no-audit --no-fund --silent)
node tools/lighthouse/audit.mjs build/web
