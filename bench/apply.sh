#!/usr/bin/env bash
# Runs bench_apply.exe of a build folder in that folder's Wine prefix, on a
# display of its own.
#   bench/apply.sh <build-folder> [sends, default 9]
set -euo pipefail
build=$(cd "${1:?build folder, e.g. build-bench}" && pwd)
sends=${2:-9}
. "$(dirname "$0")/../scripts/lib.sh"
cleanup() { nebrix_stop_prefix; nebrix_stop_display; }
trap cleanup EXIT
nebrix_start_display
nebrix_prefix "$build/wineprefix" test
# The staged hid.exe takes setupapi.dll from beside it (Wine reads this at start).
export WINEDLLOVERRIDES=setupapi=n,b
wine "$build/bench/bench_apply.exe" "$sends"
