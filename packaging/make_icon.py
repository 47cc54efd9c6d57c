#!/usr/bin/env python3
"""Draws the console's application icon (a mast with radio waves) as PNGs of the sizes a desktop
asks for, icons/orvenna-desk-SIZE.png (run once from this folder). The picture is designed on a
64x64 grid; other sizes sample each pixel 4x4 times on that grid and average the samples."""
import math
import os
import struct
import zlib

SIZE = 64


def colour(x, y):
    cx, cy = 32.0, 26.0
    d = math.hypot(x - cx, y - cy)
    # Rounded dark-blue tile.
    corner = 10
    qx = max(corner - x, 0, x - (SIZE - 1 - corner))
    qy = max(corner - y, 0, y - (SIZE - 1 - corner))
    if math.hypot(qx, qy) > corner:
        return (0, 0, 0, 0)
    # The mast: a narrow triangle from the antenna down to the bottom.
    if y >= cy and abs(x - cx) <= (y - cy) * 0.28 + 1.2 and y <= 56:
        return (240, 240, 240, 255)
    if d <= 3.5:
        return (255, 200, 40, 255)
    # Three arcs on either side of the antenna.
    angle = math.degrees(math.atan2(y - cy, x - cx))
    for radius in (9, 15, 21):
        if abs(d - radius) <= 1.6 and (abs(angle) <= 40 or abs(abs(angle) - 180) <= 40):
            return (120, 200, 255, 255)
    return (25, 55, 110, 255)


SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
SAMPLES = 4


def pixel(x, y, size):
    if size == SIZE:
        return colour(x, y)
    step = SIZE / size
    samples = [
        colour((x + (i + 0.5) / SAMPLES) * step - 0.5, (y + (j + 0.5) / SAMPLES) * step - 0.5)
        for i in range(SAMPLES)
        for j in range(SAMPLES)
    ]
    alpha = sum(s[3] for s in samples)
    if alpha == 0:
        return (0, 0, 0, 0)
    # Colours weighted by their coverage, so that the transparent corners do not darken edges.
    rgb = tuple(round(sum(s[k] * s[3] for s in samples) / alpha) for k in range(3))
    return rgb + (round(alpha / len(samples)),)


def write(size):
    rows = b"".join(
        b"\0" + b"".join(struct.pack("4B", *pixel(x, y, size)) for x in range(size))
        for y in range(size)
    )

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9))
    png += chunk(b"IEND", b"")
    with open(f"icons/orvenna-desk-{size}.png", "wb") as f:
        f.write(png)


def main():
    os.makedirs("icons", exist_ok=True)
    for size in SIZES:
        write(size)


if __name__ == "__main__":
    main()
