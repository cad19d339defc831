#!/usr/bin/env bash
# Start-up figures of the real program under Xvfb with a window manager:
# milliseconds from exec to the first painted frame, and resident memory
# 1.5 s after start. Prints the median of N runs.
#   bench/startup.sh [path/to/keypip] [runs]
set -euo pipefail
bin="${1:-build/runner/keypip}"
runs="${2:-7}"
display=":97"
tmp=$(mktemp -d)
trap 'kill $wm $xvfb 2>/dev/null || true; rm -rf "$tmp"' EXIT

Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 & xvfb=$!
sleep 0.5
DISPLAY="$display" openbox >/dev/null 2>&1 & wm=$!
sleep 0.5

frames=(); rss=()
for i in $(seq "$runs"); do
  start=$(date +%s%3N)
  HOME="$tmp" XDG_DATA_HOME="$tmp/data" DISPLAY="$display" QT_QPA_PLATFORM=xcb \
    QT_LOGGING_RULES="keypip.startup.debug=true" "$bin" >"$tmp/out" 2>&1 & pid=$!
  for _ in $(seq 100); do
    grep -q "first frame at" "$tmp/out" && break
    sleep 0.05
  done
  sleep 1.5
  rss+=("$(awk '/VmRSS/ {print $2}' /proc/$pid/status)")
  kill "$pid"; wait "$pid" 2>/dev/null || true
  at=$(grep -o 'first frame at [0-9]*' "$tmp/out" | awk '{print $4}')
  frames+=("$((at - start))")
done

median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
echo "runs: $runs"
echo "exec to first frame (ms): $(median "${frames[@]}")  [${frames[*]}]"
echo "resident memory after start (MiB): $(( $(median "${rss[@]}") / 1024 ))  [${rss[*]} KiB]"
