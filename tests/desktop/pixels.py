"""Reads a field of Tarivo's main window from a screenshot (a binary PPM on standard input).

    pixels.py red NAME    prints how many pixels of the field are red (a red caption)
    pixels.py hash NAME   prints a digest of the field's pixels (changes with its caption)

The fields are the window's labels, in window coordinates (the frame of one pixel, then the
panel), with the start button shown.
"""
import hashlib
import re
import sys

FIELDS = {
    "LblBetrag": (36, 9, 51, 24),
    "LblEinheiten": (95, 9, 33, 24),
    "LblZeit": (134, 6, 62, 18),
    "LblCountDown": (165, 28, 31, 18),
}


def read_ppm(data):
    header = re.match(rb"P6\s+(?:#[^\n]*\n\s*)*(\d+)\s+(\d+)\s+255\s", data)
    if not header:
        sys.exit("pixels.py: kein Bild (PPM mit 8 Bit je Farbe) gelesen")
    width, height = int(header.group(1)), int(header.group(2))
    image = data[header.end():]
    if len(image) < width * height * 3:
        sys.exit("pixels.py: das Bild ist unvollständig")
    return width, height, image


def region(image, width, box):
    x, y, w, h = box
    rows = [image[((y + row) * width + x) * 3:((y + row) * width + x + w) * 3] for row in range(h)]
    return b"".join(rows)


def main():
    command, name = sys.argv[1], sys.argv[2]
    width, _, image = read_ppm(sys.stdin.buffer.read())
    pixels = region(image, width, FIELDS[name])
    if command == "red":
        print(sum(1 for i in range(0, len(pixels), 3)
                  if pixels[i] >= 180 and pixels[i + 1] <= 80 and pixels[i + 2] <= 80))
    elif command == "hash":
        print(hashlib.sha1(pixels).hexdigest())
    else:
        sys.exit("pixels.py: red oder hash")


main()
