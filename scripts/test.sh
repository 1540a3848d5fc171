#!/usr/bin/env bash
# Builds everything and runs every test: the Windows tests under Wine, each
# checked one in a prefix and on a display of its own (the slots) and the rest
# in one shared prefix and display; the native tests with sanitizers; and,
# meanwhile, the fuzzers.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
nebrix_fixed_layout "$@"
nebrix_mark_run

nebrix_deps
# Before the build: a fuzzer still running would keep its file from being linked.
nebrix_end_stale
nebrix_build_windows
nebrix_build_native

fuzz_log=$(mktemp)
fuzz_pid="" step_pid=""
cleanup() {
  [ -n "$step_pid" ] && kill "$step_pid" 2>/dev/null
  [ -n "$fuzz_pid" ] && { kill "$fuzz_pid" 2>/dev/null; wait "$fuzz_pid" 2>/dev/null; }
  rm -f "$fuzz_log"
  nebrix_stop_slots; nebrix_stop_prefix; nebrix_stop_display
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP
# Runs a step in the background and waits for it, so that a signal is
# handled at once rather than when the step ends.
step() {
  "$@" &
  step_pid=$!
  local rc=0
  wait "$step_pid" || rc=$?
  step_pid=""
  return $rc
}
# The fuzzers run for a fixed time beside the tests, below them in priority;
# the kernel ends them if this script dies without its traps.
deathsig=()
setpriv --pdeathsig KILL true 2>/dev/null && deathsig=(setpriv --pdeathsig KILL)
"${deathsig[@]}" nice -n 10 "$NEBRIX_ROOT/scripts/fuzz.sh" "$NEBRIX_BUILD/native/fuzz" >"$fuzz_log" 2>&1 &
fuzz_pid=$!
nebrix_start_display
nebrix_start_slots
nebrix_test_prefix "$NEBRIX_BUILD/wineprefix"

status=0
echo "== Windows tests (Wine, display $DISPLAY and $NEBRIX_SLOTS slots)"
step nebrix_ctest_windows -j"$NEBRIX_JOBS" --output-on-failure || status=1
echo "== Native tests"
step ctest --test-dir "$NEBRIX_BUILD/native" -j"$NEBRIX_JOBS" --output-on-failure || status=1
echo "== Fuzzers"
wait "$fuzz_pid" || status=1
fuzz_pid=""
cat "$fuzz_log"
exit $status
