#!/usr/bin/python3
"""Draws the game's icon in the forms each platform asks for, into a folder.

The picture is the game's own: the first level's board, the orange runner at the foot of
the column between the walls and the blue bot at its head, on the lobby's blue.
    tools/icons.py web OUTPUT_FOLDER       icon-192/512.png, icon-maskable-192/512.png
    tools/icons.py desktop OUTPUT_FOLDER   NN.png, the desktop's sizes but 64 (packaging/linux/icons)
    tools/icons.py window OUTPUT_FOLDER    window.png, 64 px: the window's icon (content/icons),
                                           installed as the desktop's 64 px one too
The plain icon is a rounded square with clear corners, for launchers that show icons as
they are. The maskable one fills the square and keeps the board inside the middle circle
of four fifths, so a phone's launcher may cut it to a circle or any rounded shape.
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

WORK = 1024  # drawn large, then scaled down smooth
WEB_SIZES = (192, 512)
WINDOW_SIZE = 64
DESKTOP_SIZES = (16, 22, 24, 32, 48, 128, 256, 512)


def draw(maskable):
    sky = Image.new("RGB", (WORK, WORK))
    d = ImageDraw.Draw(sky)
    for y in range(WORK):
        t = y / (WORK - 1)
        d.line([(0, y), (WORK, y)], fill=tuple(round(a + (b - a) * t) for a, b in zip(SKY_TOP, SKY_BOTTOM)))
    img = Image.new("RGBA", (WORK, WORK), (0, 0, 0, 0))
    if maskable:
        img.paste(sky)
        share = 0.56  # the board's corners within the maskable circle
    else:
        inset = WORK / 32
        mask = Image.new("L", (WORK, WORK), 0)
        ImageDraw.Draw(mask).rounded_rectangle([inset, inset, WORK - inset, WORK - inset], radius=WORK * 0.2, fill=255)
        img.paste(sky, mask=mask)
        share = 0.64
    d = ImageDraw.Draw(img, "RGBA")

    # the first level's board, 5 x 5 in the middle
    n = 5
    cell = WORK * share / n
    x0 = y0 = WORK * (1 - share) / 2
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


def save(img, size, path):
    img.resize((size, size), Image.LANCZOS).save(path, optimize=True)


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("web", "desktop", "window"):
        sys.exit("usage: tools/icons.py web|desktop|window OUTPUT_FOLDER")
    kind, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    plain = draw(maskable=False)
    if kind == "web":
        maskable = draw(maskable=True)
        for size in WEB_SIZES:
            save(plain, size, os.path.join(out, f"icon-{size}.png"))
            save(maskable, size, os.path.join(out, f"icon-maskable-{size}.png"))
    elif kind == "desktop":
        for size in DESKTOP_SIZES:
            save(plain, size, os.path.join(out, f"{size}.png"))
    else:
        save(plain, WINDOW_SIZE, os.path.join(out, "window.png"))


if __name__ == "__main__":
    main()
