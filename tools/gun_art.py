#!/usr/bin/env python3
"""Writes the gun pictures of the collection and the shop into assets/sprites: gun_<Element>_<tier>
for the twenty gun kinds (the element's brick glyph on a card of its colour, the tier as marks
under it), each element's glyph alone (glyph_<Element>, for the battle's guns and the
collection's tabs), the element skill's icon, the shop item looks x50 and x50_select, the price
tag and the menu picture's bordered and plain frames.

Usage: tools/gun_art.py [SPRITES_FOLDER]

The glyphs are those of assets/sprites/brick_<Element>.svg, so a gun reads as the element it
beats bricks with; edit this script and run it again instead of editing the pictures.
"""

import os
import re
import sys

# Card colour and the darker shade of its glyph and edges, per element (the brick colours).
COLOURS = {
    "Steel": ("#add2d6", "#4d7479"),
    "Wood": ("#2fc874", "#17683b"),
    "Water": ("#1946d0", "#0c2470"),
    "Fire": ("#f05e27", "#8a2c0c"),
    "Earth": ("#c260c4", "#6a2a6c"),
}
GOLD = "#ffd84a"


def glyph(sprites, element):
    """The brick's glyph: its shapes after the face and the highlight line."""
    with open(os.path.join(sprites, "brick_%s.svg" % element)) as f:
        svg = f.read()
    body = svg[svg.index("</defs>") + len("</defs>"):svg.rindex("</svg>")]
    shapes = [s for s in re.findall(r"<(?:path|circle|rect|polygon)[^>]*/>", body)
              if "url(#face)" not in s and 'fill="#8c8c8c"' not in s
              and 'd="M10 6.5 H54"' not in s]
    return "\n".join("    " + s for s in shapes)


def gun(sprites, element, tier):
    light, dark = COLOURS[element]
    marks = []
    width = 9
    gap = 4
    start = 32 - (tier * width + (tier - 1) * gap) / 2
    for k in range(tier):
        x = start + k * (width + gap)
        marks.append('  <path d="M%.1f 70 L%.1f 65 L%.1f 70 L%.1f 75 Z" fill="%s" '
                     'stroke="%s" stroke-width="1.2"/>' % (x, x + width / 2, x + width,
                                                           x + width / 2, GOLD, dark))
    return "\n".join([
        '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 80">',
        '  <rect x="1" y="2" width="62" height="77" rx="10" fill="%s"/>' % dark,
        '  <rect x="1" y="1" width="62" height="74" rx="10" fill="%s"/>' % light,
        '  <rect x="7" y="6" width="50" height="54" rx="8" fill="#ffffff" opacity="0.92"/>',
        '  <path d="M12 9.5 H52" stroke="#ffffff" stroke-width="2.5" stroke-linecap="round"/>',
        '  <g transform="translate(7 8) scale(0.78)" fill="%s">' % dark,
        glyph(sprites, element).replace("#5e5e5e", dark).replace("#dcdcdc", "#ffffff"),
        "  </g>",
        *marks,
        "</svg>",
    ]) + "\n"


# A glyph drawn on its own (the battle's guns, the collection's tabs): white over a dark edge, so
# it reads on every element's colour.
GLYPH_EDGE = "#1d2230"
GLYPH_DETAIL = "#8a94a8"


def lone_glyph(sprites, element):
    """The element's glyph alone, white with a dark edge, on a transparent square."""
    main, details = [], []
    for shape in glyph(sprites, element).split("\n"):
        shape = shape.strip()
        (main if "#5e5e5e" in shape else details).append(shape)
    edge = [s.replace("#5e5e5e", GLYPH_EDGE).replace('stroke-width="2"', 'stroke-width="6"')
            .replace('stroke-width="2.5"', 'stroke-width="6"') for s in main]
    edge = [s if "stroke=" in s else s.replace("/>", ' stroke="%s" stroke-width="6" '
                                                    'stroke-linejoin="round"/>' % GLYPH_EDGE)
            for s in edge]
    face = [s.replace("#5e5e5e", "#ffffff") for s in main]
    detail = [re.sub(r'"#[0-9a-fA-F]{6}"', '"%s"' % GLYPH_DETAIL, s) for s in details]
    return "\n".join([
        '<svg xmlns="http://www.w3.org/2000/svg" viewBox="9 7 46 46">',
        *("  " + s for s in edge + face + detail),
        "</svg>",
    ]) + "\n"


