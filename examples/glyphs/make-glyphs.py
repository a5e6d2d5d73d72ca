#!/usr/bin/env python3
"""Draws the example glyph strips of this folder and writes them as BMP files.

Each strip holds one to four 16 x 16 images side by side: up, disabled, pressed and
latched down. The bottom-left pixel of every image is the background colour, which a
button shows as transparent; the disabled image is drawn in white and grey 128 only.
The files mix 1-, 4-, 8-, 24- and 32-bit pixels, some of them run-length encoded.

Only for regenerating the committed .bmp files: python3 make-glyphs.py [folder]
"""

import math
import os
import struct
import sys

SIZE = 16

# The sixteen colours of a 4-bit palette, in their usual order.
BLACK = (0, 0, 0)
MAROON = (128, 0, 0)
GREEN = (0, 128, 0)
OLIVE = (128, 128, 0)
NAVY = (0, 0, 128)
PURPLE = (128, 0, 128)
TEAL = (0, 128, 128)
GREY = (128, 128, 128)
SILVER = (192, 192, 192)
RED = (255, 0, 0)
LIME = (0, 255, 0)
YELLOW = (255, 255, 0)
BLUE = (0, 0, 255)
FUCHSIA = (255, 0, 255)
AQUA = (0, 255, 255)
WHITE = (255, 255, 255)
VGA = [BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, GREY,
       SILVER, RED, LIME, YELLOW, BLUE, FUCHSIA, AQUA, WHITE]

# Colours of the pressed image (a shade darker) and of the latched one (a shade lighter).
DARKER = {RED: MAROON, LIME: GREEN, BLUE: NAVY, YELLOW: OLIVE, AQUA: TEAL,
          FUCHSIA: PURPLE, WHITE: SILVER, SILVER: GREY}
LIGHTER = {MAROON: RED, GREEN: LIME, NAVY: BLUE, TEAL: AQUA, PURPLE: FUCHSIA,
           SILVER: WHITE, GREY: SILVER, OLIVE: YELLOW}


class Canvas:
    """A 16 x 16 image; None marks a pixel nothing was drawn on."""

    def __init__(self):
        self.px = [[None] * SIZE for _ in range(SIZE)]

    def set(self, x, y, c):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.px[y][x] = c

    def fill(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, c)

    def rect(self, x0, y0, x1, y1, c):
        for x in range(x0, x1 + 1):
            self.set(x, y0, c)
            self.set(x, y1, c)
        for y in range(y0, y1 + 1):
            self.set(x0, y, c)
            self.set(x1, y, c)

    def box(self, x0, y0, x1, y1, face, edge=BLACK):
        self.fill(x0, y0, x1, y1, face)
        self.rect(x0, y0, x1, y1, edge)

    def line(self, x0, y0, x1, y1, c, width=1):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            x = round(x0 + (x1 - x0) * i / steps)
            y = round(y0 + (y1 - y0) * i / steps)
            for w in range(width):
                # Thick lines grow to the right when steep, downwards when flat.
                if abs(x1 - x0) < abs(y1 - y0):
                    self.set(x + w, y, c)
                else:
                    self.set(x, y + w, c)

    def polyline(self, points, c, closed=False):
        pts = list(points) + ([points[0]] if closed else [])
        for (xa, ya), (xb, yb) in zip(pts, pts[1:]):
            self.line(xa, ya, xb, yb, c)

    def polygon(self, points, face, edge=BLACK):
        """Fills the pixels whose centres lie inside, then draws the edges."""
        for y in range(SIZE):
            for x in range(SIZE):
                if inside(points, x + 0.5, y + 0.5):
                    self.set(x, y, face)
        if edge is not None:
            self.polyline([(round(px), round(py)) for px, py in points], edge, closed=True)

    def disc(self, cx, cy, r, c):
        for y in range(SIZE):
            for x in range(SIZE):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.set(x, y, c)

    def ring(self, cx, cy, r, c):
        for y in range(SIZE):
            for x in range(SIZE):
                d = math.hypot(x - cx, y - cy)
                if r - 0.5 <= d < r + 0.5:
                    self.set(x, y, c)

    def arc(self, cx, cy, r, start, end, c, width=2):
        """Degrees, counter-clockwise from the right, y pointing up as on paper."""
        for i in range(241):
            a = math.radians(start + (end - start) * i / 240)
            for w in range(width):
                self.set(round(cx + (r - w) * math.cos(a)), round(cy - (r - w) * math.sin(a)), c)

    def art(self, rows, colours):
        for y, row in enumerate(rows):
            for x, ch in enumerate(row):
                if ch != '.':
                    self.set(x, y, colours[ch])


