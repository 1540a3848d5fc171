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
trap 'exit 130' INT TERM
if [ -z "${DISPLAY:-}" ]; then
  nebrix_start_display
  echo "No display: started Xvfb on $DISPLAY"
fi
nebrix_prefix "$NEBRIX_BUILD/runprefix"
# The per-user folder, as the configuration program leaves it after its first start.
wine cmd /c mkdir '%APPDATA%\Nebrix\PZW-730' >/dev/null 2>&1 || true

# The program folder, staged beside the virtual mouse's hid.dll and
# setupapi.dll (never put into build/bin itself).
run="$NEBRIX_BUILD/run"
rm -rf "$run"
mkdir -p "$run"
cp -r "$NEBRIX_BUILD/bin/." "$run/"
cp "$NEBRIX_BUILD/vmouse/hid.dll" "$NEBRIX_BUILD/vmouse/setupapi.dll" "$NEBRIX_BUILD/vmouse/vmouse.exe" "$run/"
cd "$run"
echo "Starting the virtual mouse and hid.exe from $run (Ctrl+C ends)."
echo "Reports appear below and in $run/vmouse.log; type 'dpi N', 'unplug' or 'plug'."
# The override must be in the environment Wine starts with.
# In the background so that a signal reaches the traps at once; the console
# stays the virtual mouse's input.
WINEDLLOVERRIDES="setupapi=n,b" wine ./vmouse.exe --echo --run hid.exe <&0 &
wait $!
