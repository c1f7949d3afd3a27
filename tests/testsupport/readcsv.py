#!/usr/bin/python3
"""Reads a CSV file as a spreadsheet or a script would: strict UTF-8 and
Python's csv module. Fails (exit 1, the reason on standard error) when the
bytes are not UTF-8, when two headers are the same, or when a row has more or
fewer cells than the header. Otherwise prints the rows, the header first, as
one JSON array of arrays of strings (ASCII, every other character escaped).

    readcsv.py FILE
"""
import csv
import io
import json
import sys


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: readcsv.py FILE")
    with open(sys.argv[1], "rb") as f:
        data = f.read()
    try:
        text = data.decode("utf-8", errors="strict")
    except UnicodeDecodeError as e:
        sys.exit(f"not UTF-8: {e}")
    rows = list(csv.reader(io.StringIO(text, newline=""), strict=True))
    if not rows:
        sys.exit("no header")
    header = rows[0]
    repeated = sorted({h for h in header if header.count(h) > 1})
    if repeated:
        sys.exit(f"headers named more than once: {repeated}")
    for n, row in enumerate(rows[1:], start=2):
        if len(row) != len(header):
            sys.exit(f"row {n} has {len(row)} cells, the header {len(header)}")
    sys.stdout.write(json.dumps(rows, ensure_ascii=True))


if __name__ == "__main__":
    main()
