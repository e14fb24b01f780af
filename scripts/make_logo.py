#!/usr/bin/env python3
# Run in resources/: python3 ../scripts/make_logo.py
# Draws the program's "Logo" picture: a sail over two waves inside a blue disc, beside three
# horizontal bars, as a 4x supersampled RGBA PNG.
import struct, zlib, math
W, H, S = 480, 200, 4
def inside(x, y):
    cx, cy, r = 100, 100, 90
    d = math.hypot(x - cx, y - cy)
    if d > r: 
        # the bars to the right
        for i, (y0, w) in enumerate(((60, 300), (95, 240), (130, 180))):
            if 200 <= x <= 200 + w and y0 <= y <= y0 + 16: return (20, 60, 140, 255)
        return None
    # sail: triangle (100,25) (100,120) (160,120); jib (92,40) (92,120) (45,120)
    if 100 <= x and y <= 120 and (x - 100) <= (y - 25) * 60 / 95: return (255, 255, 255, 255)
    if x <= 92 and y <= 120 and (92 - x) <= (y - 40) * 47 / 80 and y >= 40: return (255, 255, 255, 255)
    for base in (140, 165):
        wave = base + 6 * math.sin((x - 10) / 14.0)
        if wave <= y <= wave + 7: return (255, 255, 255, 255)
    return (20, 60, 140, 255)
rows = []
for y in range(H):
    row = bytearray([0])
    for x in range(W):
        acc = [0, 0, 0, 0]
        for sy in range(S):
            for sx in range(S):
                c = inside(x + (sx + 0.5) / S, y + (sy + 0.5) / S)
                if c:
                    for k in range(3): acc[k] += c[k] * c[3]
                    acc[3] += c[3]
        n = S * S
        a = acc[3] / n
        rgb = [int(acc[k] / acc[3]) if acc[3] else 0 for k in range(3)]
        row += bytes(rgb + [int(round(a))])
    rows.append(bytes(row))
def chunk(t, d): return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xffffffff)
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 6, 0, 0, 0)) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b"")
open("Logo.png", "wb").write(png)
