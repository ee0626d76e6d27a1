"""Finds the parts of Tarivo's log viewer in a screenshot of its window (a binary PPM on
standard input), as a user finds them by looking:

    viewer_pixels.py rows    the highlighted rows of the table: one "top bottom" a band
    viewer_pixels.py fields  the white boxes of the summary fields below the table, one
                             "x y" (their centre) a box, row by row and left to right

A band is a run of pixel rows most of whose pixels across the table's first columns have
the blue of the selection; a field box is found by its grey top edge, 30 to 130 pixels long,
with the white of an enabled field below it.
"""
import re
import sys


def read_ppm(data):
    header = re.match(rb"P6\s+(?:#[^\n]*\n\s*)*(\d+)\s+(\d+)\s+255\s", data)
    if not header:
        sys.exit("viewer_pixels.py: kein Bild (PPM mit 8 Bit je Farbe) gelesen")
    width, height = int(header.group(1)), int(header.group(2))
    return width, height, data[header.end():]


def pixel(image, width, x, y):
    i = (y * width + x) * 3
    return image[i], image[i + 1], image[i + 2]


def highlighted(rgb):
    r, g, b = rgb
    return b >= 120 and b > r + 60


def row_highlighted(image, width, y):
    """Most of the row's pixels across the table's first columns have the selection's blue;
    the text drawn on it is a few pixels among them."""
    xs = range(10, min(width, 200), 2)
    blue = sum(1 for x in xs if highlighted(pixel(image, width, x, y)))
    return blue * 2 > len(xs)


def rows(image, width, height):
    bands, top = [], None
    for y in range(height):
        if row_highlighted(image, width, y):
            if top is None:
                top = y
        elif top is not None:
            bands.append((top, y - 1))
            top = None
    return [band for band in bands if band[1] - band[0] >= 6]


def frame_grey(rgb):
    r, g, b = rgb
    return r == g == b and 150 <= r <= 190


def fields(image, width, height):
    """The boxes' top edges: grey runs with the box's white right below them, in the
    summary's part of the window (its bottom 220 pixels: with the projection's row too)."""
    boxes = []
    for y in range(max(1, height - 220), height - 3):
        x = 0
        while x < width:
            if not frame_grey(pixel(image, width, x, y)):
                x += 1
                continue
            end = x
            while end < width and frame_grey(pixel(image, width, end, y)):
                end += 1
            middle = (x + end) // 2
            if 30 <= end - x <= 130 and pixel(image, width, x + 3, y + 2) == (255, 255, 255) \
                    and not frame_grey(pixel(image, width, middle, y - 1)):
                boxes.append((middle, y + 8))
            x = end
    return boxes


def main():
    width, height, image = read_ppm(sys.stdin.buffer.read())
    if sys.argv[1] == "rows":
        for top, bottom in rows(image, width, height):
            print(top, bottom)
    elif sys.argv[1] == "fields":
        for x, y in fields(image, width, height):
            print(x, y)
    else:
        sys.exit("viewer_pixels.py: rows oder fields")


main()
