#!/usr/bin/env python3
"""Every output format of lumorra-cli, read by the program that reads it.

The reference is the classic FONT markup as headless Chromium colours it:
every other format must give every visible character that same colour and
show the same text.
  font and span   Chromium's computed colour of every character
  bbcode          the post HTML-escaped, rendered by @bbob/html with
                  @bbob/preset-html5 as a forum does, then Chromium
  ansi            @xterm/headless: the colour of every cell
  minimessage     the published grammar (tags <#rrggbb>, escapes \\< and
                  \\\\), decoded here, independently of the tool's reader
  json            prismarine-chat, as a game client of 1.20.4 reads it:
                  every character's colour and styles
  ampersand, legacy, section
                  the game's codes (&#RRGGBB; x and six hex digits each after
                  the code character; a colour code switches the styles off,
                  l o n m switch them on), decoded here; prismarine-chat's
                  own reading of codes knows no hex colours
Styles (--bold, --italic, --underline, --strikethrough), all four and one at
a time on a few cases, the same way: Chromium's computed font-weight,
font-style and the text-decoration-line of the element and its ancestors
(decorations are drawn across descendants), xterm's cell attributes, and
the grammar's decoration tags.
Frames: every format, with no style, each style and all four, on a coloured
text, one that ends in plain white space, plain white space alone, a Middle
Fade that declines and an empty text. Text written after the output in the
same page, post or terminal must show unstyled in the default colour; a
message of the game's formats must read as exactly the text.

usage: consumer-check.py LUMORRA_CLI NODE_MODULES_DIR
Needs chromium and node. Exits 0 when every case agrees, 1 otherwise.
"""
import base64
import html.parser
import itertools
import json
import os
import re
import subprocess
import sys
import tempfile
import unicodedata

import yaml

from oklab import delta
from xterm import XTERM256

cli, node_modules = sys.argv[1], sys.argv[2]
here = os.path.dirname(os.path.abspath(__file__))

# Unicode's White_Space property (PropList.txt), which --plain-spaces follows.
WHITE_SPACE = set(map(chr, [*range(0x09, 0x0E), 0x20, 0x85, 0xA0, 0x1680, *range(0x2000, 0x200B),
                            0x2028, 0x2029, 0x202F, 0x205F, 0x3000]))

TEXTS = {
    "markup": 'a<b>&amp; "q" [b]x[/b] [color=red]y[/color] \\<#ff0000>z\\\\ </font> a/b [[ ]]',
    "lines": "first line\r\nsecond\tline\r\n\r\n  spaced   out  \n",
    "scripts": "\U0001F600 caf\u00e9 e\u0301 \u05e9\u05dc\u05d5\u05dd \u0645\u0631\u062d\u0628\u0627 "
               "\u4e2d\u6587\u3000\u00a0x",
    "prose": "It was the best of times, it was the worst of times; it was the age of wisdom.",
    "one": "x",
}
# The Middle Fade at 1% declines for texts of fewer than 50 characters.
METHODS = [("Original Fade", []), ("Middle Fade", ["--percent", "30"]), ("New Fade", []),
           ("Random Colors", []), ("Middle Fade", ["--percent", "1"]),
           # Codes of three digits and fewer, which a browser reads its own way.
           ("New Fade", ["--start", "#010100", "--end", "#0000FF"]),
           # One colour throughout, so that --merge joins every neighbour.
           ("Original Fade", ["--start", "#123456", "--end", "#123456"]),
           # Another blend, and stops.
           ("Middle Fade", ["--blend", "oklch"]),
           ("Original Fade", ["--stops", "#FF0000,#00FF00@30,#0000FF", "--blend", "oklab"])]
OPTIONS = [[], ["--merge"], ["--plain-spaces"], ["--merge", "--plain-spaces"]]
COLOURS = ["--start", "#FFFF00", "--end", "#0000FF"]  # New Fade gives short codes


def run(arguments, text):
    result = subprocess.run([cli, *arguments], input=text.encode(), capture_output=True)
    if result.returncode != 0:
        raise SystemExit("lumorra-cli %s failed: %s" % (arguments, result.stderr.decode()))
    return result.stdout.decode()


def node(script, data):
    env = dict(os.environ, NODE_PATH=node_modules)
    result = subprocess.run(["node", os.path.join(here, script)], input=json.dumps(data).encode(),
                            capture_output=True, env=env, check=True)
    return json.loads(result.stdout)


