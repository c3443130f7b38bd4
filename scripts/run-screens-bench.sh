#!/usr/bin/env bash
# The catalogue screens benchmark (click to grid, memory over repeated visits) in
# the app's window on the generated catalogue, under a private X server and D-Bus
# session. Usage: scripts/run-screens-bench.sh BUILD_DIR [ROUNDS]
set -euo pipefail
build=$(cd "${1:-build-bench}" && pwd)
rounds=${2:-${ZLV_BENCH_ROUNDS:-10}}
src=$(cd "$(dirname "$0")/.." && pwd)
data=$build/bench-data
if [[ ! -s $data/catalog.json ]]; then
  echo "Generating the catalogue in $data (once)..."
  python3 "$src/bench/make_catalog.py" "$data" >/dev/null
fi
tmp=$(mktemp -d /tmp/zlv-bench-screens.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
export HOME=$tmp XDG_CONFIG_HOME=$tmp/.config XDG_DATA_HOME=$tmp/.local/share XDG_CACHE_HOME=$tmp/.cache
export XDG_RUNTIME_DIR=$tmp/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb QT_LOGGING_RULES="zelvane.*=false;qt.multimedia*=false"
echo "load average before the run: $(cut -d' ' -f1-3 /proc/loadavg)"
xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" dbus-run-session -- \
  "$build/bench/zlv_bench_screens" "$data" "$rounds"
echo "load average after the run: $(cut -d' ' -f1-3 /proc/loadavg)"
