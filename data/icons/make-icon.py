#!/usr/bin/env python3
"""Draws the application icon and writes it as PNG files and one SVG file.

The icon is a small board of four glyph buttons, three of them up and one latched down,
each showing one of the example glyphs of examples/glyphs. It is pixel art, as the glyphs
are: every size is laid out on whole pixels of its own, so that nothing is blurred. The
64-pixel layout is the master; 128 and 256 are it at two and four times, and the SVG
file is it as squares. 48 and below are laid out anew, smaller glyphs averaged down.

Only for regenerating the committed files: python3 make-icon.py [folder]
"""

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


def glyph_pixels(draw, size):
    """The 16 x 16 drawing at size x size: each target pixel averages the source area it
    covers (premultiplied, so the transparent surround does not darken the edges)."""
    src = draw().px
    n = GLYPHS.SIZE
    out = []
    for ty in range(size):
        row = []
        for tx in range(size):
            acc, area = [0.0, 0.0, 0.0, 0.0], 0.0
            for sy in range(n):
                hy = overlap(sy, sy + 1, ty * n / size, (ty + 1) * n / size)
                if hy == 0:
                    continue
                for sx in range(n):
                    w = hy * overlap(sx, sx + 1, tx * n / size, (tx + 1) * n / size)
                    if w == 0:
                        continue
                    area += w
                    c = src[sy][sx]
                    if c is not None:
                        acc[0] += w * c[0]
                        acc[1] += w * c[1]
                        acc[2] += w * c[2]
                        acc[3] += w
            alpha = acc[3] / area
            if alpha == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple(round(v / acc[3]) for v in acc[:3]) + (round(alpha * 255),))
        out.append(row)
    return out


def overlap(a0, a1, b0, b1):
    return max(0.0, min(a1, b1) - max(a0, b0))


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


def svg_text(img):
    """One rectangle per run of equal pixels in a row."""
    rects = []
    for y, row in enumerate(img.px):
        x = 0
        while x < img.size:
            c = row[x]
            end = x + 1
            while end < img.size and row[end] == c:
                end += 1
            if c is not None:
                rects.append('<rect x="%d" y="%d" width="%d" height="1" fill="#%02x%02x%02x"/>'
                             % (x, y, end - x, *c))
            x = end
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{0}" '
            'viewBox="0 0 {0} {0}" shape-rendering="crispEdges">\n'
            '<title>Mosaikon</title>\n{1}\n</svg>\n').format(img.size, '\n'.join(rects))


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
    write('scalable', APP_ID + '.svg', svg_text(master).encode())


if __name__ == '__main__':
    main()