def inside(points, x, y):
    hit = False
    for (xa, ya), (xb, yb) in zip(points, points[1:] + points[:1]):
        if (ya > y) != (yb > y) and x < xa + (y - ya) * (xb - xa) / (yb - ya):
            hit = not hit
    return hit


def transformed(canvas, fn):
    out = Canvas()
    for y in range(SIZE):
        for x in range(SIZE):
            nx, ny = fn(x, y)
            out.px[ny][nx] = canvas.px[y][x]
    return out


def mirrored(canvas):
    return transformed(canvas, lambda x, y: (SIZE - 1 - x, y))


def turned(canvas):
    """Left-pointing becomes up-pointing: rows and columns swap."""
    return transformed(canvas, lambda x, y: (y, x))


# ---- the glyphs ---------------------------------------------------------------------

def arrow_left():
    c = Canvas()
    c.polygon([(1, 8), (7, 2), (7, 5), (14, 5), (14, 11), (7, 11), (7, 14)], LIME)
    return c


def arrow_right():
    return mirrored(arrow_left())


def arrow_up():
    return turned(arrow_left())


def arrow_down():
    return turned(arrow_right())


def plus():
    c = Canvas()
    c.polygon([(6, 2), (9, 2), (9, 6), (13, 6), (13, 9), (9, 9), (9, 13), (6, 13), (6, 9),
               (2, 9), (2, 6), (6, 6)], LIME)
    return c


def minus():
    c = Canvas()
    c.box(2, 6, 13, 9, RED)
    return c


def folder():
    c = Canvas()
    c.polygon([(1, 3), (6, 3), (7, 4), (14, 4), (14, 13), (1, 13)], YELLOW)
    c.line(2, 5, 13, 5, WHITE)
    return c


def folder_open():
    c = Canvas()
    c.polygon([(1, 3), (6, 3), (7, 4), (12, 4), (12, 13), (1, 13)], SILVER)
    c.polygon([(4, 7), (15, 7), (12, 13), (1, 13)], YELLOW)
    return c


def disk():
    c = Canvas()
    c.box(1, 1, 14, 14, NAVY)
    c.box(4, 1, 11, 7, WHITE)
    c.line(5, 3, 10, 3, GREY)
    c.line(5, 5, 10, 5, GREY)
    c.box(5, 10, 10, 14, SILVER)
    c.fill(6, 11, 7, 13, NAVY)
    return c


def check():
    c = Canvas()
    c.line(2, 8, 5, 11, GREEN, width=2)
    c.line(5, 11, 13, 3, GREEN, width=2)
    c.line(3, 10, 5, 12, LIME)
    return c


def cross():
    c = Canvas()
    c.line(3, 3, 12, 12, RED, width=2)
    c.line(12, 3, 3, 12, RED, width=2)
    return c


def star():
    c = Canvas()
    pts = []
    for i in range(10):
        r = 7 if i % 2 == 0 else 3
        a = math.radians(90 + 36 * i)
        pts.append((7.5 + r * math.cos(a), 8 - r * math.sin(a)))
    c.polygon(pts, YELLOW)
    return c


def magnifier(sign=None):
    c = Canvas()
    c.disc(6, 6, 4, AQUA)
    c.ring(6, 6, 4, BLACK)
    c.line(9, 10, 13, 14, MAROON, width=2)
    c.line(10, 9, 14, 13, MAROON)
    if sign:
        c.line(4, 6, 8, 6, BLACK)
        if sign == '+':
            c.line(6, 4, 6, 8, BLACK)
    return c


def zoom_in():
    return magnifier('+')


