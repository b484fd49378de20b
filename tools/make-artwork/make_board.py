"""Generates src/resources/board.png: a 120 x 120 light kaya wood texture.

The picture is tiled under the board grid, so every ingredient is periodic over
the tile in both directions: grain counts are whole numbers per tile and the
noise lattices wrap around.
"""

import math
import os
import random
import sys

from pngwrite import write_png

SIZE = 120


class PeriodicNoise:
    """Value noise on a wrapping lattice of cx x cy cells over one tile."""

    def __init__(self, cx, cy, seed):
        rnd = random.Random(seed)
        self.cx, self.cy = cx, cy
        self.grid = [[rnd.uniform(-1.0, 1.0) for _ in range(cx)] for _ in range(cy)]

    def __call__(self, x, y):
        gx = x / SIZE * self.cx
        gy = y / SIZE * self.cy
        x0, y0 = math.floor(gx), math.floor(gy)
        fx, fy = gx - x0, gy - y0
        fx = fx * fx * fx * (fx * (fx * 6 - 15) + 10)
        fy = fy * fy * fy * (fy * (fy * 6 - 15) + 10)
        g = self.grid
        a = g[y0 % self.cy][x0 % self.cx]
        b = g[y0 % self.cy][(x0 + 1) % self.cx]
        c = g[(y0 + 1) % self.cy][x0 % self.cx]
        d = g[(y0 + 1) % self.cy][(x0 + 1) % self.cx]
        top = a + (b - a) * fx
        bottom = c + (d - c) * fx
        return top + (bottom - top) * fy


def fractal(layers):
    def f(x, y):
        return sum(weight * noise(x, y) for noise, weight in layers)

    return f


SUBSAMPLES = (-0.375, -0.125, 0.125, 0.375)


def band(t, width):
    """Latewood profile over one grain period t in [0, 1): darkens slowly, ends on a firmer edge."""
    start = 1.0 - width
    if t < start:
        return 0.0
    u = (t - start) / width
    edge = min(1.0, (1.0 - u) / 0.25)
    return (u * u) * edge


def build():
    # Low-frequency warp bends the grain lines; it varies mostly along the grain (y).
    # Uneven spacing of the lines: varies across the grain only.
    spacing = fractal([(PeriodicNoise(3, 1, 14), 0.9), (PeriodicNoise(7, 1, 15), 0.35)])
    # Gentle bends of the lines along the grain.
    bend = fractal([(PeriodicNoise(2, 2, 11), 0.3), (PeriodicNoise(3, 4, 12), 0.12), (PeriodicNoise(8, 9, 13), 0.03)])

    def warp(x, y):
        return spacing(x, y) + bend(x, y)

    # Slow changes of tone across the tile.
    tone = fractal([(PeriodicNoise(3, 2, 21), 1.0), (PeriodicNoise(6, 4, 22), 0.4)])
    # How strongly each stretch of grain shows.
    strength = fractal([(PeriodicNoise(5, 3, 31), 1.0), (PeriodicNoise(10, 6, 32), 0.35)])
    # Fibres: fine across the grain, long along it.
    fibre = fractal([(PeriodicNoise(60, 8, 41), 1.0), (PeriodicNoise(120, 15, 42), 0.6)])
    rnd = random.Random(51)

    base = (220, 179, 92)
    light = (226, 186, 100)
    dark = (182, 130, 54)

    def grain_at(x, y):
        w = warp(x, y)
        # Main grain: 13 lines per tile, plus a finer, fainter set of 31.
        t = (13 * x / SIZE + w) % 1.0
        t2 = (31 * x / SIZE + 1.7 * w) % 1.0
        return min(1.0, 1.8 * band(t, 0.22) + 0.6 * band(t2, 0.12))

    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            # Supersampled so the thin lines stay smooth where they bend.
            grain = 0.0
            for sy in SUBSAMPLES:
                for sx in SUBSAMPLES:
                    grain += grain_at(x + sx, y + sy)
            grain /= len(SUBSAMPLES) ** 2
            grain *= 0.55 + 0.45 * strength(x, y)

            k = 0.5 + 0.5 * tone(x, y)
            colour = [base[i] + (light[i] - base[i]) * k for i in range(3)]
            colour = [colour[i] + (dark[i] - colour[i]) * grain for i in range(3)]

            shade = 3.0 * fibre(x, y) + rnd.gauss(0.0, 1.6)
            colour = [colour[0] + shade, colour[1] + shade * 0.9, colour[2] + shade * 0.6]
            row.append(tuple(colour))
        rows.append(row)
    return rows


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    out = os.path.join(root, "src", "resources", "board.png")
    rows = build()
    write_png(out, SIZE, SIZE, rows)
    if len(sys.argv) > 1:
        # Preview: a 3 x 3 tiling to check the seams.
        n = 3
        tiled = [[rows[y % SIZE][x % SIZE] for x in range(SIZE * n)] for y in range(SIZE * n)]
        write_png(sys.argv[1], SIZE * n, SIZE * n, tiled)


if __name__ == "__main__":
    main()
