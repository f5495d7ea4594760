#!/usr/bin/env python3
"""Writes the seed corpus of the formats fuzzer (fuzz/formats-corpus): every
format under every method, with and without merging and plain spaces, on
texts with markup characters of every format, line breaks, tabs, an emoji,
combining marks and right-to-left text, in the narrow coding; templates of
every lead, colour, text after it and close; and patterns of kept text on
every format."""
import os

here = os.path.dirname(os.path.abspath(__file__))
out = os.path.join(here, "formats-corpus")
os.makedirs(out, exist_ok=True)
formats = ["font", "span", "bbcode", "ansi", "minimessage"]
methods = ["original", "new", "random", "middle"]
# 0xF0 0xF1: an emoji's pair; 0xE0: U+3000; 0xE3: a combining acute; 0xE4: alef.
texts = {
    "markup": b'a<b>&amp; "q" [b]x[/b] \\< /',
    "lines": b"one\r\ntwo\tthree \xe0\xe1",
    "scripts": b"\xf0\xf1 e\xe3 \xe4\xe4 x",
}
for f, name in enumerate(formats):
    for m, method in enumerate(methods):
        for flags, option in [(0, "plain"), (4, "merge"), (8, "spaces"), (12, "both")]:
            for text_name, text in texts.items():
                seed = bytes([m | flags | 0x10, f, 0xFF, 0, 0, 0, 0, 0xFF, 40, 0]) + text
                path = os.path.join(out, "%s-%s-%s-%s" % (name, method, option, text_name))
                with open(path, "wb") as file:
                    file.write(seed)

# Templates (format 9): each lead, colour, text after it and close, under
# the Original Fade, merged or not, with plain spaces.
template_text = b'a<b>&x [c/:] {#} </c> 1;2;3 \x03\x0f \xf0\xf1 e\xe3'
leads, colours, afters, closes = 8, 6, 8, 6
for k in range(max(leads, colours, afters, closes)):
    for flags in (0, 4, 12):
        pieces = bytes([k % leads, k % colours, (k * 3) % afters, (k * 5) % closes])
        seed = bytes([flags | 0x10, 9, 0xFF, 0, 0, 0, 0, 0xFF, 40, 0]) + pieces + template_text
        with open(os.path.join(out, "template-%d-%d" % (k, flags)), "wb") as file:
            file.write(seed)
# Kept text: one, two and three patterns of the fuzzer's pieces, on every
# format and a template.
kept_text = b"Hi %player% and {name}, %%rank%% <b>[b]x[/b]</b> &a 12 aa e\xe3 \xf0\xf1"
keeps = [bytes([1, 0, 0]), bytes([2, 1, 1, 0, 2]), bytes([3, 2, 3, 4, 0, 5, 1, 6])]
for f in range(10):
    for n, keep in enumerate(keeps):
        extra = bytes([0, 0, 0, 0]) if f == 9 else b""
        for flags in (0, 4, 12):
            seed = bytes([flags | 0x10, f, 0xFF, 0, 0, 0, 0, 0xFF, 40]) + keep + extra + kept_text
            with open(os.path.join(out, "kept-%d-%d-%d" % (f, n, flags)), "wb") as file:
                file.write(seed)