def zoom_out():
    return magnifier('-')


def printer():
    c = Canvas()
    c.box(4, 1, 11, 6, WHITE)
    c.box(1, 6, 14, 11, SILVER)
    c.set(12, 8, LIME)
    c.box(4, 10, 11, 14, WHITE)
    c.line(6, 12, 9, 12, GREY)
    return c


def home():
    c = Canvas()
    c.box(3, 8, 12, 14, WHITE)
    c.polygon([(1, 8), (7, 2), (8, 2), (14, 8)], RED)
    c.box(6, 10, 8, 14, MAROON)
    return c


def refresh():
    c = Canvas()
    c.arc(7.5, 7.5, 5, 60, 350, GREEN)
    c.polygon([(11, 1), (14, 6), (9, 6)], GREEN, GREEN)
    return c


def undo():
    c = Canvas()
    c.arc(8, 9, 5, 0, 180, NAVY)
    c.line(12, 9, 12, 12, NAVY, width=2)
    c.polygon([(0, 8), (6, 8), (3, 12)], NAVY, NAVY)
    return c


def redo():
    return mirrored(undo())


def play():
    c = Canvas()
    c.polygon([(4, 2), (12, 8), (4, 14)], LIME)
    return c


def stop():
    c = Canvas()
    c.box(3, 3, 12, 12, RED)
    return c


def pause():
    c = Canvas()
    c.box(3, 2, 6, 13, NAVY)
    c.box(9, 2, 12, 13, NAVY)
    return c


def first():
    c = Canvas()
    c.box(2, 3, 3, 12, NAVY)
    c.polygon([(12, 3), (12, 12), (5, 7.5)], NAVY)
    return c


def last():
    return mirrored(first())


def lock():
    c = Canvas()
    c.rect(5, 2, 10, 8, GREY)
    c.rect(4, 1, 11, 8, BLACK)
    c.box(3, 7, 12, 14, YELLOW)
    c.fill(7, 9, 8, 11, BLACK)
    c.set(7, 12, BLACK)
    c.set(8, 12, BLACK)
    return c


def key():
    c = Canvas()
    c.disc(4, 7, 3, YELLOW)
    c.ring(4, 7, 3, BLACK)
    c.set(3, 7, BLACK)
    c.box(7, 6, 14, 8, YELLOW)
    c.box(11, 8, 12, 11, YELLOW)
    c.box(13, 8, 14, 10, YELLOW)
    return c


def bell():
    c = Canvas()
    c.polygon([(4, 11), (4, 6), (6, 3), (9, 3), (11, 6), (11, 11), (13, 12), (2, 12)], YELLOW)
    c.fill(7, 1, 8, 2, BLACK)
    c.fill(7, 13, 8, 14, BLACK)
    return c


def trash():
    c = Canvas()
    c.rect(6, 1, 9, 3, BLACK)
    c.line(2, 3, 13, 3, BLACK)
    c.polygon([(3, 4), (12, 4), (11, 14), (4, 14)], SILVER)
    c.line(6, 6, 6, 12, GREY)
    c.line(9, 6, 9, 12, GREY)
    return c


def document():
    c = Canvas()
    c.polygon([(3, 1), (10, 1), (13, 4), (13, 14), (3, 14)], WHITE)
    c.polyline([(10, 1), (10, 4), (13, 4)], BLACK)
    for y in (7, 9, 11):
        c.line(5, y, 11, y, GREY)
    return c


def copy():
    c = Canvas()
    c.box(1, 1, 9, 10, WHITE)
    c.box(6, 5, 14, 14, WHITE)
    for y in (8, 10, 12):
        c.line(8, y, 12, y, NAVY)
    return c


def cut():
    c = Canvas()
    c.ring(4, 12, 2, BLACK)
    c.ring(11, 12, 2, BLACK)
    c.line(5, 10, 11, 1, BLACK)
    c.line(10, 10, 4, 1, BLACK)
    return c


def paste():
    c = Canvas()
    c.box(2, 2, 12, 14, MAROON)
    c.fill(4, 5, 10, 12, WHITE)
    c.box(5, 1, 9, 3, SILVER)
    for y in (7, 9):
        c.line(5, y, 9, y, GREY)
    return c


