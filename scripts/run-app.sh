#!/usr/bin/env bash
# Starts the app; scripts/demo-run.sh, when present, serves the demo media alongside it.
set -euo pipefail
build=${1:-build}
if [[ -x scripts/demo-run.sh ]]; then
  exec bash scripts/demo-run.sh "$build"
fi
exec "$build/zelvane"
