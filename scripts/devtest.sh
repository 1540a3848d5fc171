#!/usr/bin/env bash
# For working on one part of the tree while others work on theirs:
#   scripts/devtest.sh <build-name> <ctest-regex> [target ...]
# builds only the given targets in build-<build-name>/ (Windows build), then
# runs the matching tests under Wine on a display of its own. Set NATIVE=1 to
# use the native build (build-<build-name>/native) instead.
set -euo pipefail
name=${1:?build name}; regex=${2:?ctest regex}
export NEBRIX_BUILD="$(cd "$(dirname "$0")/.." && pwd)/build-$name"
. "$(dirname "$0")/lib.sh"
nebrix_fixed_layout "$@"
shift 2
nebrix_mark_run
if [ "${NATIVE:-0}" = 1 ]; then
  nebrix_build_native "$@"
  ctest --test-dir "$NEBRIX_BUILD/native" -R "$regex" --output-on-failure -j"$NEBRIX_JOBS"
  exit
fi
nebrix_end_stale
nebrix_build_windows "$@"
cleanup() { nebrix_stop_slots; nebrix_stop_prefix; nebrix_stop_display; }
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
nebrix_start_display
nebrix_start_slots
nebrix_test_prefix "$NEBRIX_BUILD/wineprefix"
nebrix_ctest_windows -R "$regex" --output-on-failure -j"$NEBRIX_JOBS"
