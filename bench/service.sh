#!/usr/bin/env bash
# Runs one of the hid.exe benchmarks of a build folder (bench_<name>.exe) in
# that folder's Wine prefix, on a display of its own, with the Linux pid of
# the prefix's server as --wineserver and the staged hid.exe taking
# setupapi.dll from beside it. idle.sh and apply.sh call it.
#   bench/service.sh <build-folder> <name> [arguments of the benchmark]
set -euo pipefail
build=$(cd "${1:?build folder, e.g. build-bench}" && pwd)
name=${2:?benchmark: idle or apply}
shift 2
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
# Wine reads this at start.
export WINEDLLOVERRIDES=setupapi=n,b
wine "$build/bench/bench_$name.exe" --wineserver "$pid" "$@"
