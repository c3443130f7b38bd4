#!/usr/bin/env bash
# Runs the given command in a D-Bus session of its own whose keyring is locked.
# A private HOME and runtime folder keep the shared test keyring untouched.
# Without a display, the keyring's unlock prompt fails at once; with
# --keep-display, it is shown and nobody answers it: a keyring that hangs.
set -euo pipefail
keep_display=0
if [[ "${1:-}" == "--keep-display" ]]; then
  keep_display=1
  shift
fi
tmp=$(mktemp -d /tmp/zlv-locked.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
export HOME=$tmp XDG_RUNTIME_DIR=$tmp/run XDG_DATA_HOME=$tmp/.local/share XDG_CONFIG_HOME=$tmp/.config
mkdir -m 700 "$XDG_RUNTIME_DIR"
[[ $keep_display == 1 ]] || unset DISPLAY WAYLAND_DISPLAY

dbus-run-session -- bash -c '
  set -eu
  printf %s zelvane-locked | gnome-keyring-daemon --foreground --unlock --components=secrets >/dev/null 2>&1 &
  keyring=$!
  trap "kill $keyring 2>/dev/null || true" EXIT
  for _ in $(seq 1 100); do
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
      --method org.freedesktop.DBus.NameHasOwner org.freedesktop.secrets 2>/dev/null | grep -q true && break
    sleep 0.05
  done
  gdbus call --session --dest org.freedesktop.secrets --object-path /org/freedesktop/secrets \
    --method org.freedesktop.Secret.Service.Lock "[\"/org/freedesktop/secrets/collection/login\"]" >/dev/null
  "$@"
' bash "$@"