def info():
    c = Canvas()
    c.disc(7.5, 7.5, 6.5, BLUE)
    c.ring(7.5, 7.5, 6.5, NAVY)
    c.fill(7, 3, 8, 4, WHITE)
    c.fill(7, 6, 8, 12, WHITE)
    c.set(6, 6, WHITE)
    return c


def question():
    c = Canvas()
    c.disc(7.5, 7.5, 6.5, WHITE)
    c.ring(7.5, 7.5, 6.5, NAVY)
    c.art(["................",
           "................",
           "................",
           "......NNNN......",
           ".....NN..NN.....",
           ".........NN.....",
           "........NN......",
           ".......NN.......",
           ".......NN.......",
           "................",
           ".......NN.......",
           ".......NN......."], {'N': NAVY})
    return c


def warning():
    c = Canvas()
    c.polygon([(7, 1), (8, 1), (14, 13), (1, 13)], YELLOW)
    c.fill(7, 5, 8, 9, BLACK)
    c.fill(7, 11, 8, 12, BLACK)
    return c


def heart():
    c = Canvas()
    c.disc(5, 5, 3, RED)
    c.disc(10, 5, 3, RED)
    c.polygon([(2, 6), (13, 6), (7.5, 13)], RED, None)
    c.set(4, 4, WHITE)
    return c


def mail():
    c = Canvas()
    c.box(1, 3, 14, 12, WHITE)
    c.line(1, 3, 7, 8, BLACK)
    c.line(8, 8, 14, 3, BLACK)
    return c


def clock():
    c = Canvas()
    c.disc(7.5, 7.5, 6.5, WHITE)
    c.ring(7.5, 7.5, 6.5, BLACK)
    for x, y in ((7, 2), (13, 7), (7, 13), (2, 7)):
        c.set(x, y, GREY)
    c.line(7, 7, 7, 3, BLACK)
    c.line(7, 7, 10, 10, RED)
    return c


def grid():
    c = Canvas()
    c.box(1, 1, 14, 14, WHITE)
    for v in (5, 10):
        c.line(v, 1, v, 14, BLACK)
        c.line(1, v, 14, v, BLACK)
    return c


def pencil():
    c = Canvas()
    c.polygon([(4, 10), (11, 3), (13, 5), (6, 12)], YELLOW)
    c.polygon([(4, 10), (6, 12), (2, 14)], WHITE)
    c.set(2, 13, BLACK)
    c.fill(11, 2, 12, 3, RED)
    return c


def calendar():
    c = Canvas()
    c.box(1, 2, 14, 14, WHITE)
    c.fill(2, 3, 13, 5, RED)
    c.fill(4, 1, 4, 3, BLACK)
    c.fill(11, 1, 11, 3, BLACK)
    for y in (7, 9, 11):
        for x in (3, 6, 9, 12):
            c.set(x, y, GREY)
    c.fill(8, 10, 10, 12, NAVY)
    return c


def flag():
    c = Canvas()
    c.line(3, 1, 3, 14, BLACK)
    c.polygon([(4, 2), (13, 2), (10, 5), (13, 8), (4, 8)], RED)
    return c


def eject():
    c = Canvas()
    c.polygon([(2, 9), (7.5, 3), (13, 9)], GREEN)
    c.box(2, 11, 13, 13, GREEN)
    return c


def note():
    c = Canvas()
    c.disc(4, 12, 2, PURPLE)
    c.disc(11, 10, 2, PURPLE)
    c.fill(5, 2, 6, 12, PURPLE)
    c.fill(12, 1, 13, 10, PURPLE)
    c.fill(5, 1, 13, 3, PURPLE)
    return c


