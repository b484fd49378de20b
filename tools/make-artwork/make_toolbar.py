"""Generates the tool bar pictures src/resources/toolbar/tb<command id>.png (24 x 12, RGBA).

The pictures are drawn pixel by pixel from character maps: at this size every
pixel counts, so nothing is scaled or smoothed.
"""

import os
import sys

from pngwrite import write_png, scaled

WIDTH, HEIGHT = 24, 12

PALETTE = {
    ".": (0, 0, 0, 0),
    "k": (38, 38, 38, 255),  # outline
    "w": (255, 255, 255, 255),
    "l": (214, 214, 214, 255),  # light grey
    "g": (128, 128, 128, 255),  # grey
    "b": (38, 98, 204, 255),  # blue
    "n": (20, 52, 128, 255),  # navy outline
    "y": (246, 196, 48, 255),  # gold
    "Y": (196, 138, 18, 255),  # dark gold
    "h": (255, 236, 150, 255),  # gold highlight
    "r": (214, 48, 40, 255),  # red
    "R": (128, 20, 16, 255),  # dark red
    "G": (46, 166, 64, 255),  # green
    "D": (18, 92, 30, 255),  # dark green
    "o": (222, 180, 96, 255),  # board wood
    "d": (150, 104, 46, 255),  # board line
    "s": (246, 208, 170, 255),  # skin
    "p": (84, 66, 44, 255),  # black stone edge on wood
    "q": (246, 238, 218, 255),  # white stone edge on wood
}

# Command id -> 12 rows of 24 pixels.
ICONS = {
    # List of game records: a page listing entries.
    32780: [
        ".......kkkkkkkk.........",
        ".......kwwwwwwkk........",
        ".......kwwwwwwklk.......",
        ".......kwkwbbbkkkk......",
        ".......kwwwwwwwwwk......",
        ".......kwkwbbbbbwk......",
        ".......kwwwwwwwwwk......",
        ".......kwkwbbbbbwk......",
        ".......kwwwwwwwwwk......",
        ".......kwkwbbbbwwk......",
        ".......kwwwwwwwwwk......",
        ".......kkkkkkkkkkk......",
    ],
    # Mail me a record: an envelope.
    32781: [
        "........................",
        "......kkkkkkkkkkkk......",
        "......kkwwwwwwwwkk......",
        "......kwkwwwwwwkwk......",
        "......kwwkwwwwkwwk......",
        "......kwwwkwwkwwwk......",
        "......kwwwwkkwwwwk......",
        "......kwwwwwwwwwwk......",
        "......kwwwwwwwwwwk......",
        "......kwwwwwwwwwwk......",
        "......kkkkkkkkkkkk......",
        "........................",
    ],
    # Replay a record: a play triangle over a small board.
    32795: [
        ".oooooooooooo.DD........",
        ".oddddddddddo.DGD.......",
        ".odoodoodoodo.DGGD......",
        ".odopkpodoodo.DGGGD.....",
        ".oddkkkdddddo.DGGGGD....",
        ".odopkpodoodo.DGGGGGD...",
        ".odoodoqwqodo.DGGGGGD...",
        ".odddddwwwddo.DGGGGD....",
        ".odoodoqwqodo.DGGGD.....",
        ".odoodoodoodo.DGGD......",
        ".oddddddddddo.DGD.......",
        ".oooooooooooo.DD........",
    ],
    # Replay speed: a clock with motion strokes.
    32796: [
        "..........kkkk..........",
        "........kkwwwwkk........",
        ".......kwwwwwwwwk.......",
        "..ggg..kwwwwkwwwk.......",
        "......kwwwwwkwwwwk......",
        ".gggg.kwwwwwkwwwwk......",
        "......kwwwwwkkkkwk......",
        "..ggg.kwwwwwwwwwwk......",
        ".......kwwwwwwwwk.......",
        ".......kwwwwwwwwk.......",
        "........kkwwwwkk........",
        "..........kkkk..........",
    ],
    # Stop replay: a stop square.
    32797: [
        "........................",
        ".......RRRRRRRRRR.......",
        ".......RrrrrrrrrR.......",
        ".......RrrrrrrrrR.......",
        ".......RrrrrrrrrR.......",
        ".......RrrrrrrrrR.......",
        ".......RrrrrrrrrR.......",
        ".......RrrrrrrrrR.......",
        ".......RrrrrrrrrR.......",
        ".......RrrrrrrrrR.......",
        ".......RRRRRRRRRR.......",
        "........................",
    ],
    # Results of games: a trophy.
    32782: [
        "........kkkkkkkk........",
        "......kkkyhyyyYkkk......",
        "......k.kyhyyyYk.k......",
        "......k.kyhyyyYk.k......",
        ".......kkyyyyyYkk.......",
        ".........kyyyYk.........",
        "..........kyYk..........",
        "...........kk...........",
        "..........kYYk..........",
        ".........kyyyYk.........",
        "........kyyyyyYk........",
        "........kkkkkkkk........",
    ],
    # Settings information of a user: a person with an information mark.
    32809: [
        "....kkkk................",
        "...kssssk.......nnnn....",
        "...kssssk.....nnbbbbnn..",
        "...kssssk.....nbbwwbbn..",
        "....kkkk.....nbbbbbbbbn.",
        "...kggggk....nbbwwwbbbn.",
        "..kggggggk...nbbbwwbbbn.",
        "..kggggggk...nbbbwwbbbn.",
        "..kggggggk....nbwwwwbn..",
        "..kggggggk....nnbbbbnn..",
        "..kggggggk......nnnn....",
        "..kkkkkkkk..............",
    ],
    # Command help: a question mark.
    32794: [
        "..........nnnn..........",
        "........nnbbbbnn........",
        ".......nbbwwwwbbn.......",
        ".......nbwwbbwwbn.......",
        "......nbbbbbbwwbbn......",
        "......nbbbbbwwbbbn......",
        "......nbbbbwwbbbbn......",
        "......nbbbbwwbbbbn......",
        ".......nbbbbbbbbn.......",
        ".......nbbbwwbbbn.......",
        "........nnbbbbnn........",
        "..........nnnn..........",
    ],
}

