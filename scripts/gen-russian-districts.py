#!/usr/bin/env python3
"""Writes the Russian district data: data/CountryData/country_district.dat and data/oblast.dat.

Both files are committed; run this again only when the subdivision table or the call-sign
allocation below changes:

    scripts/gen-russian-districts.py [--subdivisions CSV] [--out-dir DATA_DIR]

The subdivision table is the ADIF enumeration "Primary Administrative Subdivision" (CSV with a
header row, UTF-8 with BOM). It gives each oblast's two-letter code, its DXCC entity (54 European
Russia, 15 Asiatic Russia, 126 Kaliningrad), its CQ and ITU zones and its oblast number. Deleted
subdivisions are left out.

country_district.dat holds one country line per oblast,

    Name:CQ:ITU:Continent:Lat:Lon:UTC:MainPref:FlagNumer:ADIFCode:State:P150C

followed by prefix lines that match the oblast's calls. Latitude and longitude are those of the
oblast's administrative centre, north and east positive (the district format is not negated like
cty.dat); UTC is the centre's standard offset of local time from UTC in hours (east positive).
The flag number is 0: no flag pictures are shipped.

A Russian call's oblast is given by its district digit and the first letter of its suffix
(UA3A... is the city of Moscow, R9O... Novosibirsk). Each (digit, letter) pair is written for
every Russian prefix block: R, RA-RZ, U and UA-UI. The prefixes use the program's mask language:
"@" is one letter A-Z and "{...}" one character that is not listed, so R@3A covers RA3A-RZ3A and
U{...}3A, listing the digits and J-Z, covers UA3A-UI3A. A few pairs share their RI form with a
non-Russian entity of cty.dat (RI1AN Antarctica, RI1F Franz Josef Land); there the RI block is
left out, since a district match ends the prefix search and would otherwise take those calls.

oblast.dat maps each oblast code to its oblast number: "CODE=NUMBER", one per line.
"""

import argparse
import csv
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
DEFAULT_CSV = (ROOT.parent / "shared" / "data" / "adif-enumerations"
               / "enumerations_primary_administrative_subdivision.csv")

# DXCC entity code -> (main prefix, continent, P150C)
ENTITIES = {
    "54": ("UA", "EU", "UA"),
    "126": ("UA2", "EU", "UA2"),
    "15": ("UA9", "AS", "UA"),
}

# Oblast code -> district digits and first suffix letters, in call-area order. Asiatic Russia
# uses the digit 8 with the same letters as 9.
ALLOCATION = {
    # area 1
    "SP": ["1ABFGJLM"], "LO": ["1CD"], "KL": ["1N"], "AR": ["1O"], "NO": ["1P"],
    "VO": ["1QRS"], "NV": ["1T"], "PS": ["1W"], "MU": ["1Z"],
    # area 2
    "KA": ["2FK"],
    # area 3
    "MA": ["3ABC"], "MO": ["3DFH"], "OR": ["3E"], "LP": ["3G"], "TV": ["3I"], "SM": ["3L"],
    "YR": ["3M"], "KS": ["3N"], "TL": ["3P"], "VR": ["3Q"], "TB": ["3R"], "RA": ["3S"],
    "NN": ["3T"], "IV": ["3U"], "VL": ["3V"], "KU": ["3W"], "KG": ["3X"], "BR": ["3Y"],
    "BO": ["3Z"],
    # area 4
    "VG": ["4AB"], "SA": ["4CD"], "PE": ["4F"], "SR": ["4HI"], "UL": ["4LM"], "KI": ["4NO"],
    "TA": ["4PQR"], "MR": ["4ST"], "MD": ["4U"], "UD": ["4W"], "CU": ["4YZ"],
    # area 6
    "KR": ["6ABCD"], "KC": ["6E"], "ST": ["6FGH"], "KM": ["6I"], "SO": ["6J"], "RO": ["6LMN"],
    "CN": ["6P"], "IN": ["6Q"], "AO": ["6UV"], "DA": ["6W"], "KB": ["6X"], "AD": ["6Y"],
    # areas 9 and 8
    "CB": ["9AB", "8AB"], "SV": ["9CDE", "8CDE"], "PM": ["9FG", "8FG"], "TO": ["9HI", "8HI"],
    "HM": ["9J", "8J"], "YN": ["9K", "8K"], "TN": ["9L", "8L"], "OM": ["9MN", "8MN"],
    "NS": ["9OP", "8OP"], "KN": ["9QR", "8QR"], "OB": ["9ST", "8ST"], "KE": ["9UV", "8UV"],
    "BA": ["9W", "8W"], "KO": ["9X", "8X"], "AL": ["9Y", "8Y"], "GA": ["9Z", "8Z"],
    # area 0
    "KK": ["0ABH"], "HK": ["0C"], "EA": ["0D"], "SL": ["0EF"], "MG": ["0I"], "AM": ["0J"],
    "CK": ["0K"], "PK": ["0LMN"], "BU": ["0O"], "YA": ["0Q"], "IR": ["0RST"], "CT": ["0UV"],
    "HA": ["0W"], "KT": ["0XZ"], "TU": ["0Y"],
}

