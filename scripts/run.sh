#!/usr/bin/env bash
# Builds the programs and starts them under Wine. Without a display of its
# own it opens one (Xvfb). Without the mouse attached (always, under Wine) the
# virtual mouse stands in for it.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

nebrix_deps
nebrix_build_windows

cleanup() { nebrix_stop_prefix; nebrix_stop_display; }
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  nebrix_start_display
  echo "No display: started Xvfb on $DISPLAY"
fi
nebrix_prefix "$NEBRIX_BUILD/runprefix"

cd "$NEBRIX_BUILD/bin"
echo "Starting Gaming.exe from $NEBRIX_BUILD/bin (Ctrl+C ends)"
wine ./Gaming.exe
wineserver -w
