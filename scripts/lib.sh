# Shared by run.sh and test.sh: packages, builds, the Wine prefix and the display.
# Sourced, not run.

NEBRIX_ROOT=${NEBRIX_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
NEBRIX_BUILD=${NEBRIX_BUILD:-$NEBRIX_ROOT/build}
NEBRIX_JOBS=${NEBRIX_JOBS:-$(nproc)}

NEBRIX_PACKAGES="cmake make g++-mingw-w64-x86-64-posix mingw-w64-tools wine wine64 xvfb xauth \
googletest xdotool python3 python3-pil imagemagick clang libclang-rt-14-dev x11-utils fonts-wine python3-reportlab"

# Installs the Debian packages that are missing (as root), or names the one line to run.
nebrix_deps() {
  local missing="" p
  for p in $NEBRIX_PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
  done
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" = 0 ]; then
    echo "Installing:$missing"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing >/dev/null
  else
    echo "Missing packages. Run once:"
    echo "  sudo apt-get install -y$missing"
    exit 1
  fi
}

# Either build takes optional target names; without them it builds everything.
nebrix_targets() { local t; for t in "$@"; do printf -- '--target %s ' "$t"; done; }

nebrix_build_windows() {
  cmake -S "$NEBRIX_ROOT" -B "$NEBRIX_BUILD" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$NEBRIX_ROOT/cmake/mingw-w64.cmake" >/dev/null
  # shellcheck disable=SC2046
  cmake --build "$NEBRIX_BUILD" -j"$NEBRIX_JOBS" $(nebrix_targets "$@")
}

nebrix_build_native() {
  cmake -S "$NEBRIX_ROOT" -B "$NEBRIX_BUILD/native" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
  # shellcheck disable=SC2046
  cmake --build "$NEBRIX_BUILD/native" -j"$NEBRIX_JOBS" $(nebrix_targets "$@")
}

# A Wine prefix of our own; created once (about 7 s), then reused.
nebrix_prefix() {
  export WINEPREFIX="$1"
  export WINEDEBUG=${WINEDEBUG:--all}
  export WINEARCH=win64
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    WINEDLLOVERRIDES="mscoree,mshtml=" wineboot -i >/dev/null 2>&1
    wineserver -w
  fi
  # Keep the prefix's server running while we work: each program then starts fast.
  wineserver -p
  # The skin's face, Tahoma, is one of Wine's own fonts; a prefix made by
  # wineboot does not list them, and GDI would draw DejaVu in its place.
  wine reg add 'HKCU\Software\Wine\Fonts' /v Path /d 'Z:\usr\share\wine\fonts' /f >/dev/null 2>&1 || true
  # Start the prefix's services now, silently: started by the first test they
  # would keep that test's output pipe open and CTest would wait for it.
  wine cmd /c exit >/dev/null 2>&1 || true
  # The test display has no window manager; unmanaged windows spare Wine its
  # 2 s wait for one at every window created or destroyed.
  if [ "${2:-}" = test ]; then
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 || true
  fi
}

nebrix_stop_prefix() {
  [ -n "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null || true
}

# An Xvfb display of our own on a free number.
NEBRIX_XVFB_PID=""
nebrix_start_display() {
  local n=90
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  NEBRIX_XVFB_PID=$!
  local i
  for i in $(seq 1 100); do
    [ -e "/tmp/.X11-unix/X$n" ] && break
    sleep 0.05
  done
  export DISPLAY=":$n"
}

nebrix_stop_display() {
  [ -n "$NEBRIX_XVFB_PID" ] && kill "$NEBRIX_XVFB_PID" 2>/dev/null || true
  NEBRIX_XVFB_PID=""
}
