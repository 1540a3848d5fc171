#!/usr/bin/env bash
# Runs every libFuzzer target in the given folder for a bounded time, all at
# once, each from its seed corpus in tests/fuzz/<target>/ (copied, so the
# committed seeds stay as they are). A fixed seed keeps a run reproducible.
# The fuzzers end with this script, also when it is stopped or killed.
set -uo pipefail
dir=${1:?fuzzer folder}
seconds=${FUZZ_SECONDS:-30}
root=$(cd "$(dirname "$0")/.." && pwd)
[ -d "$dir" ] || { echo "no fuzzers built"; exit 0; }
work=$(mktemp -d)
pids=() names=()
stop() {
  [ ${#pids[@]} -gt 0 ] && kill "${pids[@]}" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap 'stop; exit 143' TERM
trap 'stop; exit 130' INT
trap 'stop; exit 129' HUP
# Each fuzzer is killed by the kernel when this script dies, however it dies.
deathsig=()
setpriv --pdeathsig KILL true 2>/dev/null && deathsig=(setpriv --pdeathsig KILL)
for f in "$dir"/*; do
  [ -x "$f" ] || continue
  name=$(basename "$f")
  mkdir -p "$work/$name"
  [ -d "$root/tests/fuzz/$name" ] && cp "$root/tests/fuzz/$name"/* "$work/$name"/ 2>/dev/null
  "${deathsig[@]}" "$f" -max_total_time="$seconds" -seed="${FUZZ_SEED:-1}" -rss_limit_mb=2048 -print_final_stats=0 \
       -artifact_prefix="$work/$name-" "$work/$name" >"$work/$name.log" 2>&1 &
  pids+=($!) names+=("$name")
done
status=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz ${names[$i]}: ok ($(grep -c . "$work/${names[$i]}.log") log lines)"
  else
    echo "fuzz ${names[$i]}: FAILED"; tail -n 60 "$work/${names[$i]}.log"; status=1
  fi
done
pids=()
rm -rf "$work"
exit $status
