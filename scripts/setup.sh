#!/usr/bin/env bash
# Installs the Debian packages Velmora needs (only those missing) and builds
# it into ./build, or into $VELMORA_BUILD_DIR, with $VELMORA_JOBS jobs (by
# default one per processor). A build folder configured before (for example
# with -DVELMORA_SANITIZE=ON) keeps its options.
# Usage: scripts/setup.sh [extra packages...]
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
    g++ make cmake
    gpsbabel
    qt6-base-dev qt6-base-dev-tools
    libqt6sql6-sqlite libqt6sql6-psql libsqlite3-dev
    libgl-dev libshp-dev libbenchmark-dev
    qt6-webengine-dev qt6-pdf-dev
    fonts-liberation
    clang-14 libfuzzer-14-dev
    "$@"
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo_cmd[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

build_dir=${VELMORA_BUILD_DIR:-build}
if [ ! -f "$build_dir/CMakeCache.txt" ]; then
    cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build_dir" -j "${VELMORA_JOBS:-$(nproc)}"
