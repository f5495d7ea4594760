#!/usr/bin/env python3
"""Writes the seed corpus of the formats fuzzer (fuzz/formats-corpus): every
format under every method, with and without merging and plain spaces, on
texts with markup characters of every format, line breaks, tabs, an emoji,
combining marks and right-to-left text, in the narrow coding."""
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
                seed = bytes([m | flags | 0x10, f, 0xFF, 0, 0, 0, 0, 0xFF, 40]) + text
                path = os.path.join(out, "%s-%s-%s-%s" % (name, method, option, text_name))
                with open(path, "wb") as file:
                    file.write(seed)
