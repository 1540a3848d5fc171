#!/usr/bin/env bash
# Runs bench_idle.exe of a build folder in that folder's Wine prefix, on a
# display of its own, and hands it the Linux pid of the prefix's server.
#   bench/idle.sh <build-folder> [seconds per state, default 30]
set -euo pipefail
build=$(cd "${1:?build folder, e.g. build-bench}" && pwd)
seconds=${2:-30}
. "$(dirname "$0")/../scripts/lib.sh"
cleanup() { nebrix_stop_prefix; nebrix_stop_display; }
trap cleanup EXIT
nebrix_start_display
nebrix_prefix "$build/wineprefix" test
# A prefix's server works in a folder named after the prefix's device and inode.
dir=$(printf 'server-%x-%x' $(stat -c '%d %i' "$WINEPREFIX"))
pid=""
for p in $(pgrep -x 'wineserver(64)?'); do
  case "$(readlink "/proc/$p/cwd" 2>/dev/null)" in */"$dir") pid=$p ;; esac
done
[ -n "$pid" ] || { echo "no Wine server found for $WINEPREFIX" >&2; exit 1; }
# The staged hid.exe takes setupapi.dll from beside it (Wine reads this at start).
export WINEDLLOVERRIDES=setupapi=n,b
wine "$build/bench/bench_idle.exe" --wineserver "$pid" --seconds "$seconds"
