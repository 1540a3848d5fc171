#!/usr/bin/env bash
# hid.exe at rest (bench_idle.exe).
#   bench/idle.sh <build-folder> [seconds per state, default 30]
exec "$(dirname "$0")/service.sh" "${1:?build folder, e.g. build-bench}" idle --seconds "${2:-30}"
