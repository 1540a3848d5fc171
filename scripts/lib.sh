# Shared by run.sh and test.sh: packages, builds, the Wine prefix and the display.
# Sourced, not run.

NEBRIX_ROOT=${NEBRIX_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
NEBRIX_BUILD=${NEBRIX_BUILD:-$NEBRIX_ROOT/build}
NEBRIX_JOBS=${NEBRIX_JOBS:-$(nproc)}

NEBRIX_PACKAGES="cmake make g++-mingw-w64-x86-64-posix mingw-w64-tools wine wine64 xvfb xauth \
googletest xdotool python3 python3-pil imagemagick clang libclang-rt-14-dev x11-utils fonts-wine python3-reportlab"

# Debian's Wine has no preloader, and its loader sits at 0x7d000000. The
# kernel places the heap of such a program anywhere in the 1 GB above it;
# now and then (2 starts in 21000 here) it lands on 0x7ff00000-0x7fff0000, where
# Wine maps its shared user data, and the new process ends before it runs
# ("failed to map the shared user data", CreateProcess error 1359). Without
# address randomisation the heap starts right after the loader. Runs the
# calling script ("$0" with its arguments) again that way, once.
nebrix_fixed_layout() {
  [ "${NEBRIX_FIXED_LAYOUT:-}" = 1 ] && return 0
  # Where the layout cannot be set (a container that refuses it) the run
  # goes on as it is.
  setarch "$(uname -m)" -R true 2>/dev/null || return 0
  export NEBRIX_FIXED_LAYOUT=1
  exec setarch "$(uname -m)" -R bash "$0" "$@"
}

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
  nebrix_prefix_settings "${2:-}"
  nebrix_prefix_services
}

# What every prefix of ours sets (the current WINEPREFIX); "test" for tests.
nebrix_prefix_settings() {
  # The skin's face, Tahoma, is one of Wine's own fonts; a prefix made by
  # wineboot does not list them, and GDI would draw DejaVu in its place.
  wine reg add 'HKCU\Software\Wine\Fonts' /v Path /d 'Z:\usr\share\wine\fonts' /f >/dev/null 2>&1 || true
  # The test display has no window manager; unmanaged windows spare Wine its
  # 2 s wait for one at every window created or destroyed.
  if [ "${1:-}" = test ]; then
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 || true
  fi
}

# Starts the prefix's services now, silently: started by the first test they
# would keep that test's output pipe open and CTest would wait for it.
nebrix_prefix_services() { wine cmd /c exit >/dev/null 2>&1 || true; }

