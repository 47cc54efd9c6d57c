#!/usr/bin/env python3
"""Draws the five indicator LEDs as 20x20 24-bit BMP files (run once from this folder)."""
import math
import struct

SIZE = 20
BACKGROUND = (240, 240, 240)
COLOURS = {
    "Led_Red1.bmp": (220, 30, 30),
    "Led_Green1.bmp": (30, 190, 40),
    "Led_Gray1.bmp": (150, 150, 150),
    "Led_Blue1.bmp": (40, 90, 230),
    "Led_Yellow1.bmp": (235, 205, 30),
}


def pixel(colour, x, y):
    cx = cy = (SIZE - 1) / 2
    radius = SIZE / 2 - 1.5
    d = math.hypot(x - cx, y - cy)
    if d > radius + 0.5:
        return BACKGROUND
    # Light from the upper left: brighter towards the highlight, darker at the rim.
    hx, hy = cx - radius * 0.35, cy - radius * 0.35
    shade = 1.35 - 0.9 * math.hypot(x - hx, y - hy) / (2 * radius)
    rgb = tuple(max(0, min(255, int(c * shade))) for c in colour)
    if d > radius - 0.8:  # dark rim
        rgb = tuple(int(c * 0.55) for c in colour)
    if d > radius - 0.5:  # anti-aliased edge
        a = max(0.0, min(1.0, radius + 0.5 - d))
        rgb = tuple(int(a * c + (1 - a) * b) for c, b in zip(rgb, BACKGROUND))
    return rgb


def write(name, colour):
    row_size = (SIZE * 3 + 3) & ~3
    pixels = bytearray()
    for y in reversed(range(SIZE)):  # bottom-up rows
        row = bytearray()
        for x in range(SIZE):
            r, g, b = pixel(colour, x, y)
            row += bytes((b, g, r))
        row += b"\0" * (row_size - len(row))
        pixels += row
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(name, "wb") as f:
        f.write(header + info + pixels)


for file_name, rgb in COLOURS.items():
    write(file_name, rgb)
