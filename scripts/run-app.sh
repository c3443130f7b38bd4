#!/usr/bin/env bash
# Starts the app; the demo media server is started by scripts/demo-env.sh when present.
set -euo pipefail
build=${1:-build}
if [[ -x scripts/demo-run.sh ]]; then
  exec bash scripts/demo-run.sh "$build"
fi
exec "$build/zelvane"
