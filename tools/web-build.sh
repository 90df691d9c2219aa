#!/usr/bin/env bash
# Builds the web game into build/web: index.html with tagalong.js, .wasm and .data, the
# home-screen icons and the service worker that keeps this build for offline play.
#   tools/web-build.sh [Release|Debug]
set -euo pipefail
cd "$(dirname "$0")/.."
type=${1:-Release}

tools/deps.sh web

# The header-only libraries reach the build through links to their own folders only:
# the rest of the system's headers are for the native build.
links=build/web-include
mkdir -p "$links"
for lib in glm nlohmann stb; do
  [ -d "/usr/include/$lib" ] || { echo "tools/web-build.sh: /usr/include/$lib is missing" >&2; exit 1; }
  ln -sfn "/usr/include/$lib" "$links/$lib"
done

# emscripten's tools run on the system's node with Debian's node modules
export NODE_PATH=/usr/share/nodejs
cmake --preset web -DCMAKE_BUILD_TYPE="$type" >/dev/null
cmake --build --preset web -j"${JOBS:-4}"
# Debian's python3, which has python3-pil; another python3 earlier on PATH may not
/usr/bin/python3 tools/icons.py web build/web
node tools/web-worker.mjs build/web
