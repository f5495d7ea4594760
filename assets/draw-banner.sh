#!/usr/bin/env bash
# Draws banner.png, the window's 500 x 63 title picture: the program's name
# in rainbow lettering with a dark shadow over a blue gradient.
# Needs ImageMagick and the DejaVu fonts. Run: assets/draw-banner.sh
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

FONT=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
TITLE="Lumorra '99"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Deep blue at the top to bright blue at the bottom.
convert -size 500x63 gradient:'#000060-#1040E0' "$work/background.png"
# The lettering's colours run left to right through the rainbow.
convert xc:'#FF3030' xc:'#FFA020' xc:'#FFFF40' xc:'#40FF40' xc:'#40FFFF' xc:'#FF60FF' +append \
    -filter Triangle -resize '500x63!' "$work/rainbow.png"
# White letters on black: the mask the rainbow shows through.
convert -size 500x63 xc:black -font "$FONT" -pointsize 44 -fill white -gravity center \
    -annotate +0+0 "$TITLE" "$work/mask.png"
convert "$work/mask.png" -roll +2+2 -blur 0x1.5 "$work/shadow.png"

convert "$work/background.png" \
    \( xc:black -resize '500x63!' "$work/shadow.png" -alpha off -compose CopyOpacity -composite \) \
    -compose Over -composite \
    \( "$work/rainbow.png" "$work/mask.png" -alpha off -compose CopyOpacity -composite \) \
    -compose Over -composite \
    -strip -define png:exclude-chunks=date,time -type TrueColor PNG24:banner.png
echo "wrote $(pwd)/banner.png"