# Oblast code -> (latitude, longitude, UTC offset) of its administrative centre.
CENTRES = {
    "SP": (59.94, 30.31, 3), "LO": (59.57, 30.13, 3), "KL": (61.79, 34.39, 3),
    "AR": (64.54, 40.54, 3), "NO": (67.64, 53.01, 3), "VO": (59.22, 39.89, 3),
    "NV": (58.52, 31.27, 3), "PS": (57.82, 28.33, 3), "MU": (68.97, 33.09, 3),
    "KA": (54.71, 20.51, 2),
    "MA": (55.76, 37.62, 3), "MO": (55.83, 37.33, 3), "OR": (52.97, 36.07, 3),
    "LP": (52.61, 39.59, 3), "TV": (56.86, 35.90, 3), "SM": (54.78, 32.05, 3),
    "YR": (57.63, 39.87, 3), "KS": (57.77, 40.93, 3), "TL": (54.19, 37.62, 3),
    "VR": (51.67, 39.18, 3), "TB": (52.72, 41.45, 3), "RA": (54.63, 39.74, 3),
    "NN": (56.33, 44.00, 3), "IV": (57.00, 40.97, 3), "VL": (56.13, 40.41, 3),
    "KU": (51.73, 36.19, 3), "KG": (54.51, 36.26, 3), "BR": (53.24, 34.36, 3),
    "BO": (50.60, 36.59, 3),
    "VG": (48.71, 44.51, 3), "SA": (51.53, 46.03, 4), "PE": (53.20, 45.00, 3),
    "SR": (53.20, 50.15, 4), "UL": (54.32, 48.40, 4), "KI": (58.60, 49.66, 3),
    "TA": (55.79, 49.12, 3), "MR": (56.63, 47.89, 3), "MD": (54.18, 45.18, 3),
    "UD": (56.85, 53.20, 4), "CU": (56.14, 47.25, 3),
    "KR": (45.04, 38.98, 3), "KC": (44.23, 42.05, 3), "ST": (45.04, 41.97, 3),
    "KM": (46.31, 44.26, 3), "SO": (43.02, 44.68, 3), "RO": (47.24, 39.71, 3),
    "CN": (43.32, 45.69, 3), "IN": (43.17, 44.81, 3), "AO": (46.35, 48.04, 4),
    "DA": (42.98, 47.50, 3), "KB": (43.49, 43.61, 3), "AD": (44.61, 40.10, 3),
    "CB": (55.16, 61.40, 5), "SV": (56.84, 60.61, 5), "PM": (58.01, 56.25, 5),
    "TO": (56.48, 84.95, 7), "HM": (61.00, 69.02, 5), "YN": (66.53, 66.61, 5),
    "TN": (57.15, 65.53, 5), "OM": (54.99, 73.37, 6), "NS": (55.03, 82.92, 7),
    "KN": (55.44, 65.34, 5), "OB": (51.77, 55.10, 5), "KE": (55.35, 86.09, 7),
    "BA": (54.74, 55.97, 5), "KO": (61.67, 50.84, 3), "AL": (53.35, 83.78, 7),
    "GA": (51.96, 85.96, 7),
    "KK": (56.01, 92.89, 7), "HK": (48.48, 135.08, 10), "EA": (48.79, 132.92, 10),
    "SL": (46.96, 142.74, 11), "MG": (59.56, 150.81, 11), "AM": (50.27, 127.54, 9),
    "CK": (64.73, 177.51, 12), "PK": (43.12, 131.89, 10), "BU": (51.83, 107.58, 8),
    "YA": (62.03, 129.73, 9), "IR": (52.29, 104.28, 8), "CT": (52.03, 113.50, 9),
    "HA": (53.72, 91.44, 7), "KT": (53.02, 158.65, 12), "TU": (51.72, 94.45, 7),
}

# Calls of these forms belong to other entities in cty.dat (RI1AN Antarctica, RI1F Franz Josef
# Land): the pairs they fall in leave out the RI block.
RI_TAKEN = {"1A", "1F"}

DIGITS = "0123456789"
NOT_UA_TO_UI = DIGITS + "JKLMNOPQRSTUVWXYZ"


# Names of their own for the district countries: the table misspells Kaliningrad, and a district
# country must not share its name with a country of cty.dat, since a user file replaces countries
# by name.
NAME_FIXES = {"Kalingrad": "Kaliningradskaya oblast"}


