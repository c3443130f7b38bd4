#!/usr/bin/env bash
# Start-up benchmark: the app's first frame against a plain Qt Quick window's,
# under a private X server and D-Bus session. Usage: scripts/run-startup-bench.sh BUILD_DIR [RUNS]
set -euo pipefail
build=$(cd "${1:-build-bench}" && pwd)
runs=${2:-${ZLV_BENCH_RUNS:-10}}
tmp=$(mktemp -d /tmp/zlv-bench-startup.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
export XDG_RUNTIME_DIR=$tmp/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb
echo "load average before the run: $(cut -d' ' -f1-3 /proc/loadavg)"
xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" dbus-run-session -- \
  "$build/bench/zlv_bench_startup" "$build/bench/libzlv_bench_firstframe.so" \
  "$build/bench/zlv_bench_plainwindow" "$build/zelvane" "$runs"
echo "load average after the run: $(cut -d' ' -f1-3 /proc/loadavg)"
