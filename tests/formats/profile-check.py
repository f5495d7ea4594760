#!/usr/bin/env python3
"""Every bundled profile of lumorra-cli, read by a reader of its own written
here from the target's documented grammar, apart from the tool's reader.

The reference is the same fade written as JSON text components (a format
with a reader of its own elsewhere): every character must get the colour and
styles it has there, and the visible text must be the text.
  hex-tag    <#RRGGBB> before the text it colours; the game's codes after
             "&": l o n m switch a style on, a colour code switches them off
  cmi        {#rrggbb} (three digits are a short colour), then the codes;
             read back too: gradients {#a>}text{#b<} with stops {#c<>}
             (github.com/Zrips/CMI issues 4727, 4936, 9736), each stretch
             a straight line per channel over its code points from the
             colour before it (first character) to the colour after it
             (last), rounded to the nearest, halves to even; a stretch
             that no gradient code ends keeps its first colour
  skript     <##rrggbb>, the style tags <bold> <italic> <underlined>
             <strikethrough>; a colour clears the styles
  terraria   the game's chat pattern
             (?<!\\)\\[(?<tag>[a-zA-Z]{1,10})(/(?<options>[^:]+))?:(?<text>.+?)(?<!\\)\\]
             with tag c and options RRGGBB; text outside a tag is white
  mirc       Ctrl+C, one or two digits, optionally a comma and a background;
             Ctrl+B, Ctrl+], Ctrl+_ and Ctrl+^ toggle bold, italic,
             underline and strikethrough, Ctrl+O resets; colours 0 to 15 as
             mIRC lists them, and the nearest of them in OKLab is expected

usage: profile-check.py LUMORRA_CLI
Exits 0 when every case agrees, 1 otherwise.
"""
import json
import random
import re
import subprocess
import sys
from fractions import Fraction

from components import components_of
from oklab import delta

TOOL = sys.argv[1]

CASES = [
    "Hello, world",
    "a]b]]c\\d",
    "x, 1, 2,3",
    "<#123456> {#abcdef} [c/FF0000:no] <##010203>",
    "  spaced  out  ",
    "caf\u00e9 \U0001F600 \u00a7k",
]
OPTIONS = [
    [],
    ["--merge"],
    ["--plain-spaces"],
    ["--merge", "--plain-spaces", "--start", "red", "--end", "red"],
    ["--bold"],
    ["--bold", "--italic", "--merge"],
    ["--method", "Random Colors"],
]

def run(arguments, text):
    result = subprocess.run([TOOL] + arguments, input=text.encode(), capture_output=True)
    if result.returncode != 0:
        raise RuntimeError(f"{arguments}: {result.stderr.decode()}")
    return result.stdout.decode()


def reference(text, options):
    """Each character's colour and styles from the JSON components."""
    return components_of(json.loads(run(["--format", "json"] + options, text)))


def codes_reader(pattern, style_codes, short_ok=False):
    """A reader of colour codes that switch the styles off, and style codes."""

    def read(text):
        out = []
        colour = "#ffffff"
        styles = [False] * 4
        i = 0
        while i < len(text):
            m = pattern.match(text, i)
            if m:
                digits = m.group(1)
                if short_ok and len(digits) == 3:
                    digits = "".join(d * 2 for d in digits)
                colour = "#" + digits.lower()
                styles = [False] * 4
                i = m.end()
                continue
            hit = False
            for k, code in enumerate(style_codes):
                if text.startswith(code, i):
                    styles[k] = True
                    i += len(code)
                    hit = True
                    break
            if hit:
                continue
            out.append((text[i], colour, tuple(styles)))
            i += 1
        return out

    return read


TERRARIA = re.compile(r"(?<!\\)\[(?P<tag>[a-zA-Z]{1,10})(/(?P<options>[^:]+))?:(?P<text>.+?)(?<!\\)\]",
                      re.S)


def read_terraria(text):
    out = []
    at = 0
    for m in TERRARIA.finditer(text):
        for ch in text[at:m.start()]:
            out.append((ch, "#ffffff", (False,) * 4))
        if m.group("tag") == "c":
            colour = "#" + m.group("options").lower()
        else:
            colour = "#ffffff"
        for ch in m.group("text"):
            out.append((ch, colour, (False,) * 4))
        at = m.end()
    for ch in text[at:]:
        out.append((ch, "#ffffff", (False,) * 4))
    return out


MIRC = ["#ffffff", "#000000", "#00007f", "#009300", "#ff0000", "#7f0000", "#9c009c", "#fc7f00",
        "#ffff00", "#00fc00", "#009393", "#00ffff", "#0000fc", "#ff00ff", "#7f7f7f", "#d2d2d2"]
MIRC_TOGGLES = {"\x02": 0, "\x1d": 1, "\x1f": 2, "\x1e": 3}


