"""The bot table's heat map: one panel per mode, levels laid out six rows
of seven (a column is one environment), each cell coloured from red (no
wins) through yellow to green (every run won) and labelled with its level
number and its wins. Written as a PNG with the standard library only."""
import struct
import zlib

MODE_NAMES = {1: "EASY", 2: "CHALLENGE", 3: "ZOMBIE"}
CELL_W, CELL_H, GAP = 46, 34, 2
PANEL_GAP, MARGIN, TITLE_H = 16, 10, 22
BACKGROUND, EMPTY, INK = (250, 250, 250), (205, 205, 205), (20, 20, 20)

# 3x5 glyphs, one string of five rows of three columns each.
GLYPHS = {
    "0": "111101101101111", "1": "010110010010111", "2": "111001111100111", "3": "111001111001111",
    "4": "101101111001001", "5": "111100111001111", "6": "111100111101111", "7": "111001010010010",
    "8": "111101111101111", "9": "111101111001111", "/": "001001010100100", " ": "000000000000000",
    "A": "010101111101101", "B": "110101110101110", "C": "011100100100011", "E": "111100110100111",
    "G": "011100101101011", "H": "101101111101101", "I": "111010010010111", "L": "100100100100111",
    "M": "101111111101101", "N": "110101101101101", "O": "010101101101010", "S": "011100010001110",
    "Y": "101101010010010", "Z": "111001010100111",
}


def colour_of(share):
    """Red at 0, yellow at 0.5, green at 1."""
    red, yellow, green = (214, 48, 39), (250, 210, 60), (40, 160, 70)
    a, b, t = (red, yellow, share * 2) if share < 0.5 else (yellow, green, share * 2 - 1)
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [list(BACKGROUND) * w for _ in range(h)]

    def fill(self, x, y, w, h, c):
        for row in self.px[y:y + h]:
            row[x * 3:(x + w) * 3] = list(c) * w

    def text(self, x, y, s, scale, c):
        for ch in s:
            bits = GLYPHS.get(ch, GLYPHS[" "])
            for i, bit in enumerate(bits):
                if bit == "1":
                    self.fill(x + (i % 3) * scale, y + (i // 3) * scale, scale, scale, c)
            x += 4 * scale

    def png(self):
        raw = b"".join(b"\0" + bytes(row) for row in self.px)
        chunk = lambda kind, data: (struct.pack(">I", len(data)) + kind + data +
                                    struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def text_width(s, scale):
    return len(s) * 4 * scale - scale


def write_heat_map(path, wins, runs, levels, modes):
    """wins: {(level, mode): wins of `runs`}; cells outside `levels` are grey."""
    panel_w, panel_h = 7 * (CELL_W + GAP) - GAP, 6 * (CELL_H + GAP) - GAP
    canvas = Canvas(2 * MARGIN + len(modes) * panel_w + (len(modes) - 1) * PANEL_GAP,
                    2 * MARGIN + TITLE_H + panel_h)
    for p, mode in enumerate(modes):
        left = MARGIN + p * (panel_w + PANEL_GAP)
        title = MODE_NAMES.get(mode, str(mode))
        canvas.text(left + (panel_w - text_width(title, 3)) // 2, MARGIN, title, 3, INK)
        for level in range(1, 43):
            x = left + ((level - 1) % 7) * (CELL_W + GAP)
            y = MARGIN + TITLE_H + ((level - 1) // 7) * (CELL_H + GAP)
            if level not in levels or (level, mode) not in wins:
                canvas.fill(x, y, CELL_W, CELL_H, EMPTY)
                canvas.text(x + 3, y + 3, str(level), 2, INK)
                continue
            won = wins[(level, mode)]
            canvas.fill(x, y, CELL_W, CELL_H, colour_of(won / runs if runs else 0))
            canvas.text(x + 3, y + 3, str(level), 2, INK)
            label = str(won)
            canvas.text(x + (CELL_W - text_width(label, 3)) // 2, y + 16, label, 3, INK)
    with open(path, "wb") as f:
        f.write(canvas.png())
