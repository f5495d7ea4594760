#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs atspi-names.py against the real program on a virtual X display of
# its own (Xvfb picks a free number, so parallel runs never collide) and in
# a D-Bus session of its own, where the accessibility bus starts on demand.
#   atspi.sh PATH/TO/lumorra
# Exits 77 (skipped) when Xvfb, dbus-run-session or pyatspi is missing.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
for tool in Xvfb dbus-run-session /usr/bin/python3; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "skipped: no pyatspi"; exit 77; }

scratch="$(mktemp -d)"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb=$!
# Waits for the server to go, so that its cleanup cannot remove the socket
# of a server started right after on the same number.
trap 'kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null; rm -rf "$scratch"' EXIT
for _ in $(seq 100); do
    [[ -s "$scratch/display" ]] && break
    sleep 0.1
done
[[ -s "$scratch/display" ]] || { echo "FAIL: Xvfb did not start"; exit 1; }

display=":$(head -n 1 "$scratch/display")"
status=0
DISPLAY="$display" dbus-run-session -- /usr/bin/python3 "$here/atspi-names.py" "$1" || status=$?
if ((status)); then
    echo "the X server on $display said:"
    cat "$scratch/xvfb.log"
    ls -la /tmp/.X11-unix/ /tmp/.X*-lock
fi
exit "$status"
