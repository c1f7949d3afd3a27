#!/bin/sh
# Renders runqlx.svg into the PNG sizes of the icon theme (icons/runqlx-N.png).
# Needs ImageMagick's convert with an SVG reader (Debian's librsvg2-bin gives
# it one). The PNGs are committed, so a build never runs this.
set -eu
cd "$(dirname "$0")"
mkdir -p icons
for n in 16 32 48 64 128 256; do
    # -strip leaves out the time stamps, so that the same picture gives the same bytes.
    convert -background none runqlx.svg -resize "${n}x${n}" -strip "PNG32:icons/runqlx-$n.png"
done
