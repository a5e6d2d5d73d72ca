#!/usr/bin/env python3
"""Draws the pictures of the main window's own buttons and writes them as BMP files.

Each is one 16 x 16 image on fuchsia, the colour of its bottom-left pixel, which the
buttons show as transparent. They are drawn with the routines of the example glyphs
(examples/glyphs/make-glyphs.py) and written as 4-bit files, as those are; the program
has them built in.

Only for regenerating the committed .bmp files: python3 make-pictures.py [folder]
"""

import os
import runpy
import sys
import types

HERE = os.path.dirname(os.path.abspath(__file__))


def load_glyphs():
    """The drawing routines and the BMP writer of examples/glyphs/make-glyphs.py."""
    path = os.path.join(HERE, '..', '..', 'examples', 'glyphs', 'make-glyphs.py')
    return types.SimpleNamespace(**runpy.run_path(path))


G = load_glyphs()
BLACK, GREY, SILVER, WHITE = G.BLACK, G.GREY, G.SILVER, G.WHITE
NAVY, YELLOW, GREEN, MAROON = G.NAVY, G.YELLOW, G.GREEN, G.MAROON
KEY = G.FUCHSIA


def group():
    """A row of three buttons, the middle one latched."""
    c = G.Canvas()
    c.box(1, 5, 4, 10, SILVER)
    c.box(6, 5, 9, 10, GREY)
    c.box(11, 5, 14, 10, SILVER)
    c.line(1, 5, 3, 5, WHITE)
    c.line(11, 5, 13, 5, WHITE)
    return c


def disable():
    """A greyed-out button, crossed out."""
    c = G.Canvas()
    c.box(2, 3, 13, 12, SILVER, GREY)
    c.line(4, 6, 10, 6, WHITE)
    c.line(4, 9, 8, 9, WHITE)
    c.line(1, 14, 14, 1, MAROON)
    return c


def update():
    """Two arrows in a circle."""
    c = G.Canvas()
    c.art(["................",
           "...........E....",
           "......EEEE.EE...",
           "....EEEEEEEEEE..",
           "...EEE....EEEEE.",
           "...EE.....EEE...",
           "..EE........E...",
           "..EE........EE..",
           "..EE........EE..",
           "...EE.......EE..",
           ".EEEE......EE...",
           "..EEEE....EEE...",
           "...EEEEEEEEE....",
           "......EEEE......"], {'E': GREEN})
    return c


def info():
    """A letter i in a circle."""
    c = G.Canvas()
    c.disc(7.5, 7.5, 7.2, NAVY)
    c.fill(7, 3, 8, 4, WHITE)
    c.fill(6, 6, 8, 6, WHITE)
    c.fill(7, 7, 8, 11, WHITE)
    c.fill(6, 12, 9, 12, WHITE)
    return c


def door():
    """An open door with an arrow."""
    c = G.Canvas()
    c.box(2, 1, 10, 14, G.OLIVE)
    c.fill(3, 2, 6, 13, MAROON)
    c.line(5, 2, 6, 2, BLACK)
    c.line(7, 3, 7, 13, BLACK)
    c.art(["................",
           "................",
           "................",
           "................",
           "................",
           "...........NN...",
           "...........NNN..",
           "........NNNNNNN.",
           "........NNNNNNN.",
           "...........NNN..",
           "...........NN..."], {'N': NAVY})
    return c


def folder():
    c = G.Canvas()
    c.box(1, 4, 13, 13, YELLOW)
    c.rect(1, 3, 6, 4, BLACK)
    return c


def dir_up():
    """A folder with an arrow pointing up."""
    c = folder()
    c.art(["................",
           "................",
           "................",
           "..........NN....",
           ".........NNNN...",
           ".........NNNN...",
           "........NNNNNN..",
           ".......NNNNNNNN.",
           ".......NN.NN.NN.",
           "..........NN....",
           "..........NN....",
           "..........NN....",
           "..........NN....",
           "..........NN....",
           "..........NN...."], {'N': NAVY})
    return c


def open_folder():
    """An open folder."""
    c = folder()
    c.art(["................",
           "................",
           "................",
           "................",
           "................",
           "................",
           "................",
           "...KKKKKKKKKKKKK",
           "..KWWWWWWWWWWWK.",
           "..KWWWWWWWWWWWK.",
           "..KWWWWWWWWWWK..",
           "..WWWWWWWWWWWK..",
           "..WWWWWWWWWWKK.."], {'K': BLACK, 'W': WHITE})
    return c


PICTURES = [('group', group), ('disable', disable), ('update', update), ('info', info),
            ('quit', door), ('dir-up', dir_up), ('dir', open_folder)]


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else HERE
    for name, draw in PICTURES:
        canvas = draw()
        if any(c == KEY for row in canvas.px for c in row):
            raise ValueError(name + ': the key colour is drawn in the picture')
        rows = G.finished(canvas, KEY)
        with open(os.path.join(out, name + '.bmp'), 'wb') as f:
            f.write(G.bmp_bytes(rows, 4, False))


if __name__ == '__main__':
    main()
