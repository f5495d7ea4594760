# SPDX-License-Identifier: MIT
"""xterm's default palette, written out from xterm's documented defaults
(its 16 colours, the 6x6x6 cube and 24 greys), for the checks of 256- and
16-colour codes, apart from the tool's own."""

XTERM16 = ["000000", "CD0000", "00CD00", "CDCD00", "0000EE", "CD00CD", "00CDCD", "E5E5E5",
           "7F7F7F", "FF0000", "00FF00", "FFFF00", "5C5CFF", "FF00FF", "00FFFF", "FFFFFF"]
CUBE = [0, 95, 135, 175, 215, 255]
XTERM256 = XTERM16 + ["%02X%02X%02X" % (CUBE[i // 36], CUBE[i // 6 % 6], CUBE[i % 6])
                      for i in range(216)] + ["%02X%02X%02X" % ((8 + 10 * i,) * 3) for i in range(24)]
