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

# libatspi gives up on a call after 800 ms, less than a busy machine may take
# to answer; ctest's time limit bounds the whole run instead.
pyatspi.setTimeout(60000, 60000)

def walk(node, depth=0):
    if node is None or depth > 40:
        return
    yield node
    for k in range(node.childCount):
        yield from walk(node.getChildAtIndex(k), depth + 1)

def find_application():
    for _ in range(600):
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

# Caret, selection and character extents, as a screen reader asks for them
# while the user reads or selects: each set over the bus and read back.
box = found.get("input")
if box is not None:
    text = box.queryText()
    length = text.characterCount
    box_x, box_y, box_w, box_h = box.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)

    def where():
        spans = [tuple(text.getSelection(k)) for k in range(text.getNSelections())]
        return text.caretOffset, spans

    def check_where(what, expected):
        if where() != expected:
            faults.append("%s: caret and selections %r, not %r" % (what, where(), expected))

    # (start, end) as set; the caret ends at the end given, the selection
    # reads from the lower offset.
    for start, end in ((2, 8), (8, 2), (0, length)):
        text.setSelection(0, start, end)
        expected = (end, [(min(start, end), max(start, end))])
        check_where("selection set from %d to %d" % (start, end), expected)
        # Measuring characters leaves the caret and the selection as they were.
        extents = [text.getCharacterExtents(k, pyatspi.DESKTOP_COORDS) for k in range(length)]
        check_where("after the character extents of %d to %d" % (start, end), expected)

    # One line of text: each character inside the box, right of the one
    # before it on the same row, and found again at a point inside it.
    for k, (x, y, w, h) in enumerate(extents):
        if w <= 0 or h <= 0 or not (box_x <= x < box_x + box_w and box_y <= y < box_y + box_h):
            faults.append("character %d measures %r, outside the box at %r"
                          % (k, (x, y, w, h), (box_x, box_y, box_w, box_h)))
        elif k and (x <= extents[k - 1][0] or y != extents[k - 1][1]):
            faults.append("character %d at %r does not follow %d at %r"
                          % (k, (x, y), k - 1, extents[k - 1][:2]))
    for k in (0, 1, length - 1):
        x, y, w, h = text.getCharacterExtents(k, pyatspi.DESKTOP_COORDS)
        # A third into the character: nearer its own start than the next one's.
        inside = x + max(1, (extents[k + 1][0] - x) // 3) if k + 1 < length else x + 1
        at = text.getOffsetAtPoint(inside, y + h // 2, pyatspi.DESKTOP_COORDS)
        if at != k:
            faults.append("the point in character %d reads as offset %d" % (k, at))

    text.setCaretOffset(5)
    check_where("caret set to 5", (5, []))
    text.setSelection(0, 3, 6)
    text.removeSelection(0)
    check_where("selection 3 to 6 removed", (6, []))

if not faults:
    print("both text boxes read as named editable text with their text, caret and selection")
    sys.exit(0)
for fault in faults:
    print(fault)

sys.exit(1)
PY
