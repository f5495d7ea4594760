#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Draws the application icon: eight bars, like the sample swatches, rising
from left to right in an Original Fade from blue to yellow, on a rounded
white tile. Writes io.github.lumorra.Lumorra.svg beside this script and,
when ImageMagick's convert is at hand, a 256x256 PNG of it.

Run it again after changing the drawing; both files are committed."""

import pathlib
import shutil
import subprocess

NAME = "io.github.lumorra.Lumorra"
HERE = pathlib.Path(__file__).resolve().parent
SIZE = 256
START = (0x00, 0x00, 0xFF)  # the program's default start colour
END = (0xFF, 0xFF, 0x00)  # and end colour
BARS = 8


def fade(k):
    """Colour of bar k, k/BARS of the way from START toward END."""
    return "#%02X%02X%02X" % tuple(round(s + (e - s) * k / BARS) for s, e in zip(START, END))


def svg():
    left, right, base, top = 40, 216, 200, 56
    pitch = (right - left) / BARS
    width = pitch * 0.72
    shapes = []
    for k in range(BARS):
        height = 40 + (base - top - 40) * k / (BARS - 1)
        x = left + k * pitch + (pitch - width) / 2
        shapes.append(
            '  <rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="6" fill="%s" stroke="none"/>'
            % (x, base - height, width, height, fade(k)))
    return "\n".join([
        '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
        % (SIZE, SIZE, SIZE, SIZE),
        '  <rect x="12" y="12" width="232" height="232" rx="40" fill="#FFFFFF"'
        ' stroke="#2B2B3A" stroke-width="8"/>',
        *shapes,
        '  <rect x="36" y="206" width="184" height="10" rx="5" fill="#2B2B3A" stroke="none"/>',
        "</svg>",
        "",
    ])


def main():
    path = HERE / (NAME + ".svg")
    path.write_text(svg())
    convert = shutil.which("convert")
    if convert:
        subprocess.run([convert, "-background", "none", "-density", "96", str(path),
                        "-resize", "%dx%d" % (SIZE, SIZE), "-depth", "8", str(HERE / (NAME + ".png"))],
                       check=True)


if __name__ == "__main__":
    main()
