#!/usr/bin/env python3
"""Writes the UI's white shape sprites (tinted in scenes) to content/ui/.

Usage: tools/ui_sprites.py [OUT_DIR]   (default: content/ui next to this script's parent)
"""
import math
import os
import struct
import sys
import zlib


def png(path, width, height, alpha_at):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows += bytes((255, 255, 255, alpha_at(x + 0.5, y + 0.5)))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(bytes(rows), 9)))
        f.write(chunk(b"IEND", b""))


def rounded(width, height, radius):
    def alpha(x, y):
        cx = min(max(x, radius), width - radius)
        cy = min(max(y, radius), height - radius)
        d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
        return int(round(255 * min(max(radius - d + 0.5, 0.0), 1.0)))
    return alpha


def covered(inside, samples=4):
    # anti-aliased by sampling a grid inside each pixel
    def alpha(x, y):
        hits = 0
        for i in range(samples):
            for j in range(samples):
                hits += inside(x - 0.5 + (i + 0.5) / samples, y - 0.5 + (j + 0.5) / samples)
        return int(round(255 * hits / (samples * samples)))
    return alpha


def star(size):
    c = size / 2
    outer, inner = size * 0.48, size * 0.2
    points = []
    for k in range(10):
        r = outer if k % 2 == 0 else inner
        a = math.pi / 2 + k * math.pi / 5
        points.append((c + r * math.cos(a), c - r * math.sin(a) + size * 0.03))

    def inside(x, y):
        # even-odd rule over the star's outline
        hit = False
        for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
            if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
                hit = not hit
        return hit
    return covered(inside)


def lock(size):
    def inside(x, y):
        u, v = x / size, y / size
        body = 0.18 <= u <= 0.82 and 0.45 <= v <= 0.92
        d = math.hypot(u - 0.5, v - 0.45)
        shackle = v <= 0.45 and 0.2 <= d <= 0.3
        keyhole = math.hypot(u - 0.5, v - 0.64) < 0.07 or (abs(u - 0.5) < 0.03 and 0.64 <= v <= 0.8)
        return (body or shackle) and not keyhole
    return covered(inside)


def ring(size, width):
    c = size / 2

    def inside(x, y):
        d = math.hypot(x - c, y - c)
        return c - width <= d <= c - 1
    return covered(inside)


def arrowhead(size):
    # a triangle pointing up (to the image's top), its base along the bottom edge
    def inside(x, y):
        u, v = x / size, y / size
        return v >= 0.08 and abs(u - 0.5) <= 0.46 * (v - 0.08) / 0.92
    return covered(inside)


def octagon(size):
    # a stop sign's shape, flat sides to the edges
    c = size / 2
    r = size * 0.47
    cut = r * (2 - 2 ** 0.5)  # the corners cut off a square of half side r

    def inside(x, y):
        u, v = abs(x - c), abs(y - c)
        return u <= r and v <= r and u + v <= 2 * r - cut
    return covered(inside)


def chevron(size):
    # a bold chevron pointing up (to the image's top)
    def inside(x, y):
        u, v = (x - size / 2) / size, y / size
        band = 0.22
        # the chevron's middle line: v = 0.2 + |u| * 1.1, from u = -0.42 to 0.42
        return abs(u) <= 0.42 and 0.0 <= v - (0.2 + abs(u) * 1.1) <= band
    return covered(inside)


def portal(size):
    # a thick ring round a small filled centre: a hole in the floor
    c = size / 2

    def inside(x, y):
        d = math.hypot(x - c, y - c)
        return c * 0.62 <= d <= c - 1 or d <= c * 0.26
    return covered(inside)


def zzz(width, height):
    # three Zs, small to large, rising to the right
    letters = [(0.06, 0.56, 0.22), (0.32, 0.34, 0.3), (0.62, 0.06, 0.36)]  # left, top, size (of the height)

    def inside(x, y):
        u, v = x / height, y / height
        for left, top, s in letters:
            a, b = (u - left) / s, (v - top) / s
            if not (0 <= a <= 1 and 0 <= b <= 1):
                continue
            t = 0.2  # stroke, of the letter's size
            if b <= t or b >= 1 - t:
                return True
            # the diagonal from the top right to the bottom left
            if abs((1 - a) - b) * 0.7071 <= t * 0.6:
                return True
        return False
    return covered(inside)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content", "ui")
    os.makedirs(out, exist_ok=True)
    # sizes match the shapes they are drawn at, since images stretch their sprite
    png(os.path.join(out, "button.png"), 200, 80, rounded(200, 80, 36))
    png(os.path.join(out, "panel.png"), 256, 256, rounded(256, 256, 28))
    png(os.path.join(out, "pill.png"), 240, 40, rounded(240, 40, 20))
    png(os.path.join(out, "circle.png"), 64, 64, rounded(64, 64, 32))
    png(os.path.join(out, "star.png"), 96, 96, star(96))
    png(os.path.join(out, "lock.png"), 64, 64, lock(64))
    # the bots' plan on the board, drawn on the floor
    png(os.path.join(out, "ring.png"), 64, 64, ring(64, 9))
    png(os.path.join(out, "arrowhead.png"), 64, 64, arrowhead(64))
    # the board's pieces, on the floor, and a sleeping bot's mark
    png(os.path.join(out, "pad.png"), 64, 64, octagon(64))
    png(os.path.join(out, "chevron.png"), 64, 64, chevron(64))
    png(os.path.join(out, "portal.png"), 64, 64, portal(64))
    png(os.path.join(out, "zzz.png"), 96, 64, zzz(96, 64))


if __name__ == "__main__":
    main()
