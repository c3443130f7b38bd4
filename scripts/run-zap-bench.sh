#!/usr/bin/env bash
# Zapping benchmark (the live-TV screen against mpv's in-process switch),
# under a private X server; then the main thread's longest blocks during
# playback in the app's own window, under a private X server and D-Bus session.
# Usage: scripts/run-zap-bench.sh BUILD_DIR [ZAPS]   (ZLV_BENCH_RUNS: walks, default 3)
set -euo pipefail
build=$(cd "${1:-build-bench}" && pwd)
zaps=${2:-${ZLV_BENCH_ZAPS:-10}}
runs=${ZLV_BENCH_RUNS:-3}
tmp=$(mktemp -d /tmp/zlv-bench-zap.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
export HOME=$tmp XDG_CONFIG_HOME=$tmp/.config XDG_CACHE_HOME=$tmp/.cache XDG_RUNTIME_DIR=$tmp/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb QT_LOGGING_RULES="zelvane.*=false;qt.multimedia*=false"
echo "load average before the run: $(cut -d' ' -f1-3 /proc/loadavg)"
xvfb-run -a -s "-screen 0 1280x720x24" "$build/bench/zlv_bench_zap" "$zaps"
echo "load average after the run: $(cut -d' ' -f1-3 /proc/loadavg)"

echo
echo "load average before the playback walks: $(cut -d' ' -f1-3 /proc/loadavg)"
# GStreamer's plugin registry is made first, as any earlier start of the app
# leaves it: the first tune of each walk then costs what it costs a user.
xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" dbus-run-session -- \
  sh -c '"$1" >/dev/null 2>&1; exec "$2" "$3"' sh \
  "$build/tests/support/zlv_gst_registry" "$build/bench/zlv_bench_playback" "$runs"
echo "load average after the playback walks: $(cut -d' ' -f1-3 /proc/loadavg)"