nebrix_stop_prefix() {
  [ -n "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null || true
}

# An Xvfb display of our own on a free number.
NEBRIX_XVFB_PID=""
nebrix_start_display() {
  nebrix_xvfb "$(mktemp -u)"
  NEBRIX_XVFB_PID=$NEBRIX_XVFB_STARTED
  export DISPLAY=$NEBRIX_XVFB_DISPLAY
}

# Starts an Xvfb; sets NEBRIX_XVFB_STARTED (its pid) and NEBRIX_XVFB_DISPLAY.
# Xvfb takes the first free display number itself and tells it through the
# pipe $1 once it accepts clients, so that starts at the same time never
# pick the same number.
nebrix_xvfb() {
  local n=""
  rm -f "$1" && mkfifo "$1"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$1" >/dev/null 2>&1 &
  NEBRIX_XVFB_STARTED=$!
  # Bounded: a busy machine can take a while to start it.
  read -r -t 30 n <"$1" || true
  rm -f "$1"
  [ -n "$n" ] || { echo "Xvfb did not start" >&2; kill "$NEBRIX_XVFB_STARTED" 2>/dev/null; return 1; }
  NEBRIX_XVFB_DISPLAY=":$n"
}

nebrix_stop_display() {
  [ -n "$NEBRIX_XVFB_PID" ] && kill "$NEBRIX_XVFB_PID" 2>/dev/null || true
  NEBRIX_XVFB_PID=""
}

# Test slots: Wine prefixes with a display each, for the tests that may run
# beside one another (nebrix_test OWN_PREFIX) and that CTest hands out as the
# resource "slots" (scripts/wine-test.sh puts each test into its slot). A
# prefix has its own wineserver, registry, user folder, named objects, window
# list, focus and cursor, so tests in different slots never meet. The slots
# are copies of one template prefix, made once per build folder.
NEBRIX_SLOTS=${NEBRIX_SLOTS:-$(( NEBRIX_JOBS < 8 ? NEBRIX_JOBS : 8 ))}
nebrix_slots_dir() { echo "$NEBRIX_BUILD/slots"; }

# Starts $NEBRIX_SLOTS slots and writes CTest's resource file for them.
nebrix_start_slots() {
  local dir i ids="" pids=() status=0
  dir=$(nebrix_slots_dir)
  nebrix_slot_template "$dir/template"
  for i in $(seq 0 $((NEBRIX_SLOTS - 1))); do
    nebrix_start_slot "$dir" "$i" &
    pids+=($!)
    ids="$ids${ids:+,}{\"id\":\"$i\"}"
  done
  for i in "${pids[@]}"; do wait "$i" || status=1; done
  [ $status = 0 ] || return 1
  printf '{"version":{"major":1,"minor":0},"local":[{"slots":[%s]}]}\n' "$ids" >"$dir/resources.json"
}

nebrix_stop_slots() {
  local dir s
  dir=$(nebrix_slots_dir)
  for s in "$dir"/[0-9]*; do
    [ -f "$s/display" ] || continue
    WINEPREFIX="$s/prefix" wineserver -k 2>/dev/null || true
    kill "$(cat "$s/xvfb.pid")" 2>/dev/null || true
    rm -f "$s/display" "$s/xvfb.pid"
  done
}

# The template: a prefix with our test settings, its server stopped so that
# the registry is on disk. Made again (with every slot) when Wine changed.
# It is made beside as $1.part and named $1 once whole, so that a run
# stopped half-way leaves no half-made template.
nebrix_slot_template() {
  local t=$1 version
  version=$(wine --version 2>/dev/null)
  [ "$(cat "$t/.nebrix-wine" 2>/dev/null)" = "$version" ] && return 0
  rm -rf "$(dirname "$t")"
  mkdir -p "$t.part"
  (
    export WINEPREFIX="$t.part" WINEDEBUG=-all WINEARCH=win64
    WINEDLLOVERRIDES="mscoree,mshtml=" wineboot -i >/dev/null 2>&1
    nebrix_prefix_settings test
    wineserver -w
  )
  [ -f "$t.part/system.reg" ] || { echo "wineboot made no prefix in $t.part" >&2; return 1; }
  echo "$version" >"$t.part/.nebrix-wine"
  mv "$t.part" "$t"
}

# A copy of the stopped prefix $1 as $2. Wine's own DLLs, most of its size,
# are only linked: nothing writes them. Copied into $2.part and named $2
# once whole: a prefix that exists is complete.
nebrix_copy_prefix() {
  local part="$2.part"
  rm -rf "$part" && mkdir -p "$part"
  tar -C "$1" --exclude=./drive_c/windows/system32 -cf - . | tar -C "$part" -xf -
  cp -al "$1/drive_c/windows/system32" "$part/drive_c/windows/"
  rm -rf "$2" && mv "$part" "$2"
}

# The shared test prefix: made from the slots' template when there is none.
nebrix_test_prefix() {
  [ -d "$1" ] || nebrix_copy_prefix "$(nebrix_slots_dir)/template" "$1"
  nebrix_prefix "$1" test
}

# Slot $2 in folder $1: its prefix, its display, its running server and services.
nebrix_start_slot() {
  local s="$1/$2"
  [ -d "$s/prefix" ] || { mkdir -p "$s" && nebrix_copy_prefix "$1/template" "$s/prefix"; }
  nebrix_xvfb "$s/display.fifo"
  echo "$NEBRIX_XVFB_STARTED" >"$s/xvfb.pid"
  echo "$NEBRIX_XVFB_DISPLAY" >"$s/display"
  (
    export WINEPREFIX="$s/prefix" WINEDEBUG=-all WINEARCH=win64 DISPLAY="$NEBRIX_XVFB_DISPLAY"
    wineserver -p
    nebrix_prefix_services
  )
}

# Runs the Windows tests of the build (ctest arguments in "$@") with the slots.
# Wine's error lines stay on, so that a failing test's output says what
# Wine could not do (a program that did not start, a DLL not found).
nebrix_ctest_windows() {
  WINEDEBUG=${NEBRIX_TEST_WINEDEBUG:--all,err+all} \
    ctest --test-dir "$NEBRIX_BUILD" --resource-spec-file "$(nebrix_slots_dir)/resources.json" "$@"
}

# Pids of the processes whose environment has exactly the line $1.
nebrix_pids_with_env() {
  grep -lzxF -- "$1" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3 || true
}

# Wine's loaders and server, as the processes' program files.
NEBRIX_WINE_LOADERS="/usr/lib/wine/wine64 /usr/lib/wine/wine64-preloader /usr/lib/wine/wine /usr/lib/wine/wine-preloader"
NEBRIX_WINE_SERVERS="/usr/lib/wine/wineserver64 /usr/lib/wine/wineserver32"

# Whether pid $1 runs one of the program files in $2 (a list of paths).
nebrix_pid_runs() {
  local f
  for f in $2; do
    [ "/proc/$1/exe" -ef "$f" ] && return 0
  done
  return 1
}

# The Windows programs running in prefix $1 other than Wine's own (its
# services, desktop and consoles live in C:\windows), one "pid name" a line.
nebrix_prefix_programs() {
  local p arg0 name
  for p in $(nebrix_pids_with_env "WINEPREFIX=$1"); do
    nebrix_pid_runs "$p" "$NEBRIX_WINE_LOADERS" || continue
    arg0="" name="?"
    IFS= read -r -d '' arg0 2>/dev/null <"/proc/$p/cmdline" || true
    case ${arg0,,} in 'c:\windows\'*) continue ;; esac
    # Wine names each process after its program file.
    IFS= read -r name 2>/dev/null <"/proc/$p/comm" || true
    echo "$p $name"
  done
}

# Whether pid $1 is still running (a zombie is not).
nebrix_pid_alive() {
  local key value
  [ -r "/proc/$1/status" ] || return 1
  while read -r key value _; do
    [ "$key" = State: ] && { [ "$value" != Z ]; return; }
  done 2>/dev/null <"/proc/$1/status"
  return 1
}

# Kills the pids given and waits (5 s at most) until they are gone.
nebrix_kill_wait() {
  local p left i
  [ $# -gt 0 ] || return 0
  kill -KILL "$@" 2>/dev/null || true
  for i in $(seq 100); do
    left=0
    for p in "$@"; do nebrix_pid_alive "$p" && left=1; done
    [ $left = 0 ] && return 0
    sleep 0.05   # no event tells of another process's end
  done
}

# Every process a test run starts (CTest, the test scripts, Wine and its
# programs, the displays, the fuzzers) carries the build folder and the run's
# pid in its environment, so that the next run finds what this one left.
nebrix_mark_run() { export NEBRIX_RUN_OF="tests $NEBRIX_BUILD $$"; }

# Pids of the processes that another test run of this build folder started.
nebrix_other_runs_pids() {
  local own p
  own=" $(nebrix_pids_with_env "NEBRIX_RUN_OF=tests $NEBRIX_BUILD $$" | tr '\n' ' ') "
  for p in $(grep -lzF -- "NEBRIX_RUN_OF=tests $NEBRIX_BUILD " /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3); do
    [ "$p" != $$ ] && [[ $own != *" $p "* ]] && echo "$p"
  done
}

# What a run stopped half-way (killed, the machine restarted) may have left
# of this build folder's tests: its CTest still starting tests, the servers
# and programs of its prefixes, its displays, its fuzzers. Ended before a run
# starts anything of its own.
nebrix_end_stale() {
  local p s i pids=() n=0
  # Again until none is left: a CTest may start a test while it is ended.
  for i in 1 2 3 4 5; do
    mapfile -t pids < <(nebrix_other_runs_pids)
    [ ${#pids[@]} -gt 0 ] || break
    n=$(( n + ${#pids[@]} ))
    nebrix_kill_wait "${pids[@]}"
  done
  for s in "$(nebrix_slots_dir)"/[0-9]*/prefix "$NEBRIX_BUILD/wineprefix"; do
    [ -d "$s" ] && WINEPREFIX="$s" wineserver -k 2>/dev/null || true
  done
  # Wine's own processes of those prefixes, whatever started them.
  pids=()
  for p in $(grep -lzF -- "WINEPREFIX=$(nebrix_slots_dir)/" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3) \
           $(nebrix_pids_with_env "WINEPREFIX=$NEBRIX_BUILD/wineprefix"); do
    nebrix_pid_runs "$p" "$NEBRIX_WINE_LOADERS $NEBRIX_WINE_SERVERS" && pids+=("$p")
  done
  n=$(( n + ${#pids[@]} ))
  nebrix_kill_wait "${pids[@]}"
  [ $n = 0 ] || echo "Ended $n processes that an earlier run of $NEBRIX_BUILD left running"
  for s in "$(nebrix_slots_dir)"/[0-9]*; do rm -f "$s/display" "$s/xvfb.pid"; done
  rm -rf "$(nebrix_slots_dir)"/*.part "$(nebrix_slots_dir)"/[0-9]*/prefix.part "$NEBRIX_BUILD/wineprefix.part"
}