CHROMIUM_SCRIPT = r"""<script>
addEventListener('DOMContentLoaded', () => {
  const hex = c => c.match(/\d+/g).slice(0, 3)
      .map(n => (+n).toString(16).padStart(2, '0')).join('').toUpperCase();
  const cases = [];
  for (const box of document.querySelectorAll('div.case')) {
    const units = [], styles = [];
    const walker = document.createTreeWalker(box, NodeFilter.SHOW_TEXT);
    const range = document.createRange();
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      range.selectNodeContents(node);
      if (range.getClientRects().length === 0) continue;
      const colour = hex(getComputedStyle(node.parentElement).color);
      const style = getComputedStyle(node.parentElement);
      let lines = '';
      for (let e = node.parentElement; e && e !== box.parentElement; e = e.parentElement)
        lines += getComputedStyle(e).textDecorationLine;
      const found = (parseInt(style.fontWeight) >= 600 ? 'B' : '') +
          (/italic|oblique/.test(style.fontStyle) ? 'I' : '') +
          (lines.includes('underline') ? 'U' : '') + (lines.includes('line-through') ? 'S' : '');
      for (let k = 0; k < node.data.length; ++k) {
        units.push([node.data.charCodeAt(k), colour]);
        styles.push(found);
      }
    }
    cases.push({units, styles, text: box.innerText});
  }
  const bytes = new TextEncoder().encode(JSON.stringify(cases));
  let binary = '';
  for (const b of bytes) binary += String.fromCharCode(b);
  document.documentElement.innerHTML = '<body>RESULT:' + btoa(binary) + ':END</body>';
});
</script>"""


