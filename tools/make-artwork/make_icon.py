"""Generates the application icon: src/resources/icon128.png (64 x 64) and icon128_32.png (32 x 32)
for the window, and src/resources/icons/sabrel-<N>.png at the sizes desktop menus ask for.

A board corner with a black and a white stone. Each size is drawn on its own
grid so the lines fall on whole pixels and stay sharp.
"""

import math
import os
import sys

from pngwrite import write_png, scaled

SUB = 4  # supersamples per pixel, per axis
HICOLOR_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def coverage(d, soft):
    """Coverage of an edge at signed distance d (negative inside), soft pixels wide."""
    return max(0.0, min(1.0, 0.5 - d / soft))


def rounded_rect_distance(x, y, x0, y0, x1, y1, r):
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    return math.hypot(x - cx, y - cy) - r


def render(size):
    s = size / 64.0
    inset = max(0, round(size / 64)) if size >= 64 else 0  # board edges on whole pixels
    board = (inset, inset, size - inset, size - inset)
    radius = 6.0 * s
    if size >= 64:
        step, first = round(17 * s), round(12 * s)
    else:
        # Below 64 the grid is laid out on whole pixels of its own, as the 32 x 32 one was.
        step, first = max(4, round(size * 9 / 32)), max(2, round(size * 5 / 32))
    lines = [first + i * step for i in range(3)]
    rim_w = 1.5 * s if size >= 64 else 1.0
    line_w = max(1.0, round(2.0 * s)) if size >= 64 else 1.0
    stone_r = step * 0.49
    black = (lines[1] + line_w / 2, lines[1] + line_w / 2)
    white = (lines[2] + line_w / 2, lines[2] + line_w / 2)

    wood_hi, wood_lo = (236, 196, 112), (214, 168, 86)
    rim = (150, 104, 46)
    ink = (58, 38, 18)

    def sample(x, y):
        d = rounded_rect_distance(x, y, *board, radius)
        if d > 0:
            return None
        t = (x + y) / (2.0 * size)
        c = mix(wood_hi, wood_lo, t)
        # Grid: the corner lines stop at the corner; the rest run off the board.
        lo = lines[0]
        for p in lines:
            if p <= x < p + line_w and y >= lo:
                c = ink
            if p <= y < p + line_w and x >= lo:
                c = ink
        if d > -rim_w:
            c = rim
        # Soft shadows below and right of the stones.
        for cx, cy in (black, white):
            dist = math.hypot(x - cx - 1.2 * s, y - cy - 1.8 * s)
            if dist < stone_r + 1.5 * s:
                k = max(0.0, min(1.0, (stone_r + 1.5 * s - dist) / (2.5 * s)))
                c = mix(c, (90, 60, 20), 0.45 * k)
        # Stones, lit from the top left.
        for (cx, cy), colours in ((black, ((120, 120, 124), (16, 16, 18))), (white, ((255, 255, 255), (196, 194, 186)))):
            dist = math.hypot(x - cx, y - cy)
            if dist <= stone_r:
                hx, hy = cx - 0.35 * stone_r, cy - 0.4 * stone_r
                t = min(1.0, math.hypot(x - hx, y - hy) / (1.3 * stone_r))
                c = mix(colours[0], colours[1], t ** 0.8)
                if colours[0][0] == 255 and dist > stone_r - max(0.9, 1.0 * s):
                    c = mix(c, (120, 118, 110), 0.8)  # outline keeps the white stone apart from the wood
        return c

    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0.0, 0.0, 0.0]
            alpha = 0
            for sy in range(SUB):
                for sx in range(SUB):
                    c = sample(px + (sx + 0.5) / SUB, py + (sy + 0.5) / SUB)
                    if c is not None:
                        alpha += 1
                        for i in range(3):
                            acc[i] += c[i]
            if alpha:
                row.append((acc[0] / alpha, acc[1] / alpha, acc[2] / alpha, 255.0 * alpha / SUB / SUB))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    folder = os.path.join(root, "src", "resources")
    big, small = render(64), render(32)
    write_png(os.path.join(folder, "icon128.png"), 64, 64, big, alpha=True)
    write_png(os.path.join(folder, "icon128_32.png"), 32, 32, small, alpha=True)
    icons = os.path.join(folder, "icons")
    os.makedirs(icons, exist_ok=True)
    for size in HICOLOR_SIZES:
        pixels = big if size == 64 else small if size == 32 else render(size)
        write_png(os.path.join(icons, "sabrel-%d.png" % size), size, size, pixels, alpha=True)
    if len(sys.argv) > 1:
        # Preview: both sizes magnified side by side, then at actual size.
        grey = (236, 236, 236)
        a, b = scaled(big, 4, grey), scaled(small, 8, grey)
        sheet = [ra + [grey] * 16 + rb for ra, rb in zip(a, b)]
        actual = [[grey] * 8 + list(scaled([r], 1, grey)[0]) + [grey] * 8 for r in big]
        for y, r in enumerate(small):
            actual[y] += list(scaled([r], 1, grey)[0])
        for y in range(len(actual)):
            actual[y] += [grey] * (len(sheet[0]) - len(actual[y]))
        sheet += actual
        write_png(sys.argv[1], len(sheet[0]), len(sheet), sheet)


if __name__ == "__main__":
    main()
