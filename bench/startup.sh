#!/usr/bin/env bash
# Start-up figures of the real program under Xvfb with a window manager:
# milliseconds from exec to the first painted frame, and resident memory
# 2 s after start. Prints the median of N runs.
#   bench/startup.sh [path/to/keypip] [runs]
set -euo pipefail
bin="${1:-build/runner/keypip}"
runs="${2:-7}"
display=":97"
tmp=$(mktemp -d)
pulse=""
trap 'kill $wm $xvfb $pulse 2>/dev/null || true; rm -rf "$tmp"' EXIT

# A sound server with a null sink, as a desktop has one (the program opens its output).
export PULSE_SERVER="unix:$tmp/pulse.sock" PULSE_RUNTIME_PATH="$tmp/pulse"
if command -v pulseaudio >/dev/null; then
  HOME="$tmp" pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
    -L "module-null-sink sink_name=keypip_null" \
    -L "module-native-protocol-unix auth-anonymous=1 socket=$tmp/pulse.sock" >/dev/null 2>&1 & pulse=$!
fi

Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 & xvfb=$!
sleep 0.5
DISPLAY="$display" openbox >/dev/null 2>&1 & wm=$!
sleep 0.5

frames=(); mains=(); rss=()
for i in $(seq "$runs"); do
  rm -rf "$tmp/home"
  # The clock is read inside the child right before it execs the program, so neither
  # a fork nor a `date` process is counted.
  (
    echo "${EPOCHREALTIME/./}" >"$tmp/start"
    HOME="$tmp/home" XDG_DATA_HOME="$tmp/home/data" DISPLAY="$display" \
      QT_QPA_PLATFORM=xcb QT_LOGGING_RULES="keypip.startup.debug=true" exec "$bin"
  ) >"$tmp/out" 2>&1 & pid=$!
  # No polling while it starts: a poll loop's processes would compete with it.
  sleep 2
  rss+=("$(awk '/VmRSS/ {print $2}' /proc/$pid/status)")
  kill "$pid"; wait "$pid" 2>/dev/null || true
  start=$(( $(cat "$tmp/start") / 1000 ))
  at=$(grep -o 'first frame at [0-9]*' "$tmp/out" | awk '{print $4}')
  begins=$(grep -o 'sequence begins at [0-9]*' "$tmp/out" | awk '{print $4}')
  frames+=("$((at - start))"); mains+=("$((begins - start))")
done

median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
echo "runs: $runs"
echo "exec to first frame (ms): $(median "${frames[@]}")  [${frames[*]}]"
echo "  of which exec to the start-up sequence (ms): $(median "${mains[@]}")  [${mains[*]}]"
echo "resident memory after start (MiB): $(( $(median "${rss[@]}") / 1024 ))  [${rss[*]} KiB]"