def read_mirc(text):
    out = []
    colour = None
    styles = [False] * 4
    i = 0
    while i < len(text):
        ch = text[i]
        if ch == "\x03":
            m = re.compile(r"\x03(\d{1,2})(,(\d{1,2}))?").match(text, i)
            if m:
                colour = MIRC[int(m.group(1)) % 16]
                i = m.end()
            else:
                colour = None
                i += 1
            continue
        if ch in MIRC_TOGGLES:
            styles[MIRC_TOGGLES[ch]] = not styles[MIRC_TOGGLES[ch]]
            i += 1
            continue
        if ch == "\x0f":
            colour = None
            styles = [False] * 4
            i += 1
            continue
        out.append((ch, colour, tuple(styles)))
        i += 1
    return out


def nearest_mirc(hex_colour):
    return min(MIRC, key=lambda c: delta(hex_colour, c))


GAME_STYLES = ("&l", "&o", "&n", "&m")
READERS = {
    "hex-tag": codes_reader(re.compile(r"<#([0-9A-Fa-f]{6})>"), GAME_STYLES),
    "cmi": codes_reader(re.compile(r"\{#([0-9A-Fa-f]{6}|[0-9A-Fa-f]{3})\}"), GAME_STYLES, True),
    "skript": codes_reader(re.compile(r"<##([0-9A-Fa-f]{6})>"),
                           ("<bold>", "<italic>", "<underlined>", "<strikethrough>")),
    "terraria": read_terraria,
    "mirc": read_mirc,
}
# What each target cannot carry: Terraria has no styles and no way to
# write a backslash before the end of a tag.
NO_STYLES = {"terraria"}


def fit_bound():
    """The ΔE that --help says --max-length keeps every colour within."""
    return float(re.search(r"\u0394E ([0-9.]+)", " ".join(run(["--help"], "").split())).group(1))


def check_fitted(listed):
    """--max-length: each fitted output, read by the profile's reader, shows
    the text as the output without a limit does, within the limit, every
    character that is not white space within the bound of its colour there."""
    bound = fit_bound()
    words = "Lumorra the bright <3 & co. "
    failures = fitted = 0
    for name in listed:
        # A fitted cmi output may hold the profile's gradients.
        read = read_cmi_gradients if name == "cmi" else READERS.get(name)
        if read is None:
            continue
        for length in (20, 40, 80, 200):
            text = (words * 10)[:length]
            for colours in ([], ["--preset", "rainbow"]):
                for limit in (128, 256, 400):
                    arguments = ["--profile", name] + colours
                    result = subprocess.run([TOOL] + arguments + ["--max-length", str(limit)],
                                            input=text.encode(), capture_output=True)
                    where = f"FAIL fitted {name} {colours} {length} at {limit}"
                    if result.returncode == 1 and result.stdout == b"":
                        continue
                    output = result.stdout.decode()
                    if result.returncode != 0 or len(output) > limit:
                        failures += 1
                        print(f"{where}: exit {result.returncode}, {len(output)} code points")
                        continue
                    fitted += 1
                    want = [(ch, c) for ch, c, _ in read(run(arguments, text)) if not ch.isspace()]
                    got = [(ch, c) for ch, c, _ in read(output) if not ch.isspace()]
                    if [ch for ch, _ in want] != [ch for ch, _ in got]:
                        failures += 1
                        print(f"{where}: text {''.join(ch for ch, _ in got)!r}")
                        continue
                    far = [(ch, a, b) for (ch, a), (_, b) in zip(want, got)
                           if a != b and (None in (a, b) or delta(a, b) > bound + 1e-9)]
                    if far:
                        failures += 1
                        print(f"{where}: beyond \u0394E {bound}: {far[:3]}")
    print(f"profile check: {fitted} fitted outputs within \u0394E {bound}")
    return failures


CMI_CODE = re.compile(r"\{#([0-9A-Fa-f]{6}|[0-9A-Fa-f]{3})(>|<>|<)?\}")


