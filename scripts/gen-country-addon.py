#!/usr/bin/env python3
"""Writes country_addon_data.dat for a cty.dat: one "MAINPREF=FlagNumer:ADIFCode:P150C" line for
each country the program loads from it.

    scripts/gen-country-addon.py CTY_DAT CTY_CSV OUTPUT

The ADIF entity code comes from the third column of cty.csv, the comma-separated edition of the
same country list (its first column is the main prefix). Keys are upper case, as the program
upper-cases main prefixes. Countries whose main prefix begins with "*" (lists of their own, not
entities) are skipped: the program does not load them. The flag number is 0 (no flag pictures
are shipped) and P150C is the main prefix itself.

Fails (exit status 1, a message on standard error) when a main prefix of cty.dat has no row with
a numeric entity code in cty.csv, so that a mismatched pair of files cannot go unnoticed.
"""

import csv
import pathlib
import sys

HEADER = """\
; ADIF entity codes of the countries of cty.dat: MAINPREF=FlagNumer:ADIFCode:P150C
; Written at build time by scripts/gen-country-addon.py from cty.dat and cty.csv.
"""


def main_prefixes(cty_dat):
    """Main prefixes of the country lines of cty.dat (the eighth field), in file order."""
    prefixes = []
    with open(cty_dat, encoding="latin-1") as f:
        for line in f:
            if "A" <= line[:1] <= "Z":
                fields = line.split(":")
                if len(fields) < 8:
                    raise ValueError(f"not a country line: {line.rstrip()}")
                prefixes.append(fields[7].strip())
    return prefixes


def entity_codes(cty_csv):
    with open(cty_csv, encoding="latin-1", newline="") as f:
        return {row[0].strip(): row[2].strip() for row in csv.reader(f) if len(row) > 2}


def addon_lines(prefixes, codes):
    lines = []
    for prefix in prefixes:
        if prefix.startswith("*"):
            continue
        code = codes.get(prefix, "")
        if not code.isdigit():
            raise ValueError(f"no entity code for {prefix} in cty.csv")
        key = prefix.upper()
        lines.append(f"{key}=0:{code}:{key}")
    return lines


def main():
    if len(sys.argv) != 4:
        sys.exit(f"usage: {sys.argv[0]} CTY_DAT CTY_CSV OUTPUT")
    cty_dat, cty_csv, output = (pathlib.Path(arg) for arg in sys.argv[1:])
    try:
        lines = addon_lines(main_prefixes(cty_dat), entity_codes(cty_csv))
    except (OSError, ValueError) as error:
        sys.exit(f"{sys.argv[0]}: {error}")
    output.parent.mkdir(parents=True, exist_ok=True)
    output.write_text(HEADER + "\n".join(lines) + "\n", encoding="ascii")


if __name__ == "__main__":
    main()
