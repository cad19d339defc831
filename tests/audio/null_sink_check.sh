#!/usr/bin/env bash
# Plays the real program through a PulseAudio null sink and checks what it
# hears (see null_sink_check.py). Exits 77 (skipped) when a tool is missing.
#   tests/audio/null_sink_check.sh [path/to/keypip] [--max-delay-ms N] [--keep DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin="${1:-build/runner/keypip}"
shift || true
if ! command -v python3 >/dev/null 2>&1; then
  echo "null_sink_check: SKIP: not installed: python3"
  exit 77
fi
# Starting X, a window manager and a sound server on a loaded machine can miss
# a start-up deadline; one more attempt tells that apart from a real fault.
status=0
python3 "$here/null_sink_check.py" "$bin" "$@" || status=$?
if [ "$status" -ne 0 ] && [ "$status" -ne 77 ]; then
  echo "null_sink_check: first attempt failed ($status), trying once more"
  status=0
  python3 "$here/null_sink_check.py" "$bin" "$@" || status=$?
fi
exit "$status"
