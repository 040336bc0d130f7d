#!/usr/bin/env python3
"""Draws the brand wordmark as plain SVG outlines from the bundled IBM Plex Sans Bold.

Outlines instead of <text> keep the logo independent of the fonts installed on a machine.
Run once after changing the design; the output is committed:
    python3 tools/make_wordmark.py app/kit/assets/branding/zelmor_quarn_logo.svg
"""
import sys
from pathlib import Path

from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont

ROOT = Path(__file__).resolve().parent.parent
FONT = ROOT / "app/kit/assets/fonts/IBMPlexSans-Bold.ttf"

AMBER = "#ECA016"
SLATE = "#8895A7"


def text_path(font, text, size, x, baseline, tracking=0.0):
    """SVG path data of `text` set at `size` px from (x, baseline); returns (d, advance)."""
    glyphs = font.getGlyphSet()
    cmap = font.getBestCmap()
    scale = size / font["head"].unitsPerEm
    pen = SVGPathPen(glyphs)
    cursor = x
    for ch in text:
        name = cmap[ord(ch)]
        # Font units grow upwards, SVG downwards: flip around the baseline.
        glyphs[name].draw(TransformPen(pen, (scale, 0, 0, -scale, cursor, baseline)))
        cursor += glyphs[name].width * scale + tracking
    return pen.getCommands(), cursor - x - tracking


def main(out):
    font = TTFont(FONT)
    height = 120
    mark = 120  # square emblem on the left
    gap = 28
    top_d, top_w = text_path(font, "ZELMOR", 30, mark + gap, 44, tracking=9)
    main_d, main_w = text_path(font, "QUARN", 68, mark + gap - 3, 112, tracking=2)
    width = round(mark + gap + max(top_w, main_w) + 4)
    c = mark / 2
    svg = f"""<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {width} {height}" width="{width}" height="{height}">
<rect x="0" y="0" width="{mark}" height="{mark}" rx="28" fill="{AMBER}"/>
<circle cx="{c}" cy="{c}" r="34" fill="none" stroke="#0A0D14" stroke-width="9"/>
<circle cx="{c}" cy="{c}" r="11" fill="#0A0D14"/>
<path d="M{c} 10V30M{c} 90V110M10 {c}H30M90 {c}H110" stroke="#0A0D14" stroke-width="9" stroke-linecap="round"/>
<path fill="{SLATE}" d="{top_d}"/>
<path fill="{AMBER}" d="{main_d}"/>
</svg>
"""
    Path(out).write_text(svg)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "zelmor_quarn_logo.svg")
