#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the seed corpus of the markup fuzzer into fuzz/markup-corpus/.

Each seed follows the input layout described at the top of markup_fuzzer.cpp:
a mode byte, then a wide text, a pieced text, the method, colours and text
of generated markup, or a colour value.
"""
import pathlib
import re

WIDE, PIECED, GENERATED, COLOUR = 0, 1, 2, 3
ORIGINAL, NEW, RANDOM, MIDDLE = 0, 1, 2, 3
NARROW = 4
# Pieced bytes: 0x80 + k is the k-th stand-in surrogate, 0x88 + k the k-th
# awkward character, 0x90 + k the k-th tag piece, read here from the list in
# markup_fuzzer.cpp so that the seeds follow it when it changes.
FUZZ_DIR = pathlib.Path(__file__).resolve().parent
_SOURCE = (FUZZ_DIR / "markup_fuzzer.cpp").read_text()
_LIST = _SOURCE[_SOURCE.index("kPieces = "):_SOURCE.index("static_assert(kPieces")]
PIECES = [m.encode().decode("unicode_escape") for m in re.findall(r'^\s+u"(.*)",$', _LIST, re.M)]


def piece(text):
    return bytes([0x90 + PIECES.index(text)])


LONE_HIGH, ESC = 0x81, 0x8E


def wide(text):
    return text.encode("utf-16-le", "surrogatepass")


def generated(method, start, end, text, narrow=False):
    body = text if narrow else wide(text)
    return (bytes([GENERATED, method | (NARROW if narrow else 0)]) + start.to_bytes(3, "little") +
            end.to_bytes(3, "little") + body)


SEEDS = {
    "wide-nested-fonts": bytes([WIDE]) + wide(
        "<font color=red>a<font color=#00f>b</font>c</font> d &amp; e<br>f"),
    "wide-pre-table": bytes([WIDE]) + wide(
        "<pre>\n a  b\n</pre><table><tr><td>x<td><font color=lime>y</table>z"),
    "wide-junk": bytes([WIDE]) + wide("a\x00b\ud800c\x1b[2J\u009b\r\nd<!--e-->f&#x1b;"),
    "wide-plain-text": bytes([WIDE]) + wide("  plain \t text \r\n only  "),
    "pieced-deep": bytes([PIECED]) + piece("<font color=") + b"red>" + piece("<table>") +
    piece("<td>") + piece("<svg>") + b"x" + piece("<!--") + piece("</font>") + piece("<pre>") +
    piece("<br>") + bytes([LONE_HIGH, ESC]) + b"y",
    # Past the reader's bounds on nesting depth and on attributes per tag.
    "pieced-deeper-than-bound": bytes([PIECED]) + piece("<font color=red>") * 600 + b"x",
    "wide-many-attributes": bytes([WIDE]) + wide("<font" + " a=1" * 300 + " color=red>x"),
    "generated-original": generated(ORIGINAL, 0xFF0000, 0x00FFFF, " Hi <b>&amp;\r\n x "),
    "generated-new": generated(NEW, 0x000000, 0x000005, "0123456789"),
    "generated-random-surrogates": generated(RANDOM, 0, 0, "a\U0001F600b\ud800c\udc00"),
    "generated-middle-narrow": generated(MIDDLE, 0x808080, 0xFFFFFF, b"a<\x00\xf0 \t&\xf4z",
                                         narrow=True),
    "colour-seven-digits": bytes([COLOUR]) + b"#1298D0C",
    "colour-named-padded": bytes([COLOUR]) + b"  ReD\t",
    "colour-astral": bytes([COLOUR]) + "#\U0001F600abc".encode(),
    "colour-transparent": bytes([COLOUR]) + b"TransParent",
    "colour-invalid-utf8": bytes([COLOUR]) + b"#\xc3\x28\xf0\x9f\x98ab",
}


def main():
    corpus = FUZZ_DIR / "markup-corpus"
    corpus.mkdir(exist_ok=True)
    for name, data in SEEDS.items():
        (corpus / name).write_bytes(data)
    print(f"wrote {len(SEEDS)} seeds to {corpus}")


if __name__ == "__main__":
    main()
