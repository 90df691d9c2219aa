#!/usr/bin/env bash
# Builds the desktop game and packs it as build/package/tagalong_VERSION_ARCH.deb (for
# `apt install ./…deb`) and build/package/tagalong-VERSION-Linux.tar.gz (unpack anywhere,
# run bin/tagalong).
#   tools/package.sh [PRESET]     the release preset unless told (CI packs its dev build)
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-release}
tools/deps.sh play package
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "${JOBS:-4}"
cpack --config "build/$preset/CPackConfig.cmake" -G "DEB;TGZ" >/dev/null
ls build/package/tagalong[_-]*