ORDER = [32780, 32781, 32795, 32796, 32797, 32782, 32809, 32794]


def render(rows):
    assert len(rows) == HEIGHT, rows
    out = []
    for row in rows:
        assert len(row) == WIDTH, row
        out.append([PALETTE[c] for c in row])
    return out


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    folder = os.path.join(root, "src", "resources", "toolbar")
    os.makedirs(folder, exist_ok=True)
    images = []
    for cid in ORDER:
        pixels = render(ICONS[cid])
        write_png(os.path.join(folder, "tb%d.png" % cid), WIDTH, HEIGHT, pixels, alpha=True)
        # Pixel art doubles without blur: each pixel becomes a 2 x 2 block for screens at twice the
        # density, which Qt picks by the "@2x" name.
        doubled = [[px for px in row for _ in range(2)] for row in pixels for _ in range(2)]
        write_png(os.path.join(folder, "tb%d@2x.png" % cid), WIDTH * 2, HEIGHT * 2, doubled, alpha=True)
        images.append(pixels)
    if len(sys.argv) > 1:
        # Preview: the icons magnified, four to a row, over a tool bar grey.
        grey = (236, 236, 236, 255)
        gap, per_row, factor = 4, 4, 10
        rows_n = (len(images) + per_row - 1) // per_row
        sheet_w, sheet_h = per_row * (WIDTH + gap), rows_n * (HEIGHT + gap)
        sheet = [[grey] * sheet_w for _ in range(sheet_h)]
        for i, img in enumerate(images):
            ox, oy = (i % per_row) * (WIDTH + gap), (i // per_row) * (HEIGHT + gap)
            for y in range(HEIGHT):
                for x in range(WIDTH):
                    if img[y][x][3]:
                        sheet[oy + y][ox + x] = img[y][x]
        write_png(sys.argv[1], sheet_w * factor, sheet_h * factor, scaled(sheet, factor))
        # And at actual size, as the tool bar shows them.
        bar = [[grey] * (len(images) * (WIDTH + gap)) for _ in range(HEIGHT)]
        for i, img in enumerate(images):
            for y in range(HEIGHT):
                for x in range(WIDTH):
                    if img[y][x][3]:
                        bar[y][i * (WIDTH + gap) + x] = img[y][x]
        write_png(sys.argv[1].replace(".png", "_1x.png"), len(bar[0]) * 2, HEIGHT * 2, scaled(bar, 2))

if __name__ == "__main__":
    main()
