#!/usr/bin/env python3
"""Draws the application icon and writes it as PNG files and one SVG file.

The icon is a small board of four glyph buttons, three of them up and one latched down,
each showing one of the example glyphs of examples/glyphs. It is pixel art, as the glyphs
are: every size is laid out on whole pixels of its own, so that nothing is blurred. The
64-pixel layout is the master; 128 and 256 are it at two and four times. 48 shows the
16-pixel glyphs themselves; 32, 24 and 16 show glyphs drawn pixel by pixel for their
8, 6 and 4 pixels. The SVG file draws the 64-pixel layout with shapes: the board, the
buttons' bevels and the glyphs' outlines as polygons and circles.

Only for regenerating the committed files: python3 make-icon.py [folder]
"""

import math
import os
import runpy
import struct
import sys
import types
import zlib

APP_ID = 'de.kalmuswerk.Mosaikon'
HERE = os.path.dirname(os.path.abspath(__file__))


def load_glyphs():
    """The drawings of examples/glyphs/make-glyphs.py, so the icon shows our own glyphs."""
    path = os.path.join(HERE, '..', '..', 'examples', 'glyphs', 'make-glyphs.py')
    return types.SimpleNamespace(**runpy.run_path(path))


GLYPHS = load_glyphs()

# The four buttons, row by row: a drawing and whether the button is latched down.
BUTTONS = [(GLYPHS.folder, False), (GLYPHS.arrow_right, False),
           (GLYPHS.star, False), (GLYPHS.heart, True)]

BOARD = (0, 0, 128)         # the board behind the buttons
BOARD_EDGE = (0, 0, 64)
FACE = (192, 192, 192)      # a button's face
LATCHED_FACE = (224, 224, 224)
LIGHT = (255, 255, 255)     # bevels, lit from the top left
LIGHT_INNER = (223, 223, 223)
SHADOW = (128, 128, 128)
SHADOW_OUTER = (64, 64, 64)

# size: board origin and size, padding inside the board, button size, gap between the
# buttons, bevel width, glyph size. The padding counts the board's one-pixel edge.
LAYOUTS = {
    64: (4, 56, 4, 22, 4, 2, 16),
    48: (1, 46, 2, 20, 2, 2, 16),
    32: (2, 28, 3, 10, 2, 1, 8),
    24: (1, 22, 2, 8, 2, 1, 6),
    16: (0, 16, 1, 6, 2, 1, 4),
}
SCALED = {128: 2, 256: 4}   # sizes drawn as the 64-pixel layout, each pixel a square


