#!/usr/bin/env bash
# Runs the given command in a D-Bus session of its own whose keyring is locked.
# A private HOME and runtime folder keep the shared test keyring untouched.
#   (no option)        no display at all: the keyring's unlock prompt fails at
#                      once, so every write is refused
#   --command-display  the same keyring, but the command keeps the display (a
#                      window that talks to a refusing keyring)
#   --keep-display     the prompt is shown and nobody answers it: a keyring that
#                      hangs on writes
#   --frozen           the keyring daemon is stopped: it answers nothing at all
set -euo pipefail
mode=""
case "${1:-}" in
  --keep-display|--command-display|--frozen) mode=$1; shift ;;
esac
tmp=$(mktemp -d /tmp/zlv-locked.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
export HOME=$tmp XDG_RUNTIME_DIR=$tmp/run XDG_DATA_HOME=$tmp/.local/share XDG_CONFIG_HOME=$tmp/.config
mkdir -m 700 "$XDG_RUNTIME_DIR"
export ZLV_COMMAND_DISPLAY=""
if [[ $mode == --command-display || $mode == --frozen ]]; then
  ZLV_COMMAND_DISPLAY=${DISPLAY:-}
fi
[[ $mode == --keep-display ]] || unset DISPLAY WAYLAND_DISPLAY
export ZLV_KEYRING_MODE=$mode

dbus-run-session -- bash -c '
  set -eu
  printf %s zelvane-locked | gnome-keyring-daemon --foreground --unlock --components=secrets >/dev/null 2>&1 &
  keyring=$!
  trap "kill -CONT $keyring 2>/dev/null || true; kill $keyring 2>/dev/null || true" EXIT
  for _ in $(seq 1 100); do
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
      --method org.freedesktop.DBus.NameHasOwner org.freedesktop.secrets 2>/dev/null | grep -q true && break
    sleep 0.05
  done
  gdbus call --session --dest org.freedesktop.secrets --object-path /org/freedesktop/secrets \
    --method org.freedesktop.Secret.Service.Lock "[\"/org/freedesktop/secrets/collection/login\"]" >/dev/null
  [[ $ZLV_KEYRING_MODE == --frozen ]] && kill -STOP $keyring
  [[ -n $ZLV_COMMAND_DISPLAY ]] && export DISPLAY=$ZLV_COMMAND_DISPLAY
  "$@"
' bash "$@"
