#!/usr/bin/env bash
# Zapping benchmark (the live-TV screen against mpv's in-process switch),
# under a private X server. Usage: scripts/run-zap-bench.sh BUILD_DIR [ZAPS]
set -euo pipefail
build=$(cd "${1:-build-bench}" && pwd)
zaps=${2:-${ZLV_BENCH_ZAPS:-10}}
tmp=$(mktemp -d /tmp/zlv-bench-zap.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
export HOME=$tmp XDG_CONFIG_HOME=$tmp/.config XDG_CACHE_HOME=$tmp/.cache XDG_RUNTIME_DIR=$tmp/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb QT_LOGGING_RULES="zelvane.*=false;qt.multimedia*=false"
echo "load average before the run: $(cut -d' ' -f1-3 /proc/loadavg)"
xvfb-run -a -s "-screen 0 1280x720x24" "$build/bench/zlv_bench_zap" "$zaps"
echo "load average after the run: $(cut -d' ' -f1-3 /proc/loadavg)"
