#!/bin/sh
# Writes the game's font, content/fonts/DejaVuSans-Bold.ttf, as a subset of Debian's
# DejaVu Sans Bold: the glyphs the renderer's atlas bakes (printable ASCII, Latin-1 and the
# few others its translations write: engine/host/gl/font_atlas.h)
# and nothing else, so that every build downloads a few dozen kilobytes rather than
# the whole face. The name table (copyright and licence notices) is kept whole, and
# content/fonts/LICENSE beside it. Run it again when the atlas bakes other glyphs.
#   tools/subset_fonts.sh            (installs python3-fonttools when it is missing)
set -eu
cd "$(dirname "$0")/.."
tools/deps.sh fonts
source=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
# Debian's python3, as another python3 earlier on PATH may lack fontTools. The atlas
# uses outlines and advances only: hinting, kerning and layout tables go.
/usr/bin/python3 -m fontTools.subset "$source" --output-file=content/fonts/DejaVuSans-Bold.ttf \
  --unicodes=U+0020-007E,U+00A0-00FF,U+0152-0153,U+2013-2014,U+2018-201A,U+201C-201E,U+2026 --layout-features= --no-hinting \
  --drop-tables+=kern,GPOS,GSUB,GDEF,FFTM --name-IDs='*' --name-languages='*' --name-legacy
