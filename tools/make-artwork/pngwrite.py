"""Minimal PNG writer and helpers (standard library only)."""

import struct
import zlib


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def write_png(path, width, height, pixels, alpha=False):
    """pixels: list of rows, each a list of (r, g, b) or (r, g, b, a) tuples of ints 0..255."""
    channels = 4 if alpha else 3
    raw = bytearray()
    for row in pixels:
        raw.append(0)  # filter type: none
        for px in row:
            raw.extend(bytes(max(0, min(255, int(round(c)))) for c in px[:channels]))
    header = struct.pack(">IIBBBBB", width, height, 8, 6 if alpha else 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(_chunk(b"IHDR", header))
        f.write(_chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        f.write(_chunk(b"IEND", b""))


def scaled(pixels, factor, background=None):
    """Nearest-neighbour enlargement for previews; transparent pixels shown over a checkerboard."""
    out = []
    for y, row in enumerate(pixels):
        big = []
        for x, px in enumerate(row):
            for sx in range(factor):
                big.append(px)
        for sy in range(factor):
            line = []
            for i, px in enumerate(big):
                if len(px) == 4:
                    if background is None:
                        cell = ((i // 4) + ((y * factor + sy) // 4)) % 2
                        bg = (200, 200, 200) if cell else (245, 245, 245)
                    else:
                        bg = background
                    a = px[3] / 255.0
                    line.append(tuple(px[c] * a + bg[c] * (1 - a) for c in range(3)))
                else:
                    line.append(px)
            out.append(line)
    return out