def skill_element():
    """The skill that clears every brick of one element: a wheel of the five elements' colours
    (no element of its own), drawn in its own colours."""
    import math
    order = ["Steel", "Wood", "Earth", "Water", "Fire"]  # round the wheel, each beating the next
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 96 96">',
             '  <circle cx="48" cy="48" r="44" fill="#ffffff"/>']
    for k, element in enumerate(order):
        a0 = math.radians(-90 + 72 * k + 2)
        a1 = math.radians(-90 + 72 * (k + 1) - 2)
        r = 38
        x0, y0 = 48 + r * math.cos(a0), 48 + r * math.sin(a0)
        x1, y1 = 48 + r * math.cos(a1), 48 + r * math.sin(a1)
        parts.append('  <path d="M48 48 L%.2f %.2f A%d %d 0 0 1 %.2f %.2f Z" fill="%s"/>'
                     % (x0, y0, r, r, x1, y1, COLOURS[element][0]))
    parts += ['  <circle cx="48" cy="48" r="15" fill="#ffffff"/>',
              '  <circle cx="48" cy="48" r="7" fill="%s"/>' % GLYPH_EDGE, "</svg>"]
    return "\n".join(parts) + "\n"


def item(selected):
    edge = GOLD if selected else "#59627a"
    fill = "#3a3f55" if selected else "#2c3344"
    return "\n".join([
        '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64">',
        '  <rect x="2" y="2" width="60" height="60" rx="10" fill="%s" stroke="%s" '
        'stroke-width="%d"/>' % (fill, edge, 4 if selected else 2),
        '  <circle cx="32" cy="28" r="13" fill="%s"/>' % GOLD,
        '  <circle cx="32" cy="28" r="8" fill="#f2b632"/>',
        '  <path d="M18 50 H46" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % edge,
        "</svg>",
    ]) + "\n"


PRICE_TAG = """<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 96 32">
  <path d="M14 2 H92 A2 2 0 0 1 94 4 V28 A2 2 0 0 1 92 30 H14 L2 16 Z" fill="#1d2230" stroke="#ffd84a" stroke-width="2"/>
  <circle cx="14" cy="16" r="3" fill="#ffd84a"/>
</svg>
"""


def frame(bordered):
    edge = '<rect x="3" y="3" width="58" height="74" rx="9" fill="none" stroke="%s" ' \
           'stroke-width="5"/>' % GOLD if bordered else ""
    return "\n".join([
        '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 80">',
        '  <rect x="1" y="1" width="62" height="78" rx="10" fill="#2c3344"/>',
        "  " + edge if edge else "",
        "</svg>",
    ]) + "\n"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    sprites = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(here), "assets", "sprites")
    files = {"gun_%s_%d.svg" % (e, t): gun(sprites, e, t) for e in COLOURS for t in range(1, 5)}
    for e in COLOURS:
        files["glyph_%s.svg" % e] = lone_glyph(sprites, e)
    files["skill_element.svg"] = skill_element()
    files["x50.svg"] = item(False)
    files["x50_select.svg"] = item(True)
    files["price_tag.svg"] = PRICE_TAG
    files["gun_frame.svg"] = frame(True)
    files["gun_frame_plain.svg"] = frame(False)
    for name, text in files.items():
        with open(os.path.join(sprites, name), "w", newline="\n") as f:
            f.write(text)
    print("%d pictures in %s" % (len(files), sprites))


if __name__ == "__main__":
    main()
