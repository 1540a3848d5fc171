#!/usr/bin/env bash
# Builds everything and runs every test: the Windows tests under Wine on a
# display of their own, the native tests with sanitizers, and the fuzzers.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

nebrix_deps
nebrix_build_windows
nebrix_build_native

cleanup() { nebrix_stop_prefix; nebrix_stop_display; }
trap cleanup EXIT
nebrix_start_display
nebrix_prefix "$NEBRIX_BUILD/wineprefix" test

status=0
echo "== Windows tests (Wine, display $DISPLAY)"
ctest --test-dir "$NEBRIX_BUILD" -j"$NEBRIX_JOBS" --output-on-failure || status=1
echo "== Native tests"
ctest --test-dir "$NEBRIX_BUILD/native" -j"$NEBRIX_JOBS" --output-on-failure || status=1
echo "== Fuzzers"
"$NEBRIX_ROOT/scripts/fuzz.sh" "$NEBRIX_BUILD/native/fuzz" || status=1
exit $status
