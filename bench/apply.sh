#!/usr/bin/env bash
# Apply's round trip to hid.exe (bench_apply.exe).
#   bench/apply.sh <build-folder> [sends, default 9]
exec "$(dirname "$0")/service.sh" "${1:?build folder, e.g. build-bench}" apply --sends "${2:-9}"
