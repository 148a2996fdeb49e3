#!/usr/bin/env bash
# Sets up a Debian machine for Lodvane and builds it.
#   ./lodvane.sh run    install what is missing, build, start Lodvane
#   ./lodvane.sh test   install what is missing, build, run every test headless
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake ninja-build g++ ccache pkg-config qt6-base-dev qt6-charts-dev libqt6charts6-dev
  libqt6sql6-sqlite libqt6sql6-psql libsqlite3-dev libcurl4-openssl-dev libxlsxwriter-dev
  libsodium-dev libpq-dev libcups2-dev libxcb1-dev libgtest-dev libgmock-dev googletest libbenchmark-dev poppler-utils
  sqlite3 unzip libgl1-mesa-dev xvfb xauth trayer openbox xdotool fonts-dejavu-core
  fonts-liberation2 clang-format)

say() { printf '\n== %s\n' "$*"; }

install_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -eq 0 ]; then
    say "All required Debian packages are installed"
    return
  fi
  say "Installing Debian packages: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

build() {
  local werror=OFF postgres=OFF
  [ "${CI:-}" = "true" ] && werror=ON
  [ -n "${LODVANE_TEST_PGSERVER:-}" ] && postgres=ON
  say "Configuring (build/, warnings as errors: $werror, PostgreSQL tests: $postgres)"
  # Optimised as it runs at a desk, without debug information, which took a third of the
  # build's time.
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DLODVANE_WERROR=$werror -DLODVANE_BENCH=ON -DLODVANE_TEST_POSTGRES=$postgres >/dev/null
  say "Building"
  cmake --build build -j "$(nproc)"
}

case "${1:-}" in
  run)
    install_packages
    build
    say "Starting Lodvane (data folder: ${LODVANE_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/Lodvane})"
    exec ./build/lodvane
    ;;
  test)
    install_packages
    build
    if [ -n "${LODVANE_TEST_PGSERVER:-}" ]; then
      say "Running all tests headless, on SQLite and on PostgreSQL at $LODVANE_TEST_PGSERVER"
    else
      say "Running all tests headless on SQLite (PostgreSQL skipped: set LODVANE_TEST_PGSERVER=host:port, with PGUSER and PGPASSWORD, to run them there too)"
    fi
    cd build
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"
    ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
