#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End to end: the real program on a virtual X display, driven from the
# keyboard, with the clipboard read back by another process.
#   e2e.sh PATH/TO/lumorra PATH/TO/lumorra-cli
# Exits 77 (skipped) when Xvfb, xdotool or xclip is missing. The display
# comes from on-xvfb.sh, whose server picks a free number and reports when
# it is ready, so parallel X servers never collide.
set -euo pipefail

program="$1"
cli="$2"

if [[ -z "${LUMORRA_E2E_DISPLAY:-}" ]]; then
    for tool in xdotool xclip; do
        if ! command -v "$tool" >/dev/null; then
            echo "skipped: $tool is not installed"
            exit 77
        fi
    done
    exec env LUMORRA_E2E_DISPLAY=1 "$(dirname "$0")/on-xvfb.sh" "$0" "$@"
fi

# Reads the clipboard from another process until it holds the expected text.
clipboard_holds() {
    local expected="$1" what="$2" actual=""
    for _ in $(seq 300); do
        actual="$(xclip -o -selection clipboard 2>/dev/null || true)"
        [[ "$actual" == "$expected" ]] && break
        sleep 0.2
    done
    if [[ "$actual" != "$expected" ]]; then
        echo "FAIL: the clipboard holds"
        printf '%s\n' "$actual" | cat -v
        echo "expected $what"
        printf '%s\n' "$expected" | cat -v
        exit 1
    fi
    echo "the clipboard holds $what"
}

# Original Fade of the initial input, from the blue start to the yellow end.
expected='<FONT COLOR=#0000FF>E</FONT><FONT COLOR=#1111EE>n</FONT><FONT COLOR=#2222DD>t</FONT>'
expected+='<FONT COLOR=#3333CC>e</FONT><FONT COLOR=#4444BB>r</FONT><FONT COLOR=#5555AA> </FONT>'
expected+='<FONT COLOR=#666699>T</FONT><FONT COLOR=#777788>e</FONT><FONT COLOR=#888877>x</FONT>'
expected+='<FONT COLOR=#999966>t</FONT><FONT COLOR=#AAAA55> </FONT><FONT COLOR=#BBBB44>H</FONT>'
expected+='<FONT COLOR=#CCCC33>e</FONT><FONT COLOR=#DDDD22>r</FONT><FONT COLOR=#EEEE11>e</FONT>'

"$program" &
pid=$!
# The program owns the clipboard, so it must live until xclip has read it.
trap 'kill "$pid" 2>/dev/null || true' EXIT

window=""
for _ in $(seq 600); do
    window="$(xdotool search --name "^Lumorra '99\$" 2>/dev/null | head -n 1 || true)"
    [[ -n "$window" ]] && break
    sleep 0.1
done
if [[ -z "$window" ]]; then
    echo "FAIL: the window did not appear"
    exit 1
fi

xdotool windowfocus --sync "$window"
sleep 0.5
# Alt+M moves to the method list; down and back up selects its first entry.
xdotool key --delay 200 alt+m Down Up
sleep 0.3
xdotool key --delay 200 alt+g
sleep 0.5
xdotool key --delay 200 alt+c

clipboard_holds "$expected" "the Original Fade markup"

# Options > Format > ANSI Terminal and Options > Blend > OKLab by their
# access keys, then Generate and Copy again: the same as the tool writes.
xdotool key --delay 200 alt+o f a
sleep 0.3
xdotool key --delay 200 alt+o b o
sleep 0.3
xdotool key --delay 200 alt+g
sleep 0.5
xdotool key --delay 200 alt+c
expected="$(printf 'Enter Text Here' | "$cli" --method "Original Fade" --start '#0000FF' \
    --end '#FFFF00' --format ansi --blend oklab)"
if [[ "$expected" != *$'\e[38;2;'* ]]; then
    echo "FAIL: lumorra-cli wrote no ANSI colours"
    exit 1
fi
clipboard_holds "$expected" "the ANSI Terminal fade mixed in OKLab"

# Options > Colour Stops, its Preset list (Alt+S) down to Rainbow, and OK by
# Return: the window fades as lumorra-cli --preset does.
xdotool key --delay 200 alt+o s
# The keys wait for the dialog, and Generate for it to close.
stops=""
for _ in $(seq 300); do
    stops="$(xdotool search --name "^Colour Stops\$" 2>/dev/null | head -n 1 || true)"
    [[ -n "$stops" ]] && break
    sleep 0.1
