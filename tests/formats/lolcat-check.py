#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""lolcat's output, in both its modes, read back by lumorra-cli.

Debian's lolcat is run with a fixed seed and forced colour (-f) on a few
texts, with -t (24-bit codes, 38;2;R;G;B) and without (256 colours,
38;5;N). Its escape codes are decoded here, with xterm's default palette
(xterm.py) for 38;5;N, and every character must get the colour that lolcat
set when the tool reads the output with --from ansi and with --from auto
and writes JSON text components.

usage: lolcat-check.py LUMORRA_CLI
Exits 0 when every case agrees, 1 when one does not, 77 when lolcat is
missing.
"""
import json
import os
import re
import shutil
import subprocess
import sys

from components import components_of
from xterm import XTERM256

TOOL = sys.argv[1]
# Debian installs it among the games, which root's PATH may leave out.
LOLCAT = shutil.which("lolcat") or next(
    (p for p in ("/usr/games/lolcat",) if os.access(p, os.X_OK)), None)

TEXTS = [
    "Hello, world",
    "Two lines\nof text, the second longer than the first\n",
    "  spaced  out \t tabs\n\nblank line above",
    "caf\u00e9 na\u00efve \u00a7a &l <red> \U0001F600 [b]x[/b]",
    "a long line " * 12,
]
MODES = [[], ["-t"]]
SEEDS = ["1", "42"]

SGR = re.compile("\x1b\\[([0-9;]*)m")


def decode(output):
    """Each character of lolcat's output with the colour its codes give it
    ("#rrggbb", or None for the terminal's own)."""
    out = []
    colour = None
    at = 0
    for m in SGR.finditer(output):
        out.extend((ch, colour) for ch in output[at:m.start()])
        at = m.end()
        params = [int(p) if p else 0 for p in m.group(1).split(";")]
        if params[:2] == [38, 5] and len(params) == 3:
            colour = "#" + XTERM256[params[2]].lower()
        elif params[:2] == [38, 2] and len(params) == 5:
            colour = "#%02x%02x%02x" % tuple(params[2:])
        elif params in ([39], [0]):
            colour = None
        else:
            raise ValueError(f"a code this check does not know: {m.group(0)!r}")
    out.extend((ch, colour) for ch in output[at:])
    return out


def main():
    if LOLCAT is None:
        print("lolcat is not installed: skipped")
        return 77
    failures = 0
    cases = 0
    for text in TEXTS:
        for mode in MODES:
            for seed in SEEDS:
                painted = subprocess.run([LOLCAT, "-f", "-S", seed] + mode, input=text.encode(),
                                         capture_output=True, check=True).stdout.decode()
                expected = decode(painted)
                if not any(colour for _, colour in expected):
                    failures += 1
                    print(f"FAIL lolcat {mode} -S {seed} set no colour in {text!r}")
                for source in ("ansi", "auto"):
                    cases += 1
                    result = subprocess.run([TOOL, "--from", source, "--format", "json"],
                                            input=painted.encode(), capture_output=True)
                    if result.returncode != 0:
                        failures += 1
                        print(f"FAIL --from {source} lolcat {mode} -S {seed} {text!r}: "
                              f"{result.stderr.decode().strip()}")
                        continue
                    got = [(ch, c) for ch, c, _ in components_of(json.loads(result.stdout))]
                    # What lolcat leaves in the terminal's colour is white
                    # space (its line ends); written, it takes the colour
                    # before it, where it shows nothing.
                    wrong = [(e, g) for e, g in zip(expected, got)
                             if e[0] != g[0] or (e[1] is not None and e[1] != g[1]) or
                             (e[1] is None and not e[0].isspace())]
                    if len(expected) != len(got) or wrong:
                        failures += 1
                        print(f"FAIL --from {source} lolcat {mode} -S {seed} {text!r}: "
                              f"{len(expected)} vs {len(got)} characters; "
                              f"first differences {wrong[:3]}")
    print(f"lolcat check: {cases} readings,", "FAILED" if failures else "ok")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
