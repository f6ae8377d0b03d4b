#!/usr/bin/env bash
# Sets everything up, builds, and starts Velmora in the bundled working folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --program
[ -f work-folder/velm.ini ] || bash scripts/make-work-folder.sh
cd work-folder
exec ../build/src/app/velmora "$@"
