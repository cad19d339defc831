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
exec python3 "$here/null_sink_check.py" "$bin" "$@"