def ascii_name(name):
    """The subdivision name in plain ASCII (the data files are 8-bit text)."""
    name = NAME_FIXES.get(name, name)
    name = name.replace("\u2019", "'").replace("`", "'")
    return name.encode("ascii", "replace").decode("ascii")


def parse_zone(text):
    """A zone column: "16", or per first suffix letter "S=16 T=17". Returns (zone, {letter: zone})
    with the first value as the oblast's zone and the letters that differ from it."""
    if "=" not in text:
        return int(text), {}
    pairs = [item.split("=") for item in text.split()]
    zone = int(pairs[0][1])
    return zone, {letter: int(value) for letter, value in pairs if int(value) != zone}


def read_subdivisions(path):
    rows = []
    with open(path, encoding="utf-8-sig", newline="") as f:
        for row in csv.DictReader(f):
            if row["DXCC Entity Code"] in ENTITIES and not row["Deleted"]:
                rows.append(row)
    return rows


def block_prefixes(digit, letter):
    """The prefixes of one district digit and suffix letter over all Russian blocks."""
    any_r_block = "R{" + DIGITS + "I}" if digit + letter in RI_TAKEN else "R@"
    return [f"R{digit}{letter}", f"{any_r_block}{digit}{letter}", f"U{digit}{letter}",
            "U{" + NOT_UA_TO_UI + "}" + f"{digit}{letter}"]


def prefix_lines(allocation, cq_by_letter, itu_by_letter):
    """The oblast's prefix lines, one per district digit and suffix letter."""
    lines = []
    for group in allocation:
        for letter in group[1:]:
            override = ""
            if letter in cq_by_letter:
                override += f"({cq_by_letter[letter]})"
            if letter in itu_by_letter:
                override += f"[{itu_by_letter[letter]}]"
            tokens = [prefix + override for prefix in block_prefixes(group[0], letter)]
            lines.append("    " + ",".join(tokens) + ",")
    lines[-1] = lines[-1][:-1] + ";"
    return lines


def format_number(value):
    return f"{value:.2f}"


def district_records(rows):
    by_code = {row["Code"]: row for row in rows}
    missing = sorted(set(by_code) - set(ALLOCATION)) + sorted(set(ALLOCATION) - set(by_code))
    if missing or len(by_code) != len(rows):
        sys.exit(f"subdivision table and allocation differ: {missing or 'duplicate codes'}")
    taken = {}
    for code, groups in ALLOCATION.items():
        for group in groups:
            for letter in group[1:]:
                pair = group[0] + letter
                if pair in taken:
                    sys.exit(f"{pair} given to both {taken[pair]} and {code}")
                taken[pair] = code
    return [(code, by_code[code]) for code in ALLOCATION]


def country_line(code, row):
    main_pref, continent, p150c = ENTITIES[row["DXCC Entity Code"]]
    cq, _ = parse_zone(row["CQ Zone"])
    itu, _ = parse_zone(row["ITU Zone"])
    lat, lon, utc = CENTRES[code]
    fields = [ascii_name(row["Primary Administrative Subdivision"]), str(cq), str(itu), continent,
              format_number(lat), format_number(lon), f"{utc:.1f}", main_pref, "0",
              row["DXCC Entity Code"], code, p150c]
    return ":".join(fields)


DISTRICT_HEADER = """\
# Russian oblasts: one country per oblast, matched by district digit and first suffix letter.
# Written by scripts/gen-russian-districts.py; change that script, not this file.
# Fields: Name:CQ:ITU:Continent:Lat:Lon:UTC:MainPref:FlagNumer:ADIFCode:State:P150C
# Latitude north and longitude east positive (administrative centre); UTC offset east positive.
"""


def write_district(path, records):
    lines = [DISTRICT_HEADER.rstrip("\n")]
    for code, row in records:
        _, cq_by_letter = parse_zone(row["CQ Zone"])
        _, itu_by_letter = parse_zone(row["ITU Zone"])
        lines.append(country_line(code, row))
        lines.extend(prefix_lines(ALLOCATION[code], cq_by_letter, itu_by_letter))
    path.write_text("\n".join(lines) + "\n", encoding="ascii")


def write_oblasts(path, records):
    lines = [f"{code}={row['Oblast #']}" for code, row in sorted(records)]
    path.write_text("\n".join(lines) + "\n", encoding="ascii")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--subdivisions", type=pathlib.Path, default=DEFAULT_CSV)
    parser.add_argument("--out-dir", type=pathlib.Path, default=ROOT / "data")
    args = parser.parse_args()
    records = district_records(read_subdivisions(args.subdivisions))
    write_district(args.out_dir / "CountryData" / "country_district.dat", records)
    write_oblasts(args.out_dir / "oblast.dat", records)


if __name__ == "__main__":
    main()