class Image:
    """RGBA pixels, rows from the top; None is a transparent pixel."""

    def __init__(self, size):
        self.size = size
        self.px = [[None] * size for _ in range(size)]

    def fill(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.px[y][x] = c

    def blend(self, x, y, rgba):
        r, g, b, a = rgba
        if a == 0:
            return
        under = self.px[y][x] or (0, 0, 0)
        self.px[y][x] = tuple(round(v * a / 255 + u * (255 - a) / 255)
                              for v, u in zip((r, g, b), under))


# The glyphs drawn anew for the small sizes, where 16 pixels averaged down would blur:
# each pixel placed by hand. '.' is transparent.
PALETTE = {
    'k': GLYPHS.BLACK, 'w': GLYPHS.WHITE, 'y': GLYPHS.YELLOW, 'o': GLYPHS.OLIVE,
    'g': GLYPHS.LIME, 'G': GLYPHS.GREEN, 'r': GLYPHS.RED, 'm': GLYPHS.MAROON,
}
SMALL_GLYPHS = {
    8: {
        'folder': ['........',
                   'kkkk....',
                   'kyyykkkk',
                   'kwwwwwwk',
                   'kyyyyyyk',
                   'kyyyyyyk',
                   'kkkkkkkk',
                   '........'],
        'arrow_right': ['....k...',
                        '....kk..',
                        'kkkkkgk.',
                        'kggggggk',
                        'kkkkkgk.',
                        '....kk..',
                        '....k...',
                        '........'],
        'star': ['...kk...',
                 '..kyyk..',
                 'kkyyyykk',
                 'kyyyyyyk',
                 '.kyyyyk.',
                 '.kyyyyk.',
                 'kyykkyyk',
                 'kkk..kkk'],
        'heart': ['.kk..kk.',
                  'krrkkrrk',
                  'krwrrrrk',
                  'krrrrrrk',
                  '.krrrrk.',
                  '..krrk..',
                  '...kk...',
                  '........'],
    },
    6: {
        'folder': ['kkk...',
                   'kyykkk',
                   'kwwwwk',
                   'kyyyyk',
                   'kyyyyk',
                   'kkkkkk'],
        'arrow_right': ['...g..',
                        '...gg.',
                        'gggggg',
                        'GGGggG',
                        '...gG.',
                        '...G..'],
        'star': ['..yy..',
                 'yyyyyy',
                 '.yyyy.',
                 '.yyyy.',
                 'yo..oy',
                 '......'],
        'heart': ['mm..mm',
                  'rwrrrr',
                  'rrrrrr',
                  'mrrrrm',
                  '.mrrm.',
                  '..mm..'],
    },
    4: {
        'folder': ['oo..',
                   'yyyy',
                   'yyyy',
                   'oooo'],
        'arrow_right': ['..G.',
                        'gggG',
                        'gggG',
                        '..G.'],
        'star': ['.yy.',
                 'yyyy',
                 '.yy.',
                 'y..y'],
        'heart': ['r..r',
                  'rrrr',
                  'mrrm',
                  '.mm.'],
    },
}


def glyph_pixels(draw, size):
    """The glyph at size x size, as RGBA rows: the drawing itself at 16 pixels, the one
    drawn by hand for a smaller size."""
    if size == GLYPHS.SIZE:
        return [[c + (255,) if c else (0, 0, 0, 0) for c in row] for row in draw().px]
    rows = SMALL_GLYPHS[size][draw.__name__]
    return [[PALETTE[ch] + (255,) if ch != '.' else (0, 0, 0, 0) for ch in row] for row in rows]


def draw_button(img, x, y, size, bevel, glyph, draw, latched):
    img.fill(x, y, x + size - 1, y + size - 1, LATCHED_FACE if latched else FACE)
    # The outer ring, then the inner one; latched down, light and shadow swap.
    rings = [(LIGHT, SHADOW_OUTER), (LIGHT_INNER, SHADOW)][:bevel]
    for i, (lit, dark) in enumerate(rings):
        if latched:
            lit, dark = (SHADOW_OUTER, LIGHT) if i == 0 else (SHADOW, LIGHT_INNER)
        x0, y0, x1, y1 = x + i, y + i, x + size - 1 - i, y + size - 1 - i
        img.fill(x0, y0, x1, y0, lit)
        img.fill(x0, y0, x0, y1, lit)
        img.fill(x0, y1, x1, y1, dark)
        img.fill(x1, y0, x1, y1, dark)
    offset = (size - glyph) // 2
    # A latched button shows its glyph a pixel lower and further right, where there is room.
    if latched and size - 2 * bevel - glyph >= 2:
        offset += 1
    pixels = glyph_pixels(draw, glyph)
    for gy in range(glyph):
        for gx in range(glyph):
            img.blend(x + offset + gx, y + offset + gy, pixels[gy][gx])


def icon(size):
    origin, board, pad, button, gap, bevel, glyph = LAYOUTS[size]
    img = Image(size)
    last = origin + board - 1
    img.fill(origin, origin, last, last, BOARD_EDGE)
    img.fill(origin + 1, origin + 1, last - 1, last - 1, BOARD)
    # Round the board's corners by a pixel.
    for cx in (origin, last):
        for cy in (origin, last):
            img.px[cy][cx] = None
    for i, (draw, latched) in enumerate(BUTTONS):
        x = origin + pad + (i % 2) * (button + gap)
        y = origin + pad + (i // 2) * (button + gap)
        draw_button(img, x, y, button, bevel, glyph, draw, latched)
    return img


def scaled(img, k):
    out = Image(img.size * k)
    out.px = [[c for c in row for _ in range(k)] for row in img.px for _ in range(k)]
    return out


def png_bytes(img):
    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body))

    raw = b''.join(b'\0' + bytes(v for c in row for v in (c + (255,) if c else (0, 0, 0, 0)))
                   for row in img.px)
    header = struct.pack('>IIBBBBB', img.size, img.size, 8, 6, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(raw, 9))
            + chunk(b'IEND', b''))


def hex_colour(c):
    return '#%02x%02x%02x' % c


def points(pts, dx=0.0, dy=0.0):
    return ' '.join('%g,%g' % (round(x + dx, 3), round(y + dy, 3)) for x, y in pts)


