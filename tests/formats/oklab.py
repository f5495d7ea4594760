# SPDX-License-Identifier: MIT
"""OKLab as Björn Ottosson published it, for the checks that pick the
nearest palette colour: written here from the published matrices, apart from
the engine's own."""


def oklab(hex_colour):
    """The OKLab of "#RRGGBB" or "RRGGBB"."""
    hex_colour = hex_colour.lstrip("#")

    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(int(hex_colour[k:k + 2], 16)) for k in (0, 2, 4))
    l = (0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b) ** (1 / 3)
    m = (0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b) ** (1 / 3)
    s = (0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b) ** (1 / 3)
    return (0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
            1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s)


def delta(first, second):
    """deltaEOK between two colours given as hex."""
    return sum((x - y) ** 2 for x, y in zip(oklab(first), oklab(second))) ** 0.5
