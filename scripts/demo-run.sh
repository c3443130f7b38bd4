#!/usr/bin/env bash
# Runs the app with the demo provider's media served from this machine, so the
# demo plays without internet. The media are made once into the cache folder;
# the server lives as long as the app. Addresses the user set are kept.
set -euo pipefail
build=${1:-build}
shift || true
app="$build/zelvane"
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

if [[ -n "${ZLV_DEMO_SERVER:-}" && -n "${ZLV_HLS_SAMPLE:-}" ]]; then
  exec "$app" "$@"
fi

cache=${XDG_CACHE_HOME:-$HOME/.cache}/zelvane
media=$cache/demo-media
if ! bash "$here/demo-media.sh" "$media"; then
  echo "demo-run: could not prepare the demo media; starting without them" >&2
  exec "$app" "$@"
fi

state=$(mktemp -d /tmp/zlv-demo.XXXXXX)
server_pid=""
cleanup() {
  if [[ -n "$server_pid" ]]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  rm -rf "$state"
}
trap cleanup EXIT

# The same port as last time when free: the stored demo session keeps its address.
port_pref=$(cat "$cache/demo-port" 2>/dev/null || echo 0)
[[ "$port_pref" =~ ^[0-9]+$ ]] || port_pref=0
# Made here, not by the server's redirect: the loop below may read before the
# server's shell has opened them, and a missing file ended this script (set -e).
: >"$state/out"
: >"$state/err"
python3 -u "$here/demo-server.py" "$media" --port "$port_pref" --watch-pid $$ \
  >"$state/out" 2>"$state/err" &
server_pid=$!

port=""
for _ in $(seq 1 100); do
  port=$(sed -n 's/^PORT \([0-9]\+\)$/\1/p' "$state/out" 2>/dev/null | head -n1)
  [[ -n "$port" ]] && break
  kill -0 "$server_pid" 2>/dev/null || break
  sleep 0.1
done
if [[ -z "$port" ]]; then
  echo "demo-run: the demo media server did not start" >&2
  cat "$state/err" >&2 || true
  cleanup
  trap - EXIT
  exec "$app" "$@"
fi
echo "$port" >"$cache/demo-port"

base="http://127.0.0.1:$port"
export ZLV_DEMO_SERVER=${ZLV_DEMO_SERVER:-$base}
export ZLV_HLS_SAMPLE=${ZLV_HLS_SAMPLE:-$base/hls/master.m3u8}

rc=0
"$app" "$@" || rc=$?
exit "$rc"
