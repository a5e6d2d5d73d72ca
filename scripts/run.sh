#!/usr/bin/env bash
# Starts the program with examples/glyphs as its working folder. With a display it is the
# user's own program, with the user's own settings. Without one it runs under a virtual X
# server with a home folder of its own, made for this run, whose settings show the example
# folder; it saves a screenshot once the window is drawn, closes the program the way a user
# would (Enter on the focused "Quit the program" button) and prints the screenshot's path.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
program="$build/app/mosaikon"
cd "$root/examples/glyphs"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$program"
fi

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/.config/Kalmuswerk" "$home/run"
chmod 700 "$home/run"
printf '[Config]\nPath=%s/\n' "$root/examples/glyphs" > "$home/.config/Kalmuswerk/mosaikon.ini"
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home/run"

shot="$build/mosaikon.png"
export MOSAIKON_PROGRAM="$program" MOSAIKON_SHOT="$shot" MOSAIKON_XSHOT="$build/scripts/xshot"
xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" bash -c '
  set -euo pipefail
  QT_QPA_PLATFORM=xcb "$MOSAIKON_PROGRAM" & pid=$!
  win=$(timeout 20 xdotool search --sync --onlyvisible --name "^Mosaikon$" | head -n 1)
  sleep 1   # let the board finish drawing
  "$MOSAIKON_XSHOT" "$MOSAIKON_SHOT" "$win"
  # No window manager here: give the window the keyboard focus, then press Enter.
  xdotool windowfocus --sync "$win"
  xdotool key Return
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then echo "run: the program did not close" >&2; kill "$pid"; exit 1; fi
  wait "$pid"
'
echo "$shot"
