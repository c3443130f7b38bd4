#!/usr/bin/env bash
# Runs every test in a sandbox: private HOME/XDG folders, a private X server,
# a private D-Bus session with an unlocked keyring.
set -euo pipefail
build=${1:-build}
build=$(cd "$build" && pwd)

tmp=$(mktemp -d /tmp/zlv-test.XXXXXX)
xvfb_pid=""
cleanup() {
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

export HOME=$tmp/home
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
export XDG_RUNTIME_DIR=$tmp/runtime
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset DBUS_SESSION_BUS_ADDRESS

# Xvfb picks a free display itself and reports it on fd 3.
exec 3<> "$tmp/display"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset >"$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 100); do
  [[ -s "$tmp/display" ]] && break
  sleep 0.05
done
display=$(head -n1 "$tmp/display" | tr -d '[:space:]')
[[ -n "$display" ]] || { echo "Xvfb did not start"; cat "$tmp/xvfb.log"; exit 1; }
export DISPLAY=":$display"

# One GStreamer plugin registry for the run, made before any test starts: each
# test has a HOME of its own, and would otherwise scan every plugin again at
# its first playback, inside its own time bounds.
export GST_REGISTRY=$tmp/gst-registry.bin
if [[ -x "$build/tests/support/zlv_gst_registry" ]]; then
  "$build/tests/support/zlv_gst_registry" >/dev/null 2>&1 || echo "note: the GStreamer registry was not prepared"
fi

jobs=${ZLV_TEST_JOBS:-$(nproc)}
export ZLV_CTEST_ARGS="--test-dir $build --output-on-failure --timeout 300 -j $jobs ${ZLV_CTEST_EXTRA:-}"

dbus-run-session -- bash -c '
  echo -n zelvane-test | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1 || true
  ctest $ZLV_CTEST_ARGS
'