done
[[ -n "$stops" ]] || { echo "FAIL: the Colour Stops dialog did not appear"; exit 1; }
xdotool windowfocus --sync "$stops"
sleep 0.3
xdotool key --delay 200 alt+s Down Return
for _ in $(seq 300); do
    xdotool search --onlyvisible --name "^Colour Stops\$" >/dev/null 2>&1 || break
    sleep 0.1
done
# With no window manager, focus goes back to the window by hand.
xdotool windowfocus --sync "$window"
sleep 0.3
xdotool key --delay 200 alt+g
sleep 0.5
xdotool key --delay 200 alt+c
expected="$(printf 'Enter Text Here' | "$cli" --preset rainbow --format ansi --blend oklab)"
clipboard_holds "$expected" "the rainbow preset in ANSI Terminal, mixed in OKLab"

# Options > Format > BBCode, then Edit > Convert Output To BBCode: the ANSI
# fade in the output box becomes what the tool converts it to.
ansi="$expected"
xdotool key --delay 200 alt+o f b
sleep 0.3
xdotool key --delay 200 alt+d v
sleep 0.5
xdotool key --delay 200 alt+c
expected="$(printf '%s' "$ansi" | "$cli" --from ansi --format bbcode)"
if [[ "$expected" != *'[color='* ]]; then
    echo "FAIL: lumorra-cli converted nothing"
    exit 1
fi
clipboard_holds "$expected" "the ANSI fade converted to BBCode"

# Edit > Use Output Text As Input, then Generate: the text faded anew (the
# window tests show that it replaces another input).
xdotool key --delay 200 alt+d i
sleep 0.3
xdotool key --delay 200 alt+g
sleep 0.5
xdotool key --delay 200 alt+c
expected="$(printf '%s' "$ansi" | "$cli" --from auto --refade --preset rainbow \
    --format bbcode --blend oklab)"
clipboard_holds "$expected" "the converted text faded anew"

# Options > Format > JSON Text Components and Options > Styles > Bold, then
# Generate: a game format with a style, as the tool writes them.
xdotool key --delay 200 alt+o f j
sleep 0.3
xdotool key --delay 200 alt+o t b
sleep 0.3
xdotool key --delay 200 alt+g
sleep 0.5
xdotool key --delay 200 alt+c
expected="$(printf 'Enter Text Here' | "$cli" --preset rainbow --format json --bold --blend oklab)"
if [[ "$expected" != *'"bold":true'* ]]; then
    echo "FAIL: lumorra-cli wrote no bold JSON"
    exit 1
fi
clipboard_holds "$expected" "bold JSON text components"

# Options > Format > ANSI Terminal, then ANSI Colours > 8 Colours: the
# window writes what lumorra-cli --colors 8 writes (bold still on).
xdotool key --delay 200 alt+o f a
sleep 0.3
xdotool key --delay 200 alt+o f c 8
sleep 0.3
xdotool key --delay 200 alt+g
sleep 0.5
xdotool key --delay 200 alt+c
expected="$(printf 'Enter Text Here' | "$cli" --preset rainbow --format ansi --colors 8 --bold \
    --blend oklab)"
if [[ "$expected" != *$'\e[3'[0-7]m* || "$expected" == *$'\e[38;'* ]]; then
    echo "FAIL: lumorra-cli wrote no 8-colour ANSI"
    exit 1
fi
clipboard_holds "$expected" "the fade in ANSI's 8 colours"

# Text that ampersand and section codes explain as well, pasted into the
# output box (Edit > Paste From Clipboard) and converted to MiniMessage:
# Alt+R reaches the list of readings and Down picks the section codes'.
tied=$'\u00A7aHi\u00A7r &bHey!'
printf '%s' "$tied" | xclip -selection clipboard
xdotool key --delay 200 alt+o f m
sleep 0.3
xdotool key --delay 200 alt+d Down Return
sleep 0.5
xdotool key --delay 200 alt+d v
sleep 0.5
xdotool key --delay 200 alt+r Down
sleep 0.5
xdotool key --delay 200 alt+c
expected="$(printf '%s' "$tied" | "$cli" --from section --format minimessage --bold)"
clipboard_holds "$expected" "the tie read as the section codes"
