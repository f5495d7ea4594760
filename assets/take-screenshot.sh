#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Takes the README's screenshots of the real program on a virtual X display:
#   screenshot.png         the window as it starts
#   screenshot-arrows.png  guide arrows on and "Middle Fade" chosen
#   screenshot-preview.png the Middle Fade generated and shown in the Preview
#   screenshot-options.png the Options menu open at its Blend entries
# and, drawn by the test build's lumorra-shot with a Middle Fade generated:
#   screenshot-dark.png    under the Fusion style with a dark palette
#   screenshot-2x.png      on a screen of twice the density
#   screenshot-preview-bbcode.png  the Preview reading a BBCode fade
# Usage: assets/take-screenshot.sh [BUILD_DIR]   (default build, a ./dev.sh test build)
# Needs xvfb-run, xdotool and ImageMagick's import.
set -euo pipefail

assets="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(realpath "${1:-$assets/../build}")"
program="$build/window/lumorra"

if [[ -z "${LUMORRA_SHOT_DISPLAY:-}" ]]; then
    exec env -u QT_QPA_PLATFORM LUMORRA_SHOT_DISPLAY=1 \
        xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$build"
fi

# Starts the program and waits for its window: sets pid and window.
start_program() {
    "$program" &
    pid=$!
    window=""
    for _ in $(seq 100); do
        window="$(xdotool search --name "^Lumorra '99\$" 2>/dev/null | head -n 1 || true)"
        [[ -n "$window" ]] && break
        sleep 0.1
    done
    [[ -n "$window" ]] || { echo "the window did not appear" >&2; exit 1; }
    xdotool windowfocus --sync "$window"
    sleep 1
}

pid=""
trap '[[ -n "$pid" ]] && kill "$pid" 2>/dev/null || true' EXIT
start_program

import -window "$window" "$assets/screenshot.png"

# Help > Toggle Arrows, then OK on its message.
xdotool key --delay 300 alt+h Return
sleep 1
xdotool key Return
sleep 0.5
# With no window manager nobody hands the focus back after the message.
xdotool windowfocus --sync "$window"
sleep 0.5
# Alt+M moves to the method list; End selects "Middle Fade", its last entry.
xdotool key --delay 300 alt+m End
sleep 1
import -window "$window" "$assets/screenshot-arrows.png"

# Generate, then Edit > Preview; the whole screen holds both windows.
xdotool key --delay 300 alt+g
sleep 0.5
xdotool key --delay 300 alt+d p
sleep 1.5
import -window root -crop 1280x540+0+0 "$assets/screenshot-preview.png"
kill "$pid"

# Options > Blend in a window of its own: Original Fade, OKLCh, generated.
start_program
xdotool key --delay 300 alt+m Down Up
xdotool key --delay 300 alt+o b h
sleep 0.5
xdotool key --delay 300 alt+g
sleep 0.5
xdotool key --delay 300 alt+o b
sleep 1.5
eval "$(xdotool getwindowgeometry --shell "$window")"
import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" "$assets/screenshot-options.png"
kill "$pid"

"$build/tests/window/lumorra-shot" --dark "$assets/screenshot-dark.png"
QT_SCALE_FACTOR=2 "$build/tests/window/lumorra-shot" "$assets/screenshot-2x.png"
"$build/tests/window/lumorra-shot" --preview bbcode "$assets/screenshot-preview-bbcode.png"
for shot in screenshot screenshot-arrows screenshot-preview screenshot-options screenshot-dark \
    screenshot-2x screenshot-preview-bbcode; do
    mogrify -strip -define png:exclude-chunks=date,time "$assets/$shot.png"
done
echo "wrote $assets/screenshot.png, screenshot-arrows.png, screenshot-preview.png," \
    "screenshot-options.png, screenshot-dark.png, screenshot-2x.png and screenshot-preview-bbcode.png"
