#!/usr/bin/env bash
# Runs a test program on a private session bus of its own, with throwaway home and runtime folders, so
# it never touches the user's keyring or depends on the bus it was started from.
#   with_private_bus.sh keyring PROGRAM [ARGS...]  a keyring daemon with an unlocked login keyring
#   with_private_bus.sh bare PROGRAM [ARGS...]     a bus that has no keyring and cannot start one
#   with_private_bus.sh calendar PROGRAM [ARGS...] a bus whose calendar store services start on demand
#   with_private_bus.sh system PROGRAM [ARGS...]   one private bus serving as the session and the system
#                                                  bus, on a virtual display (for system services' fakes)
set -euo pipefail
mode=$1
shift
here=$(cd "$(dirname "$0")" && pwd)

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tembrio-keyring.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home" "$scratch/run"
chmod 700 "$scratch/home" "$scratch/run"
export HOME=$scratch/home XDG_RUNTIME_DIR=$scratch/run
export XDG_DATA_HOME=$HOME/.local/share XDG_CONFIG_HOME=$HOME/.config XDG_CACHE_HOME=$HOME/.cache
# No display: nothing may put up a password prompt.
unset DISPLAY WAYLAND_DISPLAY

case $mode in
  keyring)
    exec dbus-run-session -- bash -c '
      set -euo pipefail
      # The password only unlocks this throwaway keyring.
      printf %s test-keyring-password | gnome-keyring-daemon --unlock --components=secrets >/dev/null
      for _ in $(seq 100); do
        if gdbus call --session -d org.freedesktop.DBus -o /org/freedesktop/DBus \
             -m org.freedesktop.DBus.NameHasOwner org.freedesktop.secrets 2>/dev/null | grep -q true; then
          exec "$@"
        fi
        sleep 0.05
      done
      echo "the keyring daemon did not come up" >&2
      exit 1
    ' keyring "$@"
    ;;
  calendar)
    # Settings in memory, so nothing reaches the user's settings database.
    GSETTINGS_BACKEND=memory exec dbus-run-session -- "$@"
    ;;
  system)
    exec xvfb-run -a -s "-screen 0 1280x800x24" dbus-run-session -- bash -c '
      export DBUS_SYSTEM_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS
      exec "$@"
    ' system "$@"
    ;;
  bare)
    exec dbus-run-session --config-file="$here/bare-session.conf" -- "$@"
    ;;
  *)
    echo "unknown mode: $mode" >&2
    exit 2
    ;;
esac
