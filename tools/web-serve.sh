#!/usr/bin/env bash
# Serves the web build (tools/web-build.sh) on this machine only: http://127.0.0.1:PORT/,
# gzip-compressed with types and caching headers as a real host sends them.
#   tools/web-serve.sh [PORT]        (8080 when not given)
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/web/tagalong.wasm ] || { echo "tools/web-serve.sh: no web build yet; run tools/web-build.sh" >&2; exit 1; }
exec node tools/web-server.mjs --port "${1:-8080}" --root build/web
