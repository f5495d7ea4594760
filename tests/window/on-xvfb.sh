#!/usr/bin/env bash
# Runs a command on a virtual X display of its own, with the xcb platform.
# The server picks a free display number itself (-displayfd) and writes it
# once it is ready, so parallel runs never collide and nothing connects early.
# -noreset: by default the server resets when its last client leaves and
# drops a client still connecting; a short-lived client (xdotool, the
# accessibility bus launcher) leaving while the program connects would now
# and then leave the program with no display.
# -r: no key repeat; a key sender held up between a key's press and its
# release (on a busy machine) would otherwise have the key typed again.
#   on-xvfb.sh COMMAND [ARGS...]
# Exits 77 (skipped) when Xvfb is missing.
set -euo pipefail

if ! command -v Xvfb >/dev/null; then
    echo "skipped: Xvfb is not installed"
    exit 77
fi

work="$(mktemp -d)"
server=""
cleanup() {
    [[ -n "$server" ]] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

: >"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset -r 3>"$work/display" 2>"$work/log" &
server=$!
for _ in $(seq 200); do
    # The number is written with a line break once the server accepts clients.
    [[ "$(wc -l <"$work/display")" -ge 1 ]] && break
    if ! kill -0 "$server" 2>/dev/null; then
        echo "FAIL: Xvfb did not start"
        cat "$work/log"
        exit 1
    fi
    sleep 0.05
done
number="$(head -n 1 "$work/display")"
if [[ -z "$number" ]]; then
    echo "FAIL: Xvfb gave no display number"
    exit 1
fi

status=0
env -u QT_QPA_PLATFORM DISPLAY=":$number" QT_QPA_PLATFORM=xcb "$@" || status=$?
if ((status != 0 && status != 77)) && [[ -s "$work/log" ]]; then
    echo "the X server on :$number said:"
    cat "$work/log"
fi
exit "$status"
