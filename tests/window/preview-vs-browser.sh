#!/usr/bin/env bash
# The Preview page beside headless Chromium for scripts that join, reorder
# or stack: the same Middle Fade markup (every character in a colour of its
# own) is screenshot in both and compared by two measures that do not depend
# on the two drawing the same pixels:
#   joining  the ink width of the line. Chromium also draws the text with a
#            zero-width non-joiner at every joint (a dotted circle under each
#            combining mark), which forces the unjoined forms; our width must be nearer Chromium's joined width than its
#            unjoined one. A sample whose two widths Chromium draws alike
#            (within 3 pixels) tells nothing and is reported as such.
#   order    the mean column of the blue ink (the first characters) against
#            that of the yellow ink (the turn, in the middle of the text):
#            which side the text starts on must be the same in both.
#   preview-vs-browser.sh PREVIEW_COMPARE     (run under on-xvfb.sh)
# Exits 77 (skipped) when Chromium is missing, or when every difference is
# a known fault of the text box (KNOWN below), which is being fixed; a known
# fault that no longer shows fails, so that it leaves the list.
set -euo pipefail

tool="$1"
if ! command -v chromium >/dev/null; then
    echo "skipped: chromium is not installed"
    exit 77
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export LUMORRA_TOOL="$tool" LUMORRA_WORK="$work"

/usr/bin/python3 - <<'PY'
import os
import subprocess
import sys

tool = os.environ["LUMORRA_TOOL"]
work = os.environ["LUMORRA_WORK"]
ZWNJ = "\u200c"

def split_before_marks(text, marks):
    return "".join(("\u25cc" + c) if c in marks else c for c in text)

# name, text, the text with its joints broken (None: order only)
samples = [
    ("Hebrew", "\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd!", None),
    ("Arabic", "\u0645\u0631\u062d\u0628\u0627 \u0628\u0643\u0645",
     ZWNJ.join("\u0645\u0631\u062d\u0628\u0627") + " " + ZWNJ.join("\u0628\u0643\u0645")),
    ("Devanagari", "\u0915\u094d\u0937\u0924\u094d\u0930\u093f\u092f",
     "\u0915\u094d" + ZWNJ + "\u0937\u0924\u094d" + ZWNJ + "\u0930\u093f\u092f"),
    # A mark cut off from its letter stands on a dotted circle of its own.
    ("combining marks", "e\u0301a\u0308o\u0302u\u0323",
     split_before_marks("e\u0301a\u0308o\u0302u\u0323", "\u0301\u0308\u0302\u0323")),
    ("ZWJ emoji", "\U0001F468\u200d\U0001F469\u200d\U0001F467 \U0001F44D\U0001F3FD",
     "\U0001F468" + ZWNJ + "\U0001F469" + ZWNJ + "\U0001F467 \U0001F44D" + ZWNJ + "\U0001F3FD"),
]
# Known faults of the text box, being fixed: colour changes split the shaping.
KNOWN = set()

def run(*args, **kw):
    return subprocess.run(args, check=True, capture_output=True, **kw)

def markup_of(text, name):
    path = os.path.join(work, name + ".txt")
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return run(tool, "markup", path).stdout.decode("utf-8")

def measure(png):
    left, right, blue, yellow = run(tool, "measure", png).stdout.split()
    return int(right) - int(left) + 1 if int(left) >= 0 else 0, float(blue), float(yellow)

def chromium(markup, name):
    page = os.path.join(work, name + ".html")
    with open(page, "w", encoding="utf-8-sig") as f:
        f.write(markup)
    png = os.path.join(work, name + "-chromium.png")
    profile = os.path.join(work, "profile")
    run("chromium", "--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
        "--no-first-run", "--disable-background-networking", "--disable-component-update",
        "--disable-sync", "--user-data-dir=" + profile, "--window-size=560,120",
        "--screenshot=" + png, "file://" + page, timeout=120)
    return measure(png)

def ours(markup, name):
    path = os.path.join(work, name + ".markup")
    with open(path, "w", encoding="utf-8") as f:
        f.write(markup)
    png = os.path.join(work, name + "-ours.png")
    run(tool, "shot", path, png)
    return measure(png)

differences, fixed, told = set(), set(), 0
for name, text, split in samples:
    key = name.replace(" ", "-")
    markup = markup_of(text, key)
    browser = chromium(markup, key)
    mine = ours(markup, key)
    line = "%-16s width: Chromium %3d, ours %3d" % (name, browser[0], mine[0])
    if mine[0] == 0 or browser[0] == 0:
        print(line + "; no ink")
        differences.add((name, "ink"))
        continue
    if split is not None:
        unjoined = chromium(markup_of(split, key + "-split"), key + "-split")[0]
        line += ", Chromium unjoined %3d" % unjoined
        if abs(unjoined - browser[0]) < 3:
            line += "; joining: tells nothing here"
        else:
            joined = abs(mine[0] - browser[0]) < abs(mine[0] - unjoined)
            line += "; joining: " + ("agrees" if joined else "DIFFERS (ours unjoined)")
            told += 1
            if not joined:
                differences.add((name, "joining"))
            elif (name, "joining") in KNOWN:
                fixed.add((name, "joining"))
    if browser[1] >= 0 and browser[2] >= 0 and mine[1] >= 0 and mine[2] >= 0:
        same = (browser[1] < browser[2]) == (mine[1] < mine[2])
        side = lambda m: "left" if m[1] < m[2] else "right"
        line += "; order: starts on the %s in Chromium, on the %s in ours" % (side(browser), side(mine))
        if not same:
            differences.add((name, "order"))
        elif (name, "order") in KNOWN:
            fixed.add((name, "order"))
    print(line)

if told == 0:
    print("FAIL: no sample told joined from unjoined text; are the fonts missing?")
    sys.exit(1)
if fixed:
    print("FAIL: fixed now, take out of KNOWN: %s" % sorted(fixed))
    sys.exit(1)
unknown = differences - KNOWN
if unknown:
    print("FAIL: %s" % sorted(unknown))
    sys.exit(1)
if differences:
    print("skipped: known box fault, being fixed: %s" % sorted(differences))
    sys.exit(77)
print("the Preview joins and orders every sample as Chromium does")
PY
