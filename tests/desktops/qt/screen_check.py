#!/usr/bin/env python3
"""Reads screen grabs (binary PPM, as ImageMagick's `import -window root` writes them).

  screen_check.py box BASE NOW       the bounding box of what differs from BASE, as
                                     "x y width height"; fails when nothing does
  screen_check.py dark NOW X Y W H   how many pixels of the area are dark (text)

The bottom-right corner, where the tests park the pointer, is left out of the box.
"""
import sys

POINTER_CORNER = 48


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at)
            continue
        start = at
        while not data[at:at + 1].isspace():
            at += 1
        fields.append(data[start:at])
    if fields[0] != b"P6" or fields[3] != b"255":
        sys.exit(f"{path}: not an 8-bit binary PPM")
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[at + 1:at + 1 + width * height * 3]


def box(base_path, now_path):
    width, height, base = read_ppm(base_path)
    now_width, now_height, now = read_ppm(now_path)
    if (width, height) != (now_width, now_height):
        sys.exit("the grabs differ in size")
    row_bytes = width * 3
    left, top, right, bottom = width, height, -1, -1
    for y in range(height):
        row = slice(y * row_bytes, (y + 1) * row_bytes)
        if base[row] == now[row]:
            continue
        columns = width - POINTER_CORNER if y >= height - POINTER_CORNER else width
        a, b = base[row][:columns * 3], now[row][:columns * 3]
        if a == b:
            continue
        first = next(i for i in range(len(a)) if a[i] != b[i]) // 3
        last = next(i for i in range(len(a) - 1, -1, -1) if a[i] != b[i]) // 3
        left, right = min(left, first), max(right, last)
        top, bottom = min(top, y), max(bottom, y)
    if right < 0:
        return 1
    print(left, top, right - left + 1, bottom - top + 1)
    return 0


def dark(now_path, x, y, w, h):
    width, height, now = read_ppm(now_path)
    count = 0
    for row in range(max(y, 0), min(y + h, height)):
        for column in range(max(x, 0), min(x + w, width)):
            at = (row * width + column) * 3
            if now[at] + now[at + 1] + now[at + 2] < 3 * 96:
                count += 1
    print(count)
    return 0


if __name__ == "__main__":
    args = sys.argv[1:]
    if len(args) == 3 and args[0] == "box":
        sys.exit(box(args[1], args[2]))
    if len(args) == 6 and args[0] == "dark":
        sys.exit(dark(args[1], *map(int, args[2:])))
    sys.exit(__doc__)
