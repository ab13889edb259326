#!/usr/bin/env bash
# Runs a program with a private speech service of its own (tests/integration/speech_service): its socket,
# record and sound file in a throwaway folder named by TEMBRIO_SPEECH_DIR, reached through
# SPEECHD_ADDRESS as every client of the service finds it.
#   with_speech_service.sh PROGRAM [ARGS...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tembrio-speech.XXXXXX")
export TEMBRIO_SPEECH_DIR=$scratch
export SPEECHD_ADDRESS=unix_socket:$scratch/speechd.sock
speech-dispatcher -s -t 0 -C "$here/speech_service" -S "$scratch/speechd.sock" -P "$scratch/speechd.pid" \
  -L "$scratch" >"$scratch/service.out" 2>&1 &
service=$!
trap 'kill "$service" 2>/dev/null; wait "$service" 2>/dev/null; rm -rf "$scratch"' EXIT
for _ in $(seq 100); do
  [[ -S $scratch/speechd.sock ]] && break
  if ! kill -0 "$service" 2>/dev/null; then
    echo "the speech service did not start:" >&2
    cat "$scratch/service.out" "$scratch"/*.log >&2 || true
    exit 1
  fi
  sleep 0.05
done
[[ -S $scratch/speechd.sock ]] || { echo "the speech service did not open its socket" >&2; exit 1; }
"$@"
