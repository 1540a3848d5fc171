#!/usr/bin/env bash
# Builds everything and runs every test: the Windows tests under Wine, each
# checked one in a prefix and on a display of its own (the slots) and the rest
# in one shared prefix and display; the native tests with sanitizers; and,
# meanwhile, the fuzzers.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

nebrix_deps
nebrix_build_windows
nebrix_build_native

fuzz_log=$(mktemp)
fuzz_pid=""
cleanup() {
  [ -n "$fuzz_pid" ] && kill "$fuzz_pid" 2>/dev/null
  rm -f "$fuzz_log"
  nebrix_stop_slots; nebrix_stop_prefix; nebrix_stop_display
}
trap cleanup EXIT
# The fuzzers run for a fixed time beside the tests, below them in priority.
nice -n 10 "$NEBRIX_ROOT/scripts/fuzz.sh" "$NEBRIX_BUILD/native/fuzz" >"$fuzz_log" 2>&1 &
fuzz_pid=$!
nebrix_start_display
nebrix_start_slots
nebrix_test_prefix "$NEBRIX_BUILD/wineprefix"

status=0
echo "== Windows tests (Wine, display $DISPLAY and $NEBRIX_SLOTS slots)"
nebrix_ctest_windows -j"$NEBRIX_JOBS" --output-on-failure || status=1
echo "== Native tests"
ctest --test-dir "$NEBRIX_BUILD/native" -j"$NEBRIX_JOBS" --output-on-failure || status=1
echo "== Fuzzers"
wait "$fuzz_pid" || status=1
fuzz_pid=""
cat "$fuzz_log"
exit $status
