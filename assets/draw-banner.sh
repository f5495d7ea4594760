#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Draws banner.png, the window's 500 x 63 title picture: the program's name
# in rainbow lettering with a dark shadow over a blue gradient; and the same
# picture at twice and four times the size (banner@2x.png, banner@4x.png),
# for large desktop fonts and dense screens.
# Needs ImageMagick and the DejaVu fonts.
# Run: assets/draw-banner.sh [FACTOR...]   (default: 1 2 4)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

FONT=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
TITLE="Lumorra '99"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

draw() {
    local f="$1" size="$((500 * $1))x$((63 * $1))" out=banner.png
    [[ $f == 1 ]] || out="banner@${f}x.png"
    # Deep blue at the top to bright blue at the bottom.
    convert -size "$size" gradient:'#000060-#1040E0' "$work/background.png"
    # The lettering's colours run left to right through the rainbow.
    convert xc:'#FF3030' xc:'#FFA020' xc:'#FFFF40' xc:'#40FF40' xc:'#40FFFF' xc:'#FF60FF' +append \
        -filter Triangle -resize "$size!" "$work/rainbow.png"
    # White letters on black: the mask the rainbow shows through.
    convert -size "$size" xc:black -font "$FONT" -pointsize "$((44 * f))" -fill white \
        -gravity center -annotate +0+0 "$TITLE" "$work/mask.png"
    convert "$work/mask.png" -roll "+$((2 * f))+$((2 * f))" -blur "0x$(awk "BEGIN { print 1.5 * $f }")" \
        "$work/shadow.png"

    convert "$work/background.png" \
        \( xc:black -resize "$size!" "$work/shadow.png" -alpha off -compose CopyOpacity -composite \) \
        -compose Over -composite \
        \( "$work/rainbow.png" "$work/mask.png" -alpha off -compose CopyOpacity -composite \) \
        -compose Over -composite \
        -strip -define png:exclude-chunks=date,time -type TrueColor "PNG24:$out"
    echo "wrote $(pwd)/$out"
}

for factor in "${@:-1 2 4}"; do
    for f in $factor; do draw "$f"; done
done
