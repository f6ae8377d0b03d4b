#!/usr/bin/env bash
# Sets everything up, builds, and starts Velmora in the bundled working folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
mkdir -p work-folder
cd work-folder
exec ../build/src/app/velmora "$@"
