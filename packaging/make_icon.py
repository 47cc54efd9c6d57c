#!/usr/bin/env python3
"""Draws the console's 64x64 application icon (a mast with radio waves) as a PNG (run once from
this folder)."""
import math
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


def main():
    rows = b"".join(
        b"\0" + b"".join(struct.pack("4B", *colour(x, y)) for x in range(SIZE)) for y in range(SIZE)
    )

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9))
    png += chunk(b"IEND", b"")
    with open("orvenna-desk.png", "wb") as f:
        f.write(png)


if __name__ == "__main__":
    main()
