#!/usr/bin/env python3
"""Draws the racers' flag sprites into content/flags/ as small RGBA PNGs.

Each design is a function of the pixel position so the set stays easy to extend;
run it again after changing a design and commit the PNGs it writes.
"""
import os
import struct
import sys
import zlib

WIDTH, HEIGHT = 48, 32

RED = (230, 57, 70)
ORANGE = (255, 140, 0)
YELLOW = (255, 209, 30)
GREEN = (46, 196, 96)
TEAL = (0, 180, 170)
BLUE = (30, 110, 230)
NAVY = (30, 40, 120)
PURPLE = (150, 70, 210)
PINK = (255, 105, 180)
WHITE = (250, 250, 250)
BLACK = (30, 30, 30)


def vertical(*colours):
    return lambda x, y: colours[x * len(colours) // WIDTH]


def horizontal(*colours):
    return lambda x, y: colours[y * len(colours) // HEIGHT]


def cross(field, bar, width=6, centre_x=WIDTH // 2):
    def paint(x, y):
        on_bar = abs(x - centre_x + 0.5) < width / 2 or abs(y - HEIGHT / 2 + 0.5) < width / 2
        return bar if on_bar else field
    return paint


def disc(field, dot, radius=9):
    def paint(x, y):
        dx, dy = x - WIDTH / 2 + 0.5, y - HEIGHT / 2 + 0.5
        return dot if dx * dx + dy * dy <= radius * radius else field
    return paint


def diagonal(upper, lower):
    return lambda x, y: upper if x * HEIGHT < (HEIGHT - y) * WIDTH else lower


def chevron(field, wedge):
    # A triangle from the hoist reaching a third of the way across.
    return lambda x, y: wedge if x < (HEIGHT / 2 - abs(y - HEIGHT / 2 + 0.5)) * (WIDTH / 3) / (HEIGHT / 2) else field


def checker(a, b, cell=8):
    return lambda x, y: a if (x // cell + y // cell) % 2 == 0 else b


def ring(field, band, inner=6, outer=11):
    def paint(x, y):
        dx, dy = x - WIDTH / 2 + 0.5, y - HEIGHT / 2 + 0.5
        d2 = dx * dx + dy * dy
        return band if inner * inner <= d2 <= outer * outer else field
    return paint


def layered(base, top):
    """top paints where it returns a colour, base elsewhere."""
    return lambda x, y: top(x, y) or base(x, y)


def star_dot(colour, radius=4, cx=10, cy=9):
    def paint(x, y):
        dx, dy = x - cx + 0.5, y - cy + 0.5
        return colour if dx * dx + dy * dy <= radius * radius else None
    return paint


FLAGS = {
    "flag_ember": vertical(RED, YELLOW, ORANGE),
    "flag_lagoon": horizontal(TEAL, WHITE, BLUE),
    "flag_meadow": cross(GREEN, YELLOW, centre_x=16),
    "flag_sunrise": disc(PINK, YELLOW),
    "flag_split": diagonal(PURPLE, ORANGE),
    "flag_arrow": layered(horizontal(BLUE, WHITE), chevron(None, RED)),
    "flag_checker": checker(BLACK, WHITE),
    "flag_halo": ring(NAVY, YELLOW),
    "flag_berry": vertical(PURPLE, PINK),
    "flag_comet": layered(horizontal(NAVY, TEAL, NAVY), star_dot(WHITE)),
}


def png_bytes(paint):
    rows = bytearray()
    for y in range(HEIGHT):
        rows.append(0)  # filter type None for every row
        for x in range(WIDTH):
            rows.extend(paint(x, y))
            rows.append(255)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "content", "flags")
    os.makedirs(out_dir, exist_ok=True)
    for name, paint in FLAGS.items():
        with open(os.path.join(out_dir, name + ".png"), "wb") as f:
            f.write(png_bytes(paint))
    print(f"wrote {len(FLAGS)} flags to {out_dir}")


if __name__ == "__main__":
    main()
