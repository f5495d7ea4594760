#!/usr/bin/env bash
# The real program over the real accessibility bus: a private D-Bus session,
# the AT-SPI bus and registry, and a screen reader's view through pyatspi.
# Both text boxes must read as editable text with a name and their text.
#   atspi-check.sh PATH/TO/lumorra       (run under on-xvfb.sh)
# Exits 77 (skipped) when a tool is missing.
set -euo pipefail

program="$1"
# Debian's pyatspi lives with the system's Python, not with any other one on PATH.
python=/usr/bin/python3
for tool in dbus-run-session /usr/libexec/at-spi-bus-launcher "$python"; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed"
        exit 77
    fi
done
if ! "$python" -c 'import pyatspi' 2>/dev/null; then
    echo "skipped: python3-pyatspi is not installed"
    exit 77
fi

if [[ -z "${LUMORRA_IN_SESSION:-}" ]]; then
    exec env LUMORRA_IN_SESSION=1 dbus-run-session -- "$0" "$@"
fi

/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" &
pid=$!
trap 'kill "$pid" "$launcher" 2>/dev/null || true' EXIT

"$python" - <<'PY'
import sys
import time

import pyatspi

def walk(node, depth=0):
    if node is None or depth > 40:
        return
    yield node
    for k in range(node.childCount):
        yield from walk(node.getChildAtIndex(k), depth + 1)

def find_application():
    for _ in range(100):
        desktop = pyatspi.Registry.getDesktop(0)
        for k in range(desktop.childCount):
            app = desktop.getChildAtIndex(k)
            if app is not None and "lumorra" in (app.name or "").lower():
                for node in walk(app):
                    if node.getRoleName() == "frame" and "Lumorra" in (node.name or ""):
                        return app
        time.sleep(0.1)
    return None

app = find_application()
if app is None:
    print("FAIL: the program does not show on the accessibility bus")
    sys.exit(1)
nodes = list(walk(app))

# The bus itself works: the window's buttons read with their role and name.
buttons = {n.name for n in nodes if n.getRoleName() == "push button"}
for wanted in ("Generate", "Copy", "Exit"):
    if not any(wanted in (b or "").replace("&", "") for b in buttons):
        print("FAIL: no push button named %r among %r" % (wanted, sorted(buttons)))
        sys.exit(1)

def text_of(node):
    try:
        text = node.queryText()
    except NotImplementedError:
        return None
    return text.getText(0, -1)

expected = {"Enter Text Here": "input", "HTML Code Will Appear Here": "output"}
found = {}
for node in nodes:
    if node.getRoleName() != "text":
        continue
    text = text_of(node)
    if text is None:
        continue
    for start, box in expected.items():
        if text.strip().startswith(start):
            found[box] = node

faults = []
for start, box in expected.items():
    node = found.get(box)
    if node is None:
        faults.append("the %s box is not editable text holding %r" % (box, start))
        continue
    if not node.getState().contains(pyatspi.STATE_EDITABLE):
        faults.append("the %s box is not editable" % box)
    if not (node.name or "").strip():
        faults.append("the %s box has no name" % box)

if not faults:
    print("both text boxes read as named editable text with their text")
    sys.exit(0)
for fault in faults:
    print(fault)

sys.exit(1)
PY