# name, drawing, bits per pixel, images in the strip, background, run-length encoded
GLYPHS = [
    ('arrow-left', arrow_left, 4, 4, OLIVE, False),
    ('arrow-right', arrow_right, 4, 4, OLIVE, False),
    ('arrow-up', arrow_up, 4, 4, OLIVE, False),
    ('arrow-down', arrow_down, 4, 4, OLIVE, False),
    ('plus', plus, 4, 2, OLIVE, False),
    ('minus', minus, 4, 2, OLIVE, False),
    ('folder', folder, 4, 4, OLIVE, False),
    ('folder-open', folder_open, 4, 3, OLIVE, False),
    ('disk', disk, 4, 4, OLIVE, False),
    ('check', check, 4, 2, OLIVE, False),
    ('undo', undo, 4, 3, OLIVE, False),
    ('redo', redo, 4, 3, OLIVE, False),
    ('play', play, 4, 4, OLIVE, True),
    ('stop', stop, 4, 2, TEAL, True),
    ('eject', eject, 4, 1, OLIVE, True),
    ('star', star, 8, 4, OLIVE, False),
    ('magnifier', magnifier, 8, 2, OLIVE, False),
    ('printer', printer, 8, 3, OLIVE, False),
    ('home', home, 8, 4, OLIVE, False),
    ('refresh', refresh, 8, 1, OLIVE, False),
    ('lock', lock, 8, 2, FUCHSIA, False),
    ('key', key, 8, 3, OLIVE, False),
    ('bell', bell, 8, 4, TEAL, False),
    ('trash', trash, 8, 4, OLIVE, True),
    ('document', document, 8, 2, OLIVE, True),
    ('copy', copy, 8, 1, OLIVE, True),
    ('note', note, 8, 3, OLIVE, True),
    ('paste', paste, 24, 3, FUCHSIA, False),
    ('info', info, 24, 2, FUCHSIA, False),
    ('question', question, 24, 1, FUCHSIA, False),
    ('warning', warning, 24, 3, FUCHSIA, False),
    ('heart', heart, 24, 2, OLIVE, False),
    ('zoom-in', zoom_in, 24, 3, FUCHSIA, False),
    ('zoom-out', zoom_out, 24, 3, FUCHSIA, False),
    ('pencil', pencil, 24, 1, FUCHSIA, False),
    ('clock', clock, 32, 2, FUCHSIA, False),
    ('calendar', calendar, 32, 1, OLIVE, False),
    ('flag', flag, 32, 2, OLIVE, False),
    ('cross', cross, 32, 1, FUCHSIA, False),
    ('first', first, 1, 1, WHITE, False),
    ('last', last, 1, 1, WHITE, False),
    ('pause', pause, 1, 1, WHITE, False),
    ('mail', mail, 1, 1, WHITE, False),
    ('grid', grid, 1, 1, WHITE, False),
    ('cut', cut, 1, 1, WHITE, False),
]


# ---- from a drawing to the images of a strip -----------------------------------------

def luminance(c):
    return (299 * c[0] + 587 * c[1] + 114 * c[2]) // 1000


def finished(canvas, bg, recolour=None):
    """The image with its background filled in and its colours changed by recolour."""
    rows = []
    for row in canvas.px:
        out = []
        for c in row:
            if c is None:
                out.append(bg)
            else:
                r = recolour.get(c, c) if recolour else c
                out.append(c if r == bg else r)
        rows.append(out)
    return rows


def one_bit(canvas):
    """Black where the drawing is dark, white (the transparent colour) elsewhere."""
    return [[BLACK if c is not None and luminance(c) < 200 else WHITE for c in row]
            for row in canvas.px]


def disabled(canvas, bg):
    """The shape in grey 128 with a white shadow one pixel right and down."""
    dark = {(x, y) for y in range(SIZE) for x in range(SIZE)
            if canvas.px[y][x] is not None and luminance(canvas.px[y][x]) < 170}
    if len(dark) < 8:
        dark = {(x, y) for y in range(SIZE) for x in range(SIZE) if canvas.px[y][x] is not None}
    rows = [[bg] * SIZE for _ in range(SIZE)]
    for x, y in dark:
        if x + 1 < SIZE and y + 1 < SIZE and (x + 1, y + 1) not in dark:
            rows[y + 1][x + 1] = WHITE
    for x, y in dark:
        rows[y][x] = GREY
    return rows


