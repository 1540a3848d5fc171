#!/usr/bin/env bash
# CTest's command for a Windows test program:
#   wine-test.sh <slots folder> [--shard K/N] <program> [args...]
# A test given a slot by CTest (resource "slots", see nebrix_start_slots in
# lib.sh) runs in that slot's Wine prefix on that slot's display, beside the
# tests of the other slots. Any other test, or any test when CTest was run
# without the slots, runs in the environment's prefix and display, one at a
# time: the lock below keeps it from meeting another one there.
# --shard runs one GoogleTest shard of the program.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
slots=${1:?slots folder}; shift
if [ "${1:-}" = --shard ]; then
  export GTEST_SHARD_INDEX=${2%/*} GTEST_TOTAL_SHARDS=${2#*/}
  shift 2
fi

# Ends the programs still running in the slot's prefix ($1: "before" or
# "after" the test), so that what one test left (a hid.exe, a Gaming.exe, a
# vmouse.exe) never meets the slot's next test.
end_leftovers() {
  local list
  list=$(nebrix_prefix_programs "$WINEPREFIX")
  [ -n "$list" ] || return 0
  echo "wine-test: ending what was left running in slot $slot $1 the test:" $(cut -d' ' -f2- <<<"$list") >&2
  # shellcheck disable=SC2046
  nebrix_kill_wait $(cut -d' ' -f1 <<<"$list")
}

# CTEST_RESOURCE_GROUP_0_SLOTS is "id:<slot>,slots:1".
slot=${CTEST_RESOURCE_GROUP_0_SLOTS:-}
slot=${slot#id:}; slot=${slot%%,*}
if [ -n "$slot" ] && [ -f "$slots/$slot/display" ]; then
  export WINEPREFIX="$slots/$slot/prefix"
  DISPLAY=$(cat "$slots/$slot/display")
  export DISPLAY
  end_leftovers before
  # The pointer stays where the slot's last test left it, perhaps over a
  # control of this one's window: each test starts with it in the corner,
  # off every window.
  xdotool mousemove 1278 1022 2>/dev/null || true
  rc=0; wine "$@" || rc=$?
  [ $rc = 0 ] || echo "wine-test: exit $rc in slot $slot" >&2
  end_leftovers after
  exit $rc
fi
prefix=${WINEPREFIX:-$HOME/.wine}
exec flock "$prefix/.nebrix-test.lock" wine "$@"
