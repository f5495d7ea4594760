#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the seed corpus of the fade fuzzer into fuzz/corpus/.

Each seed follows the input layout described at the top of fade_fuzzer.cpp:
flags, method parameter, start and end colours, the bytes the method and
percentage choices take, then the text.
"""
import pathlib

ORIGINAL, NEW, RANDOM, MIDDLE, EMPTY, NEAR_MISS, JUNK, MUTATED = 0, 3, 6, 9, 12, 13, 14, 15
NARROW, REPEAT = 0x10, 0x20


def colour(value):
    return value.to_bytes(3, "little")


def wide(text):
    return text.encode("utf-16-le", "surrogatepass")


def seed(method, start, end, percent, text, flags=0, param=0, method_bytes=b""):
    return (bytes([method | flags, param]) + colour(start) + colour(end) + method_bytes +
            percent + text)


def whole_percent(value):
    return bytes([0, (value - 1) % 99])


NO_PERCENT = bytes([7])

SEEDS = {
    "original-abc": seed(ORIGINAL, 0xFF0000, 0x00FFFF, NO_PERCENT, wide("abc")),
    "original-crlf-markup": seed(ORIGINAL, 0x000000, 0xFFFFFF, NO_PERCENT,
                                 b"a\r\nb<&>\"'\t\x00\x7f", flags=NARROW | REPEAT),
    "original-tag-in-text": seed(ORIGINAL, 0x123456, 0x654321, NO_PERCENT,
                                 wide("<FONT COLOR=#000000>x</FONT>")),
    "middle-50": seed(MIDDLE, 0xFF0000, 0x00FFFF, whole_percent(50), wide("abcd")),
    "middle-99": seed(MIDDLE, 0x0000FF, 0xFF00FF, whole_percent(99), wide("x" * 100)),
    "middle-declines": seed(MIDDLE, 0xFF0000, 0x00FFFF, whole_percent(1), wide("y" * 50)),
    "middle-decimal": seed(MIDDLE, 0x00FF00, 0xFF0000, bytes([3, 33, 0x39, 0x30]),
                           wide("decimal percentage")),
    "middle-huge": seed(MIDDLE, 0x00FF00, 0xFF0000, bytes([4, 0x85, 200]), wide("huge")),
    "middle-odd-form": seed(MIDDLE, 0x808080, 0x000000, bytes([6, 0]), wide("spaced 50")),
    "middle-junk-percent": seed(MIDDLE, 0x808080, 0xFFFFFF, bytes([5, 3]) + wide("5\u00000"),
                                wide("junk")),
    "new-fade": seed(NEW, 0xFF0000, 0x00FFFF, NO_PERCENT, wide("abc"), flags=REPEAT),
    "new-fade-small-step": seed(NEW, 0x000000, 0x000005, NO_PERCENT, wide("0123456789")),
    "random-surrogates": seed(RANDOM, 0, 0, NO_PERCENT,
                              wide("a\U0001F600b\ud800c\udc00\U0001D11E") + b"\x00\xdc\x3d\xd8"),
    "random-narrow-surrogates": seed(RANDOM, 0, 0, NO_PERCENT, b"\xf0\xf4z\xf1\xf5\xf6\xf2",
                                     flags=NARROW),
    "no-method": seed(EMPTY, 0xABCDEF, 0x012345, NO_PERCENT, wide("left as it is")),
    "near-miss": seed(NEAR_MISS, 0xABCDEF, 0x012345, whole_percent(50), wide("middle fade"),
                      param=0),
    "junk-method": seed(JUNK, 0, 0xFFFFFF, NO_PERCENT, wide("text"), param=4,
                        method_bytes=wide("Ne\u0000w")),
    "mutated-method": seed(MUTATED, 0, 0xFFFFFF, NO_PERCENT, wide("text"), param=3 | (6 << 2),
                           method_bytes=wide("f")),
    "empty-text": seed(ORIGINAL, 0xFF0000, 0x00FFFF, NO_PERCENT, b""),
}


def main():
    corpus = pathlib.Path(__file__).resolve().parent / "corpus"
    corpus.mkdir(exist_ok=True)
    for name, data in SEEDS.items():
        (corpus / name).write_bytes(data)
    print(f"wrote {len(SEEDS)} seeds to {corpus}")


if __name__ == "__main__":
    main()
