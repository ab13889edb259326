#!/usr/bin/env bash
# Starts the local stand-in service (when it is built) and the program against it.
set -euo pipefail
cd "$(dirname "$0")/../.."
export GDK_BACKEND=x11
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; }
trap cleanup EXIT
if [[ -f standin/package.json ]]; then
  mkdir -p standin/data
  (cd standin && STANDIN_CONTROL=0 STANDIN_SNAPSHOT=${STANDIN_SNAPSHOT:-$PWD/data/snapshot.json} npm start --silent) &
  pids+=($!)
  sleep 1
fi
if [[ -z ${DISPLAY:-} ]]; then
  echo "No display: starting the program under a virtual X server (xvfb-run)." >&2
  exec xvfb-run -a build/src/tembrio "$@"
fi
build/src/tembrio "$@"