def chromium(bodies):
    """Per HTML body: its laid-out UTF-16 units with their colours, and its text."""
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "page.html")
        with open(path, "w", encoding="utf-8-sig") as page:
            # A tag a case leaves open would be opened again in the next
            # case; an applet's end ends it (the HTML standard's list of
            # active formatting elements: a marker at an applet, object,
            # marquee, template, td, th or caption). An applet, unlike an
            # object, shows its content as it parses, as inline text.
            page.write("".join('<div class="case"><applet>%s</applet></div>' % body
                               for body in bodies))
            page.write(CHROMIUM_SCRIPT)
        out = subprocess.run(
            ["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             "--user-data-dir=" + os.path.join(work, "profile"), "--dump-dom", "file://" + path],
            capture_output=True, text=True, timeout=300).stdout
    found = re.search(r"RESULT:([A-Za-z0-9+/=]*):END", out)
    if not found:
        raise SystemExit("no result from Chromium")
    return json.loads(base64.b64decode(found.group(1)).decode())


def visible(units, styles=None):
    """(character, colour) for every character that is not white space; with
    styles, (character, colour, styles)."""
    text = "".join(chr(u) for u, _ in units).encode("utf-16", "surrogatepass").decode("utf-16")
    colours = [c for _, c in units]
    if styles is not None:
        colours = list(zip(colours, styles))
    out, k = [], 0
    for ch in text:
        if ch not in WHITE_SPACE:
            out.append((ch, *colours[k]) if styles is not None else (ch, colours[k]))
        k += 2 if ord(ch) > 0xFFFF else 1
    return out


def normal(text):
    return re.sub(r"\s+", " ", text.replace("\u00a0", " ")).strip()


cases = [(t, m, p, o) for t in TEXTS for (m, p) in METHODS for o in range(len(OPTIONS))]


def generate(case, fmt, styles=()):
    t, m, p, o = case
    return run(["--format", fmt, "--method", m, *COLOURS, *p, *OPTIONS[o], *styles], TEXTS[t])


# Styles over the whole fade: all four, and each alone, on a few cases.
STYLES = [["--bold", "--italic", "--underline", "--strikethrough"], ["--bold"], ["--italic"],
          ["--underline"], ["--strikethrough"]]
styled = [(c, s) for c in cases if c[0] in ("markup", "scripts") and c[1] == "Original Fade"
          and c[2] == [] and OPTIONS[c[3]] in ([], ["--merge", "--plain-spaces"]) for s in STYLES]


def letters(styles):
    return "".join(name[2].upper() for name in styles)


# The reference: the classic markup of every text and method, in Chromium.
reference_keys = sorted({(t, m, tuple(p)) for t, m, p, _ in cases})
classic = {(t, m, p): run(["--method", m, *COLOURS, *p], TEXTS[t]) for t, m, p in reference_keys}
# A fade that declines writes its text bare, the same in every format.
declined = {key for key, markup in classic.items() if markup == TEXTS[key[0]]}
declines = lambda t, m, p: (t, m, tuple(p)) in declined
reference_pages = chromium([classic[key] for key in reference_keys])
reference = {}
for key, page in zip(reference_keys, reference_pages):
    t, m, p = key
    if key in declined:
        # Bare text: every character in the page's own colour.
        reference[key] = [(ch, "000000") for ch in TEXTS[t] if ch not in WHITE_SPACE]
    else:
        reference[key] = visible(page["units"])
        assert "".join(ch for ch, _ in reference[key]) == "".join(
            ch for ch in TEXTS[t] if ch not in WHITE_SPACE), "classic page of %s lost text" % t
failures = 0


def report(name, case, ok, detail=""):
    global failures
    t, m, p, o = case
    if not ok:
        failures += 1
        print("DIFFERS %-11s %-7s %-13s %-13s %s %s" % (name, t, m, " ".join(p), " ".join(OPTIONS[o]), detail))


def first_difference(want, got):
    for k, (w, g) in enumerate(itertools.zip_longest(want, got)):
        if w != g:
            return "at %d: want %s, got %s" % (k, w, g)
    return ""


# font and span in Chromium; bbcode through the BBCode renderer, then Chromium.
# font and bbcode write a declining fade's text as it is, markup and all,
# so those cases are only checked where the text has none.
for fmt in ["font", "span", "bbcode"]:
    chosen = [c for c in cases if not (fmt == "font" and OPTIONS[c[3]] == [])]
    chosen = [c for c in chosen if fmt == "span" or not declines(*c[:3]) or c[0] != "markup"]
    outputs = [generate(c, fmt) for c in chosen]
    if fmt == "bbcode":
        outputs = node("bbcode-render.js", outputs)
    pages = chromium(outputs)
    for case, page in zip(chosen, pages):
        want = reference[(case[0], case[1], tuple(case[2]))]
        got = visible(page["units"])
        report(fmt, case, want == got, first_difference(want, got))
    print("%-11s %d cases read by %s" % (fmt, len(chosen), "Chromium" if fmt != "bbcode" else "@bbob/html and Chromium"))
    outputs = [generate(c, fmt, s) for c, s in styled]
    if fmt == "bbcode":
        outputs = node("bbcode-render.js", outputs)
    for (case, styles), page in zip(styled, chromium(outputs)):
        want = [(ch, colour, letters(styles))
                for ch, colour in reference[(case[0], case[1], tuple(case[2]))]]
        got = visible(page["units"], page["styles"])
        report(fmt, case, want == got, " ".join(styles) + " " + first_difference(want, got))
    print("%-11s %d styled cases" % (fmt, len(styled)))


# A terminal draws a combining mark in the cell of its base, in the cell's
# colour, so cells are compared by their base characters.
def bases(cells, styles=False):
    out = []
    for chars, colour, found in cells:
        base = "".join(ch for ch in chars if not unicodedata.combining(ch))
        if base and base not in WHITE_SPACE:
            out.append((base, colour, found) if styles else (base, colour))
    return out


chosen = cases
cells = node("xterm-cells.js", [generate(c, "ansi") for c in chosen])
for case, found in zip(chosen, cells):
    t, m, p, o = case
    ref = reference[(t, m, tuple(p))]
    want = bases([(ch, "default" if declines(t, m, p) else colour, "") for ch, colour in ref])
    got = bases(found)
    report("ansi", case, want == got, first_difference(want, got))
print("%-11s %d cases read by @xterm/headless" % ("ansi", len(chosen)))
cells = node("xterm-cells.js", [generate(c, "ansi", s) for c, s in styled])
for (case, styles), found in zip(styled, cells):
    ref = reference[(case[0], case[1], tuple(case[2]))]
    want = bases([(ch, colour, letters(styles)) for ch, colour in ref], True)
    got = bases(found, True)
    report("ansi", case, want == got, " ".join(styles) + " " + first_difference(want, got))
print("%-11s %d styled cases" % ("ansi", len(styled)))

# --colors: xterm's default palette (xterm.py), and OKLab from Ottosson's
# published definition, apart from the tool's own.


# Whether a palette colour is one nearest to the fade's colour; a tie
# within rounding may go either way.
def nearest_ok(colour, index, palette):
    best = min(delta(colour, entry) for entry in palette)
    return index < len(palette) and delta(colour, palette[index]) <= best + 1e-9


PALETTE_SEQUENCE = re.compile("\x1b\\[(3[0-7]|9[0-7]|38;5;[0-9]+)m")
ANY_SEQUENCE = re.compile("\x1b\\[[0-9;]*m")
palette_cases = cases
for size, codes in [(256, "38;5;N"), (16, "30-37, 90-97"), (8, "30-37")]:
    palette = XTERM256[:size]
    outputs = [generate(c, "ansi", ["--colors", str(size)]) for c in palette_cases]
    for case, output, found in zip(palette_cases, outputs, node("xterm-cells.js", outputs)):
        t, m, p, o = case
        ref = bases([(ch, colour, "") for ch, colour in reference[(t, m, tuple(p))]])
        got = bases(found)
        ok = [ch for ch, _ in ref] == [ch for ch, _ in got]
        detail = "text differs"
        for k, ((ch, want), (_, colour)) in enumerate(zip(ref, got)):
            if not ok:
                break
            if declines(t, m, p):
                ok = colour == "default"
            else:
                ok = colour.startswith("P") and nearest_ok(want, int(colour[1:]), palette)
            detail = "at %d %s: fade's %s, got %s" % (k, ch, want, colour)
        # Only codes of the palette, and a code only where the colour changes.
        sequences = ANY_SEQUENCE.findall(output)
        colours = PALETTE_SEQUENCE.findall(output)
        if ok and len(sequences) != len(colours) + (1 if colours else 0):
            ok, detail = False, "sequences other than %s: %r" % (codes, sequences)
        if ok and size < 256 and any(c.startswith("38") for c in colours):
            ok, detail = False, "256-colour codes in %d colours" % size
        if ok and any(a == b for a, b in zip(colours, colours[1:])):
            ok, detail = False, "one colour written twice in a row: %r" % colours
        report("ansi/%d" % size, case, ok, detail)
    print("%-11s %d cases at %d colours read by @xterm/headless" % ("ansi", len(palette_cases), size))

# MiniMessage: the output must be a sentence of the grammar, and decode to
# exactly the text, every character in its reference colour.
# The decorations <b> <i> <u> <st> stay open to the end of the text.
GRAMMAR = re.compile(r"(?:<#[0-9a-f]{6}>|<(?:b|i|u|st|obf)>|\\[\\<]|[^\\<])*\Z", re.S)
TOKEN = re.compile(r"<#([0-9a-f]{6})>|<(b|i|u|st|obf)>|\\([\\<])|([^\\<])", re.S)
DECORATION = {"b": "B", "i": "I", "u": "U", "st": "S", "obf": "K"}


def decode_minimessage(output):
    """The text, and (character, colour, styles) for every visible character,
    or None when the output is no sentence of the grammar."""
    if not GRAMMAR.match(output):
        return None
    colour, on, text, got = "default", set(), "", []
    for tag, decoration, escaped, plain in TOKEN.findall(output):
        if tag:
            colour = tag.upper()
            continue
        if decoration:
            on.add(DECORATION[decoration])
            continue
        ch = escaped or plain
        text += ch
        if ch not in WHITE_SPACE:
            got.append((ch, colour, "".join(s for s in "BIUSK" if s in on)))
    return text, got


# --obfuscated: <obf>, alone and with the other four.
OBFUSCATED = ["--obfuscated"] if "--obfuscated" in run(["--help"], "") else []
obfuscated_sets = [OBFUSCATED, STYLES[0] + OBFUSCATED] if OBFUSCATED else []
minimessage_cases = [(c, []) for c in cases] + styled + [
    (c, s) for c, _ in styled[::len(STYLES)] for s in obfuscated_sets]
for case, styles in minimessage_cases:
    t, m, p, o = case
    output = generate(case, "minimessage", styles)
    decoded = decode_minimessage(output)
    if decoded is None:
        report("minimessage", case, False, "not in the grammar: %r" % output[:80])
        continue
    text, got = decoded
    ref = reference[(t, m, tuple(p))]
    want = [(ch, "default" if declines(t, m, p) else colour,
             letters([s for s in styles if s != "--obfuscated"]) + ("K" if "--obfuscated" in styles else ""))
            for ch, colour in ref]
    report("minimessage", case, text == TEXTS[t] and want == got,
           " ".join(styles) + " " + ("text %r" % text[:60] if text != TEXTS[t] else first_difference(want, got)))
print("%-11s %d cases (%d styled) decoded by the grammar" % ("minimessage", len(minimessage_cases), len(minimessage_cases) - len(cases)))

# The game's formats, each with and without the styles where the tool has
# them. Every visible character in its reference colour with the styles
# asked for; a fade that declines leaves the text in the default colour.
help_text = run(["--help"], "")
STYLE_SETS = [([], "")]
if "--bold" in help_text:
    STYLE_SETS.append((["--bold", "--italic", "--underline", "--strikethrough"], "lonm"))
if OBFUSCATED:
    STYLE_SETS += [(OBFUSCATED, "k"),
                   (["--bold", "--italic", "--underline", "--strikethrough", *OBFUSCATED], "lonmk")]


def expected(case, styles):
    t, m, p, o = case
    ref = reference[(t, m, tuple(p))]
    return [(ch, "default" if declines(t, m, p) else colour, styles) for ch, colour in ref]


def visible_read(found):
    return [(ch, colour, styles) for ch, colour, styles in found if ch not in WHITE_SPACE]


for flags, styles in STYLE_SETS:
    outputs = [run(["--format", "json", "--method", c[1], *COLOURS, *c[2], *OPTIONS[c[3]],
                    *flags], TEXTS[c[0]]) for c in cases]
    for case, output, found in zip(cases, outputs, node("game-chat.js", outputs)):
        try:
            json.loads(output)
        except ValueError as error:
            report("json", case, False, "not JSON: %s" % error)
            continue
        if isinstance(found, dict):
            report("json", case, False, found["error"])
            continue
        text = "".join(ch for ch, _, _ in found)
        want, got = expected(case, styles), visible_read(found)
        report("json", case, text == TEXTS[case[0]] and want == got,
               "text %r" % text[:60] if text != TEXTS[case[0]] else first_difference(want, got))
print("%-11s %d cases read by prismarine-chat" % ("json", len(cases) * len(STYLE_SETS)))


def code_grammar(name):
    """The tokens of a format of the game's codes: a colour, a style, a character."""
    code = "\u00a7" if name == "section" else "&"
    colour = "&#([0-9A-F]{6})" if name == "ampersand" else "%sx((?:%s[0-9a-f]){6})" % (code, code)
    return re.compile("%s|%s([lonmk])|(.)" % (colour, code), re.S), code


def decode_codes(name, output):
    """The text, and (character, colour, styles) for every visible character."""
    token, code = code_grammar(name)
    colour, on, text, got = "default", set(), "", []
    for hex_colour, style, ch in token.findall(output):
        if hex_colour:
            colour, on = hex_colour.replace(code, "").upper(), set()
        elif style:
            on.add(style)
        else:
            text += ch
            if ch not in WHITE_SPACE:
                got.append((ch, colour, "".join(s for s in "lonmk" if s in on)))
    return text, got


# The codes have no escape: a text with its own "&" codes is left out.
for name in ["ampersand", "legacy", "section"]:
    code = code_grammar(name)[1]
    chosen = [c for c in cases if code not in TEXTS[c[0]]]
    for flags, styles in STYLE_SETS:
        for case in chosen:
            t, m, p, o = case
            output = run(["--format", name, "--method", m, *COLOURS, *p, *OPTIONS[o], *flags],
                         TEXTS[t])
            text, got = decode_codes(name, output)
            want = expected(case, styles)
            report(name, case, text == TEXTS[t] and want == got,
                   "text %r" % text[:60] if text != TEXTS[t] else first_difference(want, got))
    print("%-11s %d cases decoded by the game's grammar" % (name, len(chosen) * len(STYLE_SETS)))

# prismarine-chat's own reading of the & and \u00a7 codes (it takes hex
# colours for text-less codes, so only the text and styles tell): with
# --obfuscated every character it shows is obfuscated, and without, none.
for name in ["legacy", "section"] if OBFUSCATED else []:
    code = code_grammar(name)[1]
    chosen = [c for c in cases if code not in TEXTS[c[0]]]
    for flags in [[], OBFUSCATED, STYLE_SETS[1][0] + OBFUSCATED]:
        outputs = [run(["--format", name, "--method", c[1], *COLOURS, *c[2], *OPTIONS[c[3]],
                        *flags], TEXTS[c[0]]) for c in chosen]
        found_all = node("game-chat.js", [{"codes": code, "text": output} for output in outputs])
        for case, found in zip(chosen, found_all):
            if isinstance(found, dict):
                report(name, case, False, found["error"])
                continue
            text = "".join(ch for ch, _, _ in found)
            bad = [(ch, styles) for ch, _, styles in visible_read(found)
                   if ("k" in styles) != bool(flags)]
            report(name, case, text == TEXTS[case[0]] and not bad,
                   "prismarine-chat " + " ".join(flags) + (" text %r" % text[:60] if text != TEXTS[case[0]] else " styles %r" % bad[:3]))
    print("%-11s %d cases read by prismarine-chat for obfuscated" % (name, len(chosen) * 3))


# Frames: every format, with no style, each style alone and all four, on each
# kind of text that a writer frames its own way. Whatever is written after
# the output in the same page, post or terminal must show in the default
# colour without any style, and every visible character of the text with
# exactly the styles asked for. A post's tags, and the renderer's HTML, must
# nest and close. The game reads every message on its own: MiniMessage and
# the codes close nothing, since the message's end ends every tag, and a
# text component's styles reach its own children only. There the frame is
# the message: the reader must take the whole output, as exactly the text.
# Every format the tool lists is read; one without a reader here fails.
SENTINEL = "sentinel"
FRAME_STYLES = [[]] + [[s] for s in STYLES[0]] + [STYLES[0]]
FRAME_KINDS = [
    ("coloured", [], "Fade me"),
    # The last tag closes before the white space that ends the text.
    ("plain end", ["--merge", "--plain-spaces"], "ab \t "),
    ("uncoloured", ["--plain-spaces"], " \t "),
    ("declining", ["--method", "Middle Fade", "--percent", "1"], "too short"),
    ("empty", [], ""),
]
PAGES, POSTS, TERMINALS = ("font", "span"), ("bbcode",), ("ansi",)
MESSAGES = {"minimessage": lambda output: decode_minimessage(output) or
            ("not in the grammar: %r" % output, []),
            **{name: lambda output, name=name: decode_codes(name, output)
               for name in ("ampersand", "legacy", "section")},
            "json": None}  # read by prismarine-chat below
listed = re.search(r"Output format: ([^.]*)\.", " ".join(help_text.split())).group(1).split(", ")
for fmt in listed:
    if fmt not in PAGES + POSTS + TERMINALS + tuple(MESSAGES):
        failures += 1
        print("DIFFERS %-11s has no reader in the check of frames" % fmt)
frames = [(fmt, kind, styles) for fmt in listed for kind in FRAME_KINDS for styles in FRAME_STYLES]
frame_outputs = {(fmt, kind[0], tuple(styles)): run(["--format", fmt, *COLOURS, *kind[1], *styles],
                                                        kind[2])
                 for fmt, kind, styles in frames}
GAME_LETTERS = {"B": "l", "I": "o", "U": "n", "S": "m"}

# Animation frames: every motion's frames in every format, split at their
# NULs, each read by the format's reader below as exactly the text, every
# character coloured, as a frame of the still fade is. The YAML list must
# read, by a YAML parser, as those frames with their name and interval,
# whatever a text holds that YAML must escape.
motions = re.search(r"How the colours move from frame to frame: ([^.]*)\.",
                    " ".join(help_text.split())).group(1).split(", ")
ANIMATED = "Fade me"
ESCAPED = 'q"b\\ t\tc\x01\x7f n\u0085 e\u0301 \u2028\u2029\ufeff end'
for fmt in listed:
    for motion in motions:
        for text in (ANIMATED, ESCAPED):
            arguments = ["--format", fmt, *COLOURS, "--frames", "3", "--motion", motion]
            parts = run([*arguments, "-z"], text).split("\0")
            if len(parts) != 4 or parts[-1] != "":
                failures += 1
                print("DIFFERS %-11s %s: %d NUL-ended frames, not 3" % (fmt, motion, len(parts) - 1))
                continue
            listed_yaml = run([*arguments, "--frames-as", "yaml", "--interval", "70"], text)
            try:
                read_yaml = yaml.safe_load(listed_yaml)
            except yaml.YAMLError as error:
                read_yaml = str(error)
            if read_yaml != {"fade": {"change-interval": 70, "texts": parts[:3]}}:
                failures += 1
                print("DIFFERS %-11s %s: the YAML list reads as %r" % (fmt, motion, read_yaml)[:300])
            if text != ANIMATED:
                continue
            for k, frame in enumerate(parts[:3]):
                kind = ("frame %d of %s" % (k + 1, motion), [], text)
                frames.append((fmt, kind, []))
                frame_outputs[(fmt, kind[0], ())] = frame


def frame_fault(fmt, kind, styles, detail):
    global failures
    failures += 1
    print("DIFFERS %-11s frame of %-10s %-45s %s" % (fmt, kind[0], " ".join(styles) or "no style",
                                                    detail))


def frame_check(fmt, kind, styles, got, default, game=False, sentinel=True):
    """got: (character, colour, styles) of every visible character read."""
    name, _, text = kind
    on = letters(styles)
    if game:
        on = "".join(GAME_LETTERS[s] for s in on)
    # The text's characters coloured exactly when the kind has colours.
    colour_of = lambda coloured: "coloured" if coloured else "default"
    coloured = name in ("coloured", "plain end") or name.startswith("frame ")
    want = [(ch, colour_of(coloured), on)
            for ch in text if ch not in WHITE_SPACE]
    if sentinel:
        want += [(ch, "default", "") for ch in SENTINEL]
    seen = [(ch, colour_of(colour != default), found) for ch, colour, found in got]
    if want != seen:
        frame_fault(fmt, kind, styles, first_difference(want, seen))


def nested(tags):
    """Whether every tag opened is closed, the last opened first: (name, closes)."""
    open_tags = []
    for name, closes in tags:
        if not closes:
            open_tags.append(name)
        elif not open_tags or open_tags.pop() != name:
            return False
    return not open_tags


def html_tags(markup):
    tags = []

    class Parser(html.parser.HTMLParser):
        def handle_starttag(self, tag, attrs):
            if tag not in ("br", "hr", "img"):
                tags.append((tag, False))

        def handle_endtag(self, tag):
            tags.append((tag, True))

    Parser().feed(markup)
    return tags


# Forums other than this renderer need their tags nested, too.
BBCODE_TAG = re.compile(r"\[(/?)(b|i|u|s|color)(?:=[^\]]*)?\]")


# Pages and posts, in Chromium.
pages, posts = [], []
for fmt, kind, styles in frames:
    if fmt in PAGES:
        pages.append(frame_outputs[(fmt, kind[0], tuple(styles))] + SENTINEL)
    elif fmt in POSTS:
        posts.append(frame_outputs[(fmt, kind[0], tuple(styles))] + SENTINEL)
rendered = node("bbcode-render.js", posts)
read = iter(chromium(pages + rendered))
rendered = iter(rendered)
html_frames = [f for f in frames if f[0] in PAGES] + [f for f in frames if f[0] in POSTS]
for fmt, kind, styles in html_frames:
    page = next(read)
    frame_check(fmt, kind, styles, visible(page["units"], page["styles"]), "000000")
    if fmt not in POSTS:
        continue
    post = frame_outputs[(fmt, kind[0], tuple(styles))]
    for what, tags in [("post", [(n, c == "/") for c, n in BBCODE_TAG.findall(post)]),
                       ("rendered post", html_tags(next(rendered)))]:
        if not nested(tags):
            frame_fault(fmt, kind, styles, "the %s's tags do not nest" % what)

# The terminal: the sentinel's cells with no attribute at all.
terminal = [f for f in frames if f[0] in TERMINALS]
cells = node("xterm-cells.js",
             [frame_outputs[(f, k[0], tuple(s))] + SENTINEL for f, k, s in terminal])
for (fmt, kind, styles), found in zip(terminal, cells):
    frame_check(fmt, kind, styles, bases(found, True), "default")

# Messages, each read on its own.
chat = [f for f in frames if f[0] == "json"]
components = iter(node("game-chat.js", [frame_outputs[(f, k[0], tuple(s))] for f, k, s in chat]))
for fmt, kind, styles in frames:
    output = frame_outputs[(fmt, kind[0], tuple(styles))]
    if fmt == "json":
        found = next(components)
        if isinstance(found, dict):
            decoded = (found["error"], [])
        else:
            decoded = ("".join(ch for ch, _, _ in found), visible_read(found))
    elif fmt in MESSAGES:
        decoded = MESSAGES[fmt](output)
    else:
        continue
    if decoded[0] != kind[2]:
        frame_fault(fmt, kind, styles, "text %r" % decoded[0])
        continue
    frame_check(fmt, kind, styles, decoded[1], "default", game=fmt != "minimessage", sentinel=False)
print("%-11s %d frames, each format's reader after the output as before it, with %d motions' "
      "animation frames and their YAML lists" % ("frames", len(frames), len(motions)))

# --max-length: each fitted output, read by the reader of its format above,
# must show the text that the output written without a limit shows, within
# the limit in code points, every visible character within the bound that
# --help states (OKLab, from oklab.py) of the colour it shows there; when
# nothing fits, nothing is written and the exit code is 1. MiniMessage's
# <gradient:#a:#b> is decoded here as the chat library documents it: the
# colour goes channel by channel from a to b over the code points it holds,
# white space too, each channel rounded.
FIT_BOUND = float(re.search(r"\u0394E ([0-9.]+)", " ".join(help_text.split())).group(1))
FITTED = re.compile(r"<#([0-9a-f]{6})>|<gradient:#([0-9a-f]{6}):#([0-9a-f]{6})>|(</gradient>)|"
                    r"<(b|i|u|st|obf)>|\\([\\<])|([^\\<])", re.S)


def decode_fitted(output):
    """(text, [(character, colour)]) of MiniMessage with gradients, or None."""
    at, colour, text, got = 0, "default", "", []
    gradient = None  # (from, to, characters held)
    for match in FITTED.finditer(output):
        if match.start() != at:
            return None
        at = match.end()
        tag, start, end, close, _, escaped, plain = match.groups()
        if tag:
            colour = tag.upper()
        elif start:
            gradient = (start, end, [])
        elif close:
            if gradient is None:
                return None
            got.extend(shade(gradient))
            gradient = None
        elif escaped or plain:
            ch = escaped or plain
            text += ch
            if gradient is not None:
                gradient[2].append(ch)
            elif ch not in WHITE_SPACE:
                got.append((ch, colour))
    if at != len(output):
        return None
    if gradient is not None:  # the end of the message closes it
        got.extend(shade(gradient))
    return text, got


def shade(gradient):
    start, end, held = gradient
    a = [int(start[k:k + 2], 16) for k in (0, 2, 4)]
    b = [int(end[k:k + 2], 16) for k in (0, 2, 4)]
    out = []
    for i, ch in enumerate(held):
        t = i / (len(held) - 1) if len(held) > 1 else 0
        rgb = "".join("%02X" % int(x + t * (y - x) + 0.5) for x, y in zip(a, b))
        if ch not in WHITE_SPACE:
            out.append((ch, rgb))
    return out


def within(want, got):
    """The first character shown otherwise, or beyond the bound; None if none."""
    if [ch for ch, _ in want] != [ch for ch, _ in got]:
        return "text %r, not %r" % ("".join(c for c, _ in got)[:40], "".join(c for c, _ in want)[:40])
    for k, ((ch, a), (_, b)) in enumerate(zip(want, got)):
        if a != b and ("default" in (a, b) or delta(a, b) > FIT_BOUND + 1e-9):
            return "character %d %r: %s, not %s" % (k, ch, b, a)
    return None


def fit_name(length):
    words = "Lumorra the bright <3 & co. "
    return (words * (length // len(words) + 1))[:length]


FIT_READERS = {
    "json": lambda outputs: [[(ch, colour) for ch, colour, _ in found if ch not in WHITE_SPACE]
                             if not isinstance(found, dict) else None
                             for found in node("game-chat.js", outputs)],
    "minimessage": lambda outputs: [(decode_fitted(o) or (None, None))[1] for o in outputs],
    "ansi": lambda outputs: [bases(found) for found in node("xterm-cells.js", outputs)],
}
fit_cases = [(fmt, length, colours, limit) for fmt in FIT_READERS for length in (20, 40, 80, 200)
             for colours in (COLOURS, ["--preset", "rainbow"]) for limit in (64, 256, 300, 400)]
fitted_outputs, written_outputs, fitted_cases = [], [], []
fit_counts = {"fitted": 0, "none": 0}
for fmt, length, colours, limit in fit_cases:
    arguments = ["--format", fmt, *colours]
    text = fit_name(length)
    result = subprocess.run([cli, *arguments, "--max-length", str(limit)], input=text.encode(),
                            capture_output=True)
    case = ("fit %d" % length, " ".join(colours), [str(limit)], 0)
    if result.returncode == 1:
        report(fmt, case, result.stdout == b"" and b"nothing fits" in result.stderr,
               "nothing fits, yet: %r" % result.stdout[:60])
        fit_counts["none"] += 1
        continue
    output = result.stdout.decode()
    report(fmt, case, result.returncode == 0 and len(output) <= limit,
           "exit %d, %d code points" % (result.returncode, len(output)))
    fitted_cases.append((fmt, case))
    fitted_outputs.append(output)
    written_outputs.append(run(arguments, text))
    fit_counts["fitted"] += 1
for fmt, read in FIT_READERS.items():
    picked = [k for k, (f, _) in enumerate(fitted_cases) if f == fmt]
    wants = read([written_outputs[k] for k in picked])
    gots = read([fitted_outputs[k] for k in picked])
    for k, want, got in zip(picked, wants, gots):
        if want is None or got is None:
            report(fmt, fitted_cases[k][1], False, "unreadable: %r" % fitted_outputs[k][:60])
            continue
        fault = within(want, got)
        report(fmt, fitted_cases[k][1], fault is None, fault or "")
print("%-11s %d fitted and %d that fit nowhere, in json, minimessage and ansi, each read by its "
      "reader within \u0394E %g" % ("max-length", fit_counts["fitted"], fit_counts["none"], FIT_BOUND))

raise SystemExit(1 if failures else 0)
