#!/usr/bin/env bash
# Start-up figures of the real program under Xvfb with a window manager, a session bus
# and a sound server: milliseconds from exec to the first painted frame, and resident memory 2 s
# after start. Prints the median of N runs. With build/bench/startup_floor beside the
# program, a bare Qt window is measured in the same runs, alternately, for comparison.
#   bench/startup.sh [path/to/keypip] [runs]
set -euo pipefail
bin="${1:-build/runner/keypip}"
runs="${2:-7}"
floor="$(dirname "$bin")/../bench/startup_floor"
display=":97"
tmp=$(mktemp -d)
pulse=""; bus=""
trap 'kill $wm $xvfb $pulse $bus 2>/dev/null || true; rm -rf "$tmp"' EXIT

Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 & xvfb=$!
sleep 0.5
DISPLAY="$display" openbox >/dev/null 2>&1 & wm=$!
# A sound server with a null sink, as a desktop has one (the program opens its output).
export PULSE_SERVER="unix:$tmp/pulse.sock" PULSE_RUNTIME_PATH="$tmp/pulse"
if command -v pulseaudio >/dev/null; then
  HOME="$tmp" pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
    -L "module-null-sink sink_name=keypip_null" \
    -L "module-native-protocol-unix auth-anonymous=1 socket=$tmp/pulse.sock" >/dev/null 2>&1 & pulse=$!
fi
# A session bus, as a desktop session has (settings, accessibility).
if command -v dbus-daemon >/dev/null; then
  dbus-daemon --session --nofork --print-address=3 --address="unix:path=$tmp/bus" 3>"$tmp/bus-address" \
    >/dev/null 2>&1 & bus=$!
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$tmp/bus"
fi
sleep 0.5

# once <program> <name>: one start; appends to <name>_frames, <name>_mains, <name>_rss.
once() {
  local -n frames_="$2_frames" mains_="$2_mains" rss_="$2_rss"
  rm -rf "$tmp/home"
  # The clock is read inside the child right before it execs the program, so neither
  # a fork nor a `date` process is counted.
  (
    echo "${EPOCHREALTIME/./}" >"$tmp/start"
    HOME="$tmp/home" XDG_DATA_HOME="$tmp/home/data" DISPLAY="$display" \
      QT_QPA_PLATFORM=xcb QT_LOGGING_RULES="keypip.startup.debug=true" exec "$1"
  ) >"$tmp/out" 2>&1 & local pid=$!
  # No polling while it starts: a poll loop's processes would compete with it.
  sleep 2
  rss_+=("$(awk '/VmRSS/ {print $2}' /proc/$pid/status)")
  kill "$pid"; wait "$pid" 2>/dev/null || true
  local start=$(( $(cat "$tmp/start") / 1000 ))
  local at begins
  at=$(grep -o 'first frame at [0-9]*' "$tmp/out" | awk '{print $4}')
  begins=$(grep -o 'sequence begins at [0-9]*' "$tmp/out" | awk '{print $4}')
  frames_+=("$((at - start))"); mains_+=("$((begins - start))")
}

median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
report() {
  local -n frames_="$1_frames" mains_="$1_mains" rss_="$1_rss"
  echo "exec to first frame (ms): $(median "${frames_[@]}")  [${frames_[*]}]"
  echo "  of which exec to the start-up sequence (ms): $(median "${mains_[@]}")  [${mains_[*]}]"
  echo "resident memory after start (MiB): $(awk -v k="$(median "${rss_[@]}")" 'BEGIN {printf "%.1f", k / 1024}')  [${rss_[*]} KiB]"
}

app_frames=(); app_mains=(); app_rss=(); floor_frames=(); floor_mains=(); floor_rss=()
for i in $(seq "$runs"); do
  once "$bin" app
  [ -x "$floor" ] && once "$floor" floor
done
echo "runs: $runs"
report app
if [ -x "$floor" ]; then
  echo "for comparison, a bare Qt window with one line of text in the same font:"
  report floor | sed 's/^/  /'
fi
