#!/usr/bin/env python3
"""Writes a copy of a TrueType font under another family and PostScript name.

Usage: rename_font.py SOURCE.ttf TARGET.ttf NAME
"""
import sys

from fontTools.ttLib import TTFont


def main():
    source, target, name = sys.argv[1:4]
    font = TTFont(source)
    table = font["name"]
    # 1 family, 3 unique id, 4 full name, 6 PostScript name, 16/17 typographic family/style
    for record in list(table.names):
        if record.nameID in (1, 3, 4, 6, 16):
            record.string = name
        elif record.nameID == 17:
            record.string = "Regular"
    font.save(target)


if __name__ == "__main__":
    main()
