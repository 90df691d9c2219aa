#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those missing.
#   tools/deps.sh [play|test|web|package|sounds|fonts]...
set -euo pipefail
packages=(cmake ninja-build pkg-config nlohmann-json3-dev libglm-dev libstb-dev)
for kind in "${@:-play}"; do
  case "$kind" in
    play) packages+=(g++ libsdl2-dev libegl1 libegl-mesa0 libgl1-mesa-dri fonts-dejavu-core) ;;
    test) packages+=(g++ libsdl2-dev libegl1 libegl-mesa0 libgl1-mesa-dri fonts-dejavu-core
                     clang clang-tidy clang-format libclang-rt-dev libgtest-dev libgmock-dev libbenchmark-dev libboost-dev
                     libsigc++-2.0-dev libsigc++-3.0-dev libtweeny-dev python3 python3-pil ccache) ;;
    # Debian's nodejs package has no npm of its own: npm is a package apart
    web) packages+=(emscripten chromium nodejs python3-pil)
         command -v npm >/dev/null || packages+=(npm) ;;
    # dpkg-shlibdeps names the .deb's libraries; the validators check what it installs
    package) packages+=(dpkg-dev desktop-file-utils appstream) ;;
    fonts) packages+=(python3-fonttools fonts-dejavu-core) ;;
    sounds) packages+=(sox) ;;  # tools/make_sounds.sh
    *) echo "tools/deps.sh: unknown kind \"$kind\"" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
