#!/usr/bin/env bash
# Builds the programs and starts the whole system under Wine: the virtual
# mouse (there is no mouse to talk to under Wine), hid.exe, and Gaming.exe,
# which hid.exe opens once the mouse answers. Without a display of its own it
# opens one (Xvfb) and saves pictures of it when asked at the console.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
nebrix_fixed_layout "$@"

nebrix_deps
nebrix_build_windows

cleanup() { nebrix_stop_prefix; nebrix_stop_display; }
trap cleanup EXIT
trap 'exit 130' INT TERM
# A console line for a mouse that has gone fails like any other command.
trap '' PIPE
headless=0
if [ -z "${DISPLAY:-}" ]; then
  nebrix_start_display
  headless=1
fi
nebrix_prefix "$NEBRIX_BUILD/runprefix"
# The per-user folder, as the configuration program leaves it after its first start.
wine cmd /c mkdir '%APPDATA%\Nebrix\PZW-730' >/dev/null 2>&1 || true

# The program folder, staged beside the virtual mouse's hid.dll and
# setupapi.dll (never put into build/bin itself).
run="$NEBRIX_BUILD/run"
rm -rf "$run"
mkdir -p "$run/shots"
cp -r "$NEBRIX_BUILD/bin/." "$run/"
cp "$NEBRIX_BUILD/vmouse/hid.dll" "$NEBRIX_BUILD/vmouse/setupapi.dll" "$NEBRIX_BUILD/vmouse/vmouse.exe" "$run/"
cd "$run"

# The console's lines reach the virtual mouse through a pipe; 'shot' stays
# here. Opened for reading and writing, so neither side waits for the other.
mkfifo "$run/console"
exec 3<>"$run/console"
echo "Starting the virtual mouse, hid.exe and Gaming.exe from $run (Ctrl+C ends)."
if [ "$headless" = 1 ]; then
  echo "No display: the windows are on Xvfb $DISPLAY. Type 'shot' to save a picture of it."
fi
echo "Reports appear below and in $run/vmouse.log; type 'dpi N', 'unplug', 'plug' or 'shot'."
# The override must be in the environment Wine starts with.
# In the background so that a signal reaches the traps at once.
WINEDLLOVERRIDES="setupapi=n,b" wine ./vmouse.exe --echo --run hid.exe <&3 &
vmouse=$!

shots=0
while kill -0 "$vmouse" 2>/dev/null; do
  if IFS= read -r -t 1 line; then
    case "$line" in
      shot)
        shots=$((shots + 1))
        file="$run/shots/screen-$shots.png"
        if import -display "$DISPLAY" -window root "$file" 2>/dev/null; then
          echo "Saved $file"
        else
          echo "Could not take a picture of $DISPLAY"
        fi
        ;;
      *) printf '%s\n' "$line" >&3 || break ;;
    esac
  elif [ $? -le 128 ]; then
    break  # the console ended; the programs run on until Ctrl+C
  fi
done
wait "$vmouse"
