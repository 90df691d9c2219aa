#!/usr/bin/python3
"""Draws the web app's home-screen icons, icon-192.png and icon-512.png, into a folder.

The picture is the game's own: the first level's board, the orange runner at the foot of
the column between the walls and the blue bot at its head, on the lobby's blue.
The background fills the square and the board stays inside the middle circle of four fifths, so a
launcher may cut the icon to a circle or any rounded shape ("maskable").
    tools/web-icons.py OUTPUT_FOLDER
Debian's python3 with python3-pil (tools/deps.sh web).
"""
import os
import sys

from PIL import Image, ImageDraw

SKY_TOP = (59, 122, 224)
SKY_BOTTOM = (96, 150, 232)
CELL = (255, 255, 255)
CELL_ALT = (222, 228, 236)
WALL_TOP = (198, 190, 178)
WALL_SIDE = (140, 134, 126)
RUNNER = (240, 140, 50)
BOT = (58, 96, 222)
SHADOW = (0, 0, 0, 60)

SIZES = (192, 512)
WORK = 1024  # drawn large, then scaled down smooth


def draw():
    img = Image.new("RGB", (WORK, WORK))
    d = ImageDraw.Draw(img, "RGBA")
    for y in range(WORK):
        t = y / (WORK - 1)
        d.line([(0, y), (WORK, y)], fill=tuple(round(a + (b - a) * t) for a, b in zip(SKY_TOP, SKY_BOTTOM)))

    # the first level's board, 5 x 5 in the middle 56 % (its corners within the maskable circle)
    n = 5
    cell = WORK * 0.56 / n
    x0 = y0 = WORK * 0.22
    d.rectangle([x0, y0 + cell * 0.15, x0 + n * cell, y0 + n * cell + cell * 0.15], fill=SHADOW)
    for row in range(n):
        for col in range(n):
            box = [x0 + col * cell, y0 + row * cell, x0 + (col + 1) * cell, y0 + (row + 1) * cell]
            d.rectangle(box, fill=CELL if (row + col) % 2 == 0 else CELL_ALT)
    for row in (0, n - 1):
        for col in (1, n - 2):
            left, top = x0 + col * cell, y0 + row * cell
            d.rectangle([left, top, left + cell, top + cell], fill=WALL_SIDE)
            d.rectangle([left, top - cell * 0.25, left + cell, top + cell * 0.6], fill=WALL_TOP)

    def figure(cx, cy, colour):
        r = cell * 0.42
        d.ellipse([cx - r, cy + r * 0.45, cx + r, cy + r * 1.05], fill=SHADOW)
        d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=colour)
        light = tuple(min(255, c + 60) for c in colour)
        d.ellipse([cx - r * 0.55, cy - r * 0.7, cx - r * 0.05, cy - r * 0.25], fill=light)

    mid = x0 + (n / 2) * cell
    figure(mid, y0 + 0.5 * cell, BOT)
    figure(mid, y0 + (n - 0.5) * cell, RUNNER)
    return img


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: tools/web-icons.py OUTPUT_FOLDER")
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    big = draw()
    for size in SIZES:
        big.resize((size, size), Image.LANCZOS).save(os.path.join(out, f"icon-{size}.png"), optimize=True)


if __name__ == "__main__":
    main()
