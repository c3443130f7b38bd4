#!/usr/bin/env bash
# Playback start-up benchmark (our engine layer against the mpv command-line
# player), under a private X server. Usage: scripts/run-engine-bench.sh BUILD_DIR [RUNS]
set -euo pipefail
build=$(cd "${1:-build-bench}" && pwd)
runs=${2:-${ZLV_BENCH_RUNS:-5}}
tmp=$(mktemp -d /tmp/zlv-bench-engine.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
export HOME=$tmp XDG_CONFIG_HOME=$tmp/.config XDG_CACHE_HOME=$tmp/.cache XDG_RUNTIME_DIR=$tmp/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb QT_LOGGING_RULES="zelvane.engine*=false;qt.multimedia*=false"
xvfb-run -a -s "-screen 0 1280x720x24" "$build/bench/zlv_bench_engine" "$runs"
echo "load average during the run: $(cut -d' ' -f1-3 /proc/loadavg)"
