#!/usr/bin/env bash
# Set-up, build, run and test Keypip on Debian 12.
#   scripts/dev.sh run    install what is missing, build, start the program
#   scripts/dev.sh test   install what is missing, build, run every test
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build="${KEYPIP_BUILD_DIR:-$root/build}"

# Everything the build, the tests and the program need, as Debian packages.
packages=(
  # toolchain
  g++ cmake ninja-build pkg-config
  # Qt 6 Widgets, SQL (SQLite driver), Network, Multimedia, platform plug-ins
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite qt6-qpa-plugins qt6-multimedia-dev
  libgl-dev
  # coroutines on the Qt event loop, JSON, speech
  qcoro-qt6-dev nlohmann-json3-dev flite1-dev
  # tests and benchmarks (tzdata: day-boundary tests across a daylight-saving change)
  libgtest-dev libgmock-dev libbenchmark-dev tzdata
  # fonts: Chinese UI, emoji, monospace prompt, icons
  fonts-noto-cjk fonts-noto-color-emoji fonts-dejavu-core fonts-material-design-icons-iconfont
  # window tests and the start-up benchmark
  xvfb xauth openbox xdotool x11-utils
  # the sound check: a PulseAudio null sink, recorded and measured
  pulseaudio sox python3
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"
  elif command -v sudo >/dev/null 2>&1; then sudo "$@"
  else echo "dev.sh: need root or sudo to install: $*" >&2; exit 1
  fi
}

install_deps() {
  local missing=()
  for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root apt-get update
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
  fi
}

configure_and_build() {
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  cmake --build "$build" --parallel "$(nproc)"
}

case "${1:-}" in
  run)
    install_deps
    configure_and_build -DKEYPIP_WERROR=OFF
    exec "$build/runner/keypip"
    ;;
  test)
    install_deps
    configure_and_build -DKEYPIP_WERROR=ON
    cd "$build"
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 300 -j "$(nproc)"
    ;;
  deps)
    install_deps
    ;;
  build)
    install_deps
    configure_and_build
    ;;
  *)
    echo "usage: $0 run|test|deps|build" >&2
    exit 2
    ;;
esac