def strip_images(canvas, depth, count, bg):
    if depth == 1:
        return [one_bit(canvas)]
    drawn = {c for row in canvas.px for c in row if c is not None}
    if bg in drawn:
        raise ValueError('the background colour is drawn in the glyph')
    images = [finished(canvas, bg), disabled(canvas, bg),
              finished(canvas, bg, DARKER), finished(canvas, bg, LIGHTER)]
    return images[:count]


def joined(images):
    """One picture of all images side by side, as rows from the top."""
    return [sum((img[y] for img in images), []) for y in range(SIZE)]


# ---- BMP files ----------------------------------------------------------------------

def padded(row_bytes):
    return row_bytes + b'\0' * (-len(row_bytes) % 4)


def pack_indices(indices, bits):
    out = bytearray()
    per_byte = 8 // bits
    for i in range(0, len(indices), per_byte):
        v = 0
        for k in range(per_byte):
            idx = indices[i + k] if i + k < len(indices) else 0
            v |= idx << (8 - bits * (k + 1))
        out.append(v)
    return bytes(out)


def rle8_row(indices):
    out = bytearray()
    i, n = 0, len(indices)
    while i < n:
        run = 1
        while i + run < n and run < 255 and indices[i + run] == indices[i]:
            run += 1
        if run >= 2:
            out += bytes([run, indices[i]])
            i += run
            continue
        # A stretch without repeats goes in absolute mode (three pixels at least).
        j = i
        while j < n and j - i < 255 and (j + 1 >= n or indices[j + 1] != indices[j]):
            j += 1
        if j - i >= 3:
            out += bytes([0, j - i]) + bytes(indices[i:j])
            if (j - i) % 2:
                out.append(0)
            i = j
        else:
            out += bytes([1, indices[i]])
            i += 1
    return bytes(out + b'\0\0')


def rle4_row(indices):
    out = bytearray()
    i, n = 0, len(indices)
    while i < n:
        run = 1
        while i + run < n and run < 255 and indices[i + run] == indices[i]:
            run += 1
        out += bytes([run, indices[i] << 4 | indices[i]])
        i += run
    return bytes(out + b'\0\0')


def bmp_bytes(rows, depth, rle):
    width, height = len(rows[0]), len(rows)
    bottom_up = list(reversed(rows))
    palette = []
    if depth == 1:
        palette = [BLACK, WHITE]
    elif depth == 4:
        palette = VGA
    elif depth == 8:
        palette = sorted({c for row in rows for c in row})
    index = {c: i for i, c in enumerate(palette)}

    if depth <= 8:
        lines = [[index[c] for c in row] for row in bottom_up]
        if rle and depth == 8:
            data = b''.join(rle8_row(l) for l in lines)
            data = data[:-2] + b'\0\1'
            compression = 1
        elif rle and depth == 4:
            data = b''.join(rle4_row(l) for l in lines)
            data = data[:-2] + b'\0\1'
            compression = 2
        else:
            data = b''.join(padded(pack_indices(l, depth)) for l in lines)
            compression = 0
    elif depth == 24:
        data = b''.join(padded(bytes(v for c in row for v in (c[2], c[1], c[0])))
                        for row in bottom_up)
        compression = 0
    else:
        data = b''.join(bytes(v for c in row for v in (c[2], c[1], c[0], 255))
                        for row in bottom_up)
        compression = 0

    colour_table = b''.join(bytes((c[2], c[1], c[0], 0)) for c in palette)
    offset = 14 + 40 + len(colour_table)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, depth, compression, len(data),
                       2835, 2835, len(palette), 0)
    header = struct.pack('<2sIHHI', b'BM', offset + len(data), 0, 0, offset)
    return header + info + colour_table + data


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    for name, draw, depth, count, bg, rle in GLYPHS:
        images = strip_images(draw(), depth, count, bg)
        for img in images:
            if img[SIZE - 1][0] != (WHITE if depth == 1 else bg):
                raise ValueError(name + ': the bottom-left pixel is not the background')
        with open(os.path.join(folder, name + '.bmp'), 'wb') as f:
            f.write(bmp_bytes(joined(images), depth, rle))


if __name__ == '__main__':
    main()
