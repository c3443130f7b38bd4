#!/usr/bin/env bash
# Runs the given command on a D-Bus session bus of its own with an unlocked
# keyring of its own, whoever started it: run straight from ctest on a desktop,
# a test would otherwise reach the desktop's keyring, whose password prompt
# covers the test's window (and its screenshots).
# The keyring keeps its files and socket in a folder of its own, so several of
# these side by side (or the runner's shared keyring) never meet.
set -euo pipefail
tmp=$(mktemp -d "${TMPDIR:-/tmp}/zlv-session.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
mkdir -m 700 "$tmp/run"
export ZLV_SESSION_DIR=$tmp

dbus-run-session -- bash -c '
  set -eu
  printf %s zelvane-test | XDG_RUNTIME_DIR=$ZLV_SESSION_DIR/run XDG_DATA_HOME=$ZLV_SESSION_DIR/data \
    gnome-keyring-daemon --foreground --unlock --components=secrets >/dev/null 2>&1 &
  keyring=$!
  trap "kill $keyring 2>/dev/null; wait $keyring 2>/dev/null || true" EXIT
  unset ZLV_SESSION_DIR
  # The keyring is there once it owns its name on the bus (bounded: 20 s).
  for _ in $(seq 1 400); do
    if gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
         --method org.freedesktop.DBus.NameHasOwner org.freedesktop.secrets 2>/dev/null | grep -q true; then
      "$@"
      exit $?
    fi
    kill -0 $keyring 2>/dev/null || break
    sleep 0.05
  done
  echo "private_session.sh: the keyring did not start" >&2
  exit 1
' bash "$@"
