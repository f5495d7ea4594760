#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs atspi-names.py against the real program in a D-Bus session of its
# own, where the accessibility bus starts on demand.
#   atspi.sh PATH/TO/lumorra       (run under on-xvfb.sh)
# Exits 77 (skipped) when dbus-run-session or pyatspi is missing.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
for tool in dbus-run-session /usr/bin/python3; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "skipped: no pyatspi"; exit 77; }

exec dbus-run-session -- /usr/bin/python3 "$here/atspi-names.py" "$1"
