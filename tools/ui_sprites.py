#!/usr/bin/env python3
"""Writes the UI's white shape sprites (tinted in scenes) to content/ui/.

Usage: tools/ui_sprites.py [OUT_DIR]   (default: content/ui next to this script's parent)
"""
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


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content", "ui")
    os.makedirs(out, exist_ok=True)
    # sizes match the shapes they are drawn at, since images stretch their sprite
    png(os.path.join(out, "button.png"), 200, 80, rounded(200, 80, 36))
    png(os.path.join(out, "panel.png"), 256, 256, rounded(256, 256, 28))
    png(os.path.join(out, "pill.png"), 240, 40, rounded(240, 40, 20))
    png(os.path.join(out, "circle.png"), 64, 64, rounded(64, 64, 32))


if __name__ == "__main__":
    main()