def read_cmi_gradients(text):
    """CMI text with gradients: each character's colour (None for none)
    and styles, as code points."""
    out = []
    colour = None
    styles = [False] * 4
    stretch = []  # the open gradient's characters so far
    start = None  # and the colour it starts from

    def hex_of(digits):
        if len(digits) == 3:
            digits = "".join(d * 2 for d in digits)
        return int(digits, 16)

    def end_stretch(to):
        n = len(stretch)
        for k, (ch, st) in enumerate(stretch):
            if to is None or n == 1:
                rgb = start
            else:
                rgb = 0
                for shift in (16, 8, 0):
                    a, b = start >> shift & 0xFF, to >> shift & 0xFF
                    rgb |= round(a + Fraction(b - a, n - 1) * k) << shift
            out.append((ch, f"#{rgb:06x}", st))
        stretch.clear()

    i = 0
    while i < len(text):
        m = CMI_CODE.match(text, i)
        kind = m.group(2) if m else None
        if m and (start is not None or kind in (None, ">")):
            if start is not None:
                end_stretch(hex_of(m.group(1)) if kind in ("<", "<>") else None)
            if kind != "<>":
                # a stop's styles add to the gradient's
                styles = [False] * 4
            start = hex_of(m.group(1)) if kind in (">", "<>") else None
            if start is None:
                colour = f"#{hex_of(m.group(1)):06x}"
            i = m.end()
            # the style codes right after a colour code
            while any(text.startswith(c, i) for c in GAME_STYLES):
                styles[[text.startswith(c, i) for c in GAME_STYLES].index(True)] = True
                i += 2
            continue
        if start is not None:
            stretch.append((text[i], tuple(styles)))
        else:
            out.append((text[i], colour, tuple(styles)))
        i += 1
    if start is not None:
        end_stretch(None)
    return out


GRADIENT_CASES = [
    "{#ff0000>}Hello, world{#0000ff<}",
    "{#f00>}abc{#0f0<>}def{#00f<}",
    "{#00d7ff>}&lRandom Teleport{#0023ff<}",
    "{#e60000>} hello world{#00e6a1<} after",
    "{#6600cc>}x{#FFFFFF<}",
    "{#000000>}\U0001F600 caf\u00e9{#ffffff<}",
    "{#ff0000>}no end",
    "{#ff0000>}ab{#00ff00}cd{#abc>}ef{#123<}",
    "plain {#00ff00}green{#ff0000>}fade{#00ff00<}{#0000ff>}again{#ffffff<}",
]


def random_gradient_text(rng):
    """A text of plain runs, colour codes and gradients with stops."""
    parts = []
    for _ in range(rng.randint(1, 4)):
        if rng.random() < 0.3:
            parts.append("{#%06x}" % rng.randrange(1 << 24))
        parts.append("{#%06x>}" % rng.randrange(1 << 24))
        for _ in range(rng.randint(0, 2)):
            parts.append("".join(rng.choice("ab yz") for _ in range(rng.randint(1, 9))))
            parts.append("{#%03x<>}" % rng.randrange(1 << 12))
        parts.append("".join(rng.choice("abc xyz") for _ in range(rng.randint(1, 40))))
        parts.append("{#%06x<}" % rng.randrange(1 << 24))
    return "".join(parts)


def check_gradients():
    """Hand-written and random CMI gradients read back by the tool, as the
    profile and by --from auto, against the reader above."""
    failures = 0
    rng = random.Random(4727)
    texts = GRADIENT_CASES + [random_gradient_text(rng) for _ in range(40)]
    for text in texts:
        expected = read_cmi_gradients(text)
        for source in ("cmi", "auto"):
            got = components_of(json.loads(run(["--from", source, "--format", "json"], text)))
            # Uncoloured text is the consumer's white once written.
            want = [(ch, c or "#ffffff", s) for ch, c, s in expected]
            wrong = [(e, g) for e, g in zip(want, got) if e != g]
            if len(want) != len(got) or wrong:
                failures += 1
                print(f"FAIL gradient --from {source} {text!r}: {len(want)} vs {len(got)} "
                      f"characters; first differences {wrong[:3]}")
    return failures


def main():
    listed = [line.split()[0] for line in run(["--list-profiles"], "").splitlines()]
    failures = 0
    if sorted(listed) != sorted(READERS):
        print(f"FAIL: the profiles listed {listed} are not those checked {sorted(READERS)}")
        failures += 1
    for name in listed:
        read = READERS.get(name)
        if read is None:
            continue
        for text in CASES:
            if name == "terraria" and "\\" in text:
                continue
            for options in OPTIONS:
                if name in NO_STYLES and any(o in options for o in ("--bold", "--italic")):
                    continue
                expected = reference(text, options)
                got = read(run(["--profile", name] + options, text))
                if name == "mirc":
                    expected = [(ch, nearest_mirc(c), s) for ch, c, s in expected]
                # White space written plain keeps the colour before it in
                # the sequence formats and shows none: only its text counts.
                pairs = list(zip(expected, got))
                wrong = [(e, g) for e, g in pairs
                         if e[0] != g[0] or (not e[0].isspace() and (e[1], e[2]) != (g[1], g[2]))]
                if len(expected) != len(got) or wrong:
                    failures += 1
                    print(f"FAIL {name} {options} {text!r}: {len(expected)} vs {len(got)} "
                          f"characters; first differences {wrong[:3]}")
    failures += check_fitted(listed)
    failures += check_gradients()
    print("profile check:", "FAILED" if failures else "ok")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
