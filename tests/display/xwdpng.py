"""Turns an X window dump (xwd, 24 or 32 bits a pixel, ZPixmap) into a PNG, with the standard library
alone, so that a screenshot of the display tests can be looked at and compared."""
import struct
import zlib


def read_xwd(data):
    """(width, height, rows of RGB bytes) of an xwd file's bytes."""
    fields = struct.unpack(">25I", data[:100])
    header_size, _, _, depth, width, height = fields[0:6]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    ncolors = fields[19]
    if depth not in (24, 32) or bits_per_pixel not in (24, 32):
        raise ValueError("only 24/32-bit dumps are read")
    size = bits_per_pixel // 8
    start = header_size + ncolors * 12
    order = 2 if byte_order == 0 else 1  # LSB first: B G R x; MSB first: x R G B
    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line:start + y * bytes_per_line + width * size]
        first = 1 if order == 1 and size == 4 else 0  # MSB first with a pad byte: x R G B
        # Each channel taken out in one slice: a pixel at a time would take seconds a screen.
        red, green, blue = (2, 1, 0) if order == 2 else (first, first + 1, first + 2)
        rgb = bytearray(width * 3)
        rgb[0::3] = line[red::size]
        rgb[1::3] = line[green::size]
        rgb[2::3] = line[blue::size]
        rows.append(bytes(rgb))
    return width, height, rows


def crop(rows, left, top, width, height):
    return [row[left * 3:(left + width) * 3] for row in rows[top:top + height]]


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + row for row in rows)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(png)
