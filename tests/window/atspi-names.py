#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# What a screen reader finds in the window over AT-SPI: the swatches' names
# and colour codes, the method list's name and label, the percentage
# controls' names, the bar that offers a tie's other reading. Run by atspi.sh inside its own X and D-Bus sessions:
#   atspi-names.py PATH/TO/lumorra
import os
import re
import subprocess
import sys
import time

import pyatspi

# libatspi gives up on a call after 800 ms, less than a busy machine may take
# to open a window; ctest's time limit bounds the whole run instead.
pyatspi.setTimeout(60000, 60000)

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL: " + message)


def wait_for(find, what, seconds=60):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = find()
        if found:
            return found
        time.sleep(0.2)
    print("FAIL: " + what + " did not appear")
    sys.exit(1)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and (app.name or "").lower() == "lumorra":
            return app
    return None


def by_name(root, name, role=None):
    return pyatspi.findDescendant(
        root, lambda node: node is not None and node.name == name
        and (role is None or node.getRole() == role))


env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
env.pop("QT_QPA_PLATFORM", None)
program = subprocess.Popen([sys.argv[1]], env=env)
try:
    app = wait_for(application, "the program on the accessibility bus")
    window = wait_for(lambda: by_name(app, "Lumorra '99", pyatspi.ROLE_FRAME), "the window")

    swatches = {"Start colour": "#0000FF", "End colour": "#FFFF00"}
    for name, code in swatches.items():
        swatch = wait_for(lambda: by_name(window, name), name)
        check(swatch.description == code,
              f"{name} describes itself as {swatch.description!r}, not {code!r}")
        check(swatch.getRole() == pyatspi.ROLE_IMAGE, f"{name} is a {swatch.getRoleName()}")
    for k in range(1, 9):
        sample = by_name(window, f"Sample {k}")
        check(sample is not None, f"no Sample {k}")
        if sample is not None:
            check(re.fullmatch(r"#[0-9A-F]{6}", sample.description or "") is not None,
                  f"Sample {k} describes itself as {sample.description!r}")

    methods = by_name(window, "Choose Method", pyatspi.ROLE_LIST)
    check(methods is not None, "no list named Choose Method")
    if methods is not None:
        # The label's access key leads to the list; Qt tells it from the
        # label's side.
        label = by_name(window, "Choose Method:", pyatspi.ROLE_LABEL)
        check(label is not None, "no label Choose Method:")
        if label is not None:
            targets = [relation.getTarget(i) for relation in label.getRelationSet()
                       if relation.getRelationType() == pyatspi.RELATION_LABEL_FOR
                       for i in range(relation.getNTargets())]
            check(methods in targets, "Choose Method: does not label the list")

        # Choosing the Middle Fade shows the percentage controls.
        middle = by_name(methods, "Middle Fade", pyatspi.ROLE_LIST_ITEM)
        middle.queryAction().doAction(0)
        wait_for(lambda: by_name(window, "Percentage", pyatspi.ROLE_TEXT), "the Percentage box")
        check(by_name(window, "Percentage slider", pyatspi.ROLE_SCROLL_BAR) is not None,
              "no scroll bar named Percentage slider")

        # Sample Fade colours the samples, and their descriptions follow.
        sample = by_name(window, "Sample 1")
        before = sample.description
        button = by_name(window, "Sample Fade", pyatspi.ROLE_PUSH_BUTTON)
        button.queryAction().doAction(0)
        wait_for(lambda: by_name(window, "Sample 1").description != before,
                 "a new colour code for Sample 1")

    # Coloured text that two formats read as well, converted: the bar that
    # offers the other reading is named, and its label leads to its list.
    output = wait_for(lambda: pyatspi.findDescendant(
        window, lambda node: node is not None and node.getRole() == pyatspi.ROLE_TEXT
        and node.queryText().getText(0, -1).startswith("HTML Code Will Appear Here")),
        "the output box")
    output.queryEditableText().setTextContents("\u00A7aHi\u00A7r &bHey!")
    convert = wait_for(lambda: by_name(app, "Convert Output To FONT Tags",
                                       pyatspi.ROLE_MENU_ITEM), "the Convert entry")
    convert.queryAction().doAction(0)
    bar = wait_for(lambda: by_name(window, "Other readings of the output"), "the readings bar")
    # On this desktop a list is named by its label and says its entry.
    readings = pyatspi.findDescendant(
        bar, lambda node: node is not None and node.getRole() == pyatspi.ROLE_COMBO_BOX)
    check(readings is not None and readings.name == "Ampersand Hex Codes",
          f"the readings list says {readings and readings.name!r}")
    check(by_name(bar, "Close", pyatspi.ROLE_PUSH_BUTTON) is not None,
          "no Close button on the readings bar")
    label = by_name(bar, "Another format reads this text as well. Read it as:",
                    pyatspi.ROLE_LABEL)
    check(label is not None, "no label on the readings bar")
    if label is not None and readings is not None:
        targets = [relation.getTarget(i) for relation in label.getRelationSet()
                   if relation.getRelationType() == pyatspi.RELATION_LABEL_FOR
                   for i in range(relation.getNTargets())]
        check([(target.getRole(), target.name) for target in targets]
              == [(pyatspi.ROLE_COMBO_BOX, readings.name)],
              "the bar's label does not label its list")

    # The Preview's length meter: its figures are in its description.
    entry = wait_for(lambda: by_name(app, "Preview", pyatspi.ROLE_MENU_ITEM), "the Preview entry")
    entry.queryAction().doAction(0)
    meter = wait_for(lambda: by_name(app, "Length meter"), "the length meter")
    figures = re.compile(r"Output\s[\d,]+\scharacters?\s·\stext\s[\d,]+\s·\s[\d,]+\stags?\s·\s"
                         r"forum\spost\s\([\d,]+\):\s[\d,]+\sleft\s·\s"
                         r"chat\sline\s\([\d,]+\):\s[\d,]+\sleft")
    deadline = time.monotonic() + 60
    while not figures.fullmatch(meter.description or "") and time.monotonic() < deadline:
        time.sleep(0.2)
    check(figures.fullmatch(meter.description or ""),
          f"the length meter describes itself as {meter.description!r}")
finally:
    program.terminate()
    program.wait(10)

if failures:
    sys.exit(1)
print("names, colour codes and labels are on the accessibility bus")
