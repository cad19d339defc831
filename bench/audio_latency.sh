#!/usr/bin/env bash
# Key-to-sound delay of the real program: types into the practice view under
# Xvfb, records a PulseAudio null sink and measures when each click starts
# (goal: every click within 30 ms of its key). Prints the delays it measured.
#   bench/audio_latency.sh [path/to/keypip] [runs]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin="${1:-$root/build/runner/keypip}"
runs="${2:-3}"
status=0
for i in $(seq "$runs"); do
  "$root/tests/audio/null_sink_check.sh" "$bin" --max-delay-ms 30 | grep -E "click delays|FAIL|SKIP" || status=$?
done
exit "$status"