# The glyphs as shapes, in the 16-pixel drawing's coordinates: pixel (x, y) covers x to
# x + 1. A drawing's outline runs through the centres of its edge pixels.
def svg_glyph(name):
    outline = 'stroke="#000000" stroke-width="1"'
    if name == 'folder':
        return ['<polygon points="%s" fill="%s" %s stroke-linejoin="miter"/>'
                % (points([(1, 3), (6, 3), (7, 4), (14, 4), (14, 13), (1, 13)], 0.5, 0.5),
                   hex_colour(GLYPHS.YELLOW), outline),
                '<rect x="2" y="5" width="12" height="1" fill="%s"/>' % hex_colour(GLYPHS.WHITE)]
    if name == 'arrow_right':
        left = [(1, 8), (7, 2), (7, 5), (14, 5), (14, 11), (7, 11), (7, 14)]
        return ['<polygon points="%s" fill="%s" %s/>'
                % (points([(GLYPHS.SIZE - 1 - x, y) for x, y in left], 0.5, 0.5),
                   hex_colour(GLYPHS.LIME), outline)]
    if name == 'star':
        star = []
        for i in range(10):
            r = 7 if i % 2 == 0 else 3
            a = math.radians(90 + 36 * i)
            star.append((7.5 + r * math.cos(a), 8 - r * math.sin(a)))
        return ['<polygon points="%s" fill="%s" %s stroke-linejoin="round"/>'
                % (points([(round(x), round(y)) for x, y in star], 0.5, 0.5),
                   hex_colour(GLYPHS.YELLOW), outline)]
    if name == 'heart':
        red = hex_colour(GLYPHS.RED)
        return ['<circle cx="5.5" cy="5.5" r="3.5" fill="%s"/>' % red,
                '<circle cx="10.5" cy="5.5" r="3.5" fill="%s"/>' % red,
                '<polygon points="2,6 13,6 7.5,13" fill="%s"/>' % red,
                '<rect x="4" y="4" width="1" height="1" fill="%s"/>' % hex_colour(GLYPHS.WHITE)]
    raise KeyError(name)


def svg_button(x, y, size, bevel, glyph, draw, latched):
    parts = ['<g transform="translate(%d %d)">' % (x, y),
             '<rect width="%d" height="%d" fill="%s"/>'
             % (size, size, hex_colour(LATCHED_FACE if latched else FACE))]
    # Each ring of the bevel as two bands: the lit top and left, the shaded bottom and right.
    rings = [(LIGHT, SHADOW_OUTER), (LIGHT_INNER, SHADOW)][:bevel]
    for i, (lit, dark) in enumerate(rings):
        if latched:
            lit, dark = (SHADOW_OUTER, LIGHT) if i == 0 else (SHADOW, LIGHT_INNER)
        o, e = i, size - i
        top_left = [(o, o), (e, o), (e - 1, o + 1), (o + 1, o + 1), (o + 1, e - 1), (o, e)]
        bottom_right = [(e, o), (e, e), (o, e), (o + 1, e - 1), (e - 1, e - 1), (e - 1, o + 1)]
        parts.append('<polygon points="%s" fill="%s"/>' % (points(top_left), hex_colour(lit)))
        parts.append('<polygon points="%s" fill="%s"/>'
                     % (points(bottom_right), hex_colour(dark)))
    offset = (size - glyph) // 2
    if latched and size - 2 * bevel - glyph >= 2:
        offset += 1
    parts.append('<g transform="translate(%d %d)">' % (offset, offset))
    parts += svg_glyph(draw.__name__)
    parts += ['</g>', '</g>']
    return parts


def svg_text(size):
    """The layout of the given size drawn with shapes."""
    origin, board, pad, button, gap, bevel, glyph = LAYOUTS[size]
    parts = ['<rect x="%g" y="%g" width="%d" height="%d" rx="1" fill="%s" stroke="%s" '
             'stroke-width="1"/>' % (origin + 0.5, origin + 0.5, board - 1, board - 1,
                                     hex_colour(BOARD), hex_colour(BOARD_EDGE))]
    for i, (draw, latched) in enumerate(BUTTONS):
        x = origin + pad + (i % 2) * (button + gap)
        y = origin + pad + (i // 2) * (button + gap)
        parts += svg_button(x, y, button, bevel, glyph, draw, latched)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{0}" '
            'viewBox="0 0 {0} {0}">\n'
            '<title>Mosaikon</title>\n{1}\n</svg>\n').format(size, '\n'.join(parts))


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, 'hicolor')

    def write(subfolder, name, data):
        path = os.path.join(folder, subfolder, 'apps')
        os.makedirs(path, exist_ok=True)
        with open(os.path.join(path, name), 'wb') as f:
            f.write(data)

    master = icon(64)
    for size in sorted(list(LAYOUTS) + list(SCALED)):
        img = scaled(master, SCALED[size]) if size in SCALED else icon(size)
        write('%dx%d' % (size, size), APP_ID + '.png', png_bytes(img))
    write('scalable', APP_ID + '.svg', svg_text(64).encode())


if __name__ == '__main__':
    main()
