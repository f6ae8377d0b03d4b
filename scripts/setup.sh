#!/usr/bin/env bash
# Installs the Debian packages Velmora needs (only those missing) and builds
# it into ./build, or into $VELMORA_BUILD_DIR, with $VELMORA_JOBS jobs (by
# default one per processor). A build folder configured before (for example
# with -DVELMORA_SANITIZE=ON) keeps its options.
#
# Usage: scripts/setup.sh [--program] [extra packages...]
#   --program  builds only what running the program needs (velmora,
#              velmora-data, velmora-guide, velmora-gps) and installs only
#              the packages those need; without it everything is built,
#              tests, benchmarks and fuzz harnesses included.
set -euo pipefail
cd "$(dirname "$0")/.."

program_only=0
if [ "${1:-}" = "--program" ]; then
    program_only=1
    shift
fi

packages=(
    g++ make cmake
    gpsbabel
    qt6-base-dev qt6-base-dev-tools
    libqt6sql6-sqlite libqt6sql6-psql libsqlite3-dev libpq-dev libexpat1-dev
    libgl-dev libshp-dev
    libgps-dev
    qt6-webengine-dev qt6-pdf-dev
    fonts-liberation
)
# The benchmarks and the fuzz harnesses' own build (scripts/fuzz.sh).
[ "$program_only" -eq 1 ] || packages+=(libbenchmark-dev clang-14 libfuzzer-14-dev libpugixml-dev)
# The Live GPS tests replay NMEA logs through a gpsd of their own (gpsfake).
[ "$program_only" -eq 1 ] || packages+=(gpsd gpsd-clients)
packages+=("$@")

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
    # gpsd came in for the tests, which start their own on free ports: the
    # system service the package enables would sit on port 2947 and grab
    # any receiver plugged in. Whoever wants it (Live GPS on a real
    # receiver) enables it again with "systemctl enable --now gpsd.socket".
    if [[ " ${missing[*]} " == *" gpsd "* ]] && [ -d /run/systemd/system ]; then
        "${sudo_cmd[@]}" systemctl disable --now gpsd.socket gpsd.service >/dev/null 2>&1 || true
    fi
fi

build_dir=${VELMORA_BUILD_DIR:-build}
# Configured every time (it takes seconds): a folder configured before keeps
# its options, and finds what was installed since (the benchmark library
# after a build of the program alone).
cmake_args=()
[ -f "$build_dir/CMakeCache.txt" ] || cmake_args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
cmake -S . -B "$build_dir" "${cmake_args[@]}" >/dev/null

targets=()
[ "$program_only" -eq 0 ] || targets=(--target velmora velmora-data velmora-guide velmora-gps)
cmake --build "$build_dir" -j "${VELMORA_JOBS:-$(nproc)}" "${targets[@]}"
