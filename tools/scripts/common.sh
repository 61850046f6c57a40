# Shared by ./play and ./run-tests: installs what a fresh Debian machine lacks
# and builds the game.

velto3_packages="cmake ninja-build g++ clang libclang-rt-14-dev pkg-config libsdl2-dev libgtest-dev libgmock-dev libbenchmark-dev libfreetype-dev fonts-dejavu-core libespeak-ng-dev xvfb xauth"

velto3_install() {
  local missing=""
  for p in $velto3_packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
  done
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages:$missing (run as root, or install them with apt-get)" >&2
    return 1
  fi
  echo "Installing:$missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq && apt-get install -y -qq $missing >/dev/null
}

# velto3_build DIR [cmake options...]
velto3_build() {
  local dir="$1"; shift
  cmake -S "$velto3_root" -B "$dir" -G Ninja "$@" >/dev/null && cmake --build "$dir"
}
