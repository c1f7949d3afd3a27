#!/usr/bin/env python3
"""Writes the demo league of made-up teams into demo/home/dat: eight team files
in the fixed-column team format, a schedule of 430-character day records and a
series file. Deterministic: the same files every run."""
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
DAT = os.path.join(HERE, "home", "dat")

TEAMS = [  # id, league, division, code, nickname
    ("HARBORS", "A", "E", "HARBOR CITY ", "Harbor City Harbors"),
    ("MINERS", "A", "E", "COAL RIDGE  ", "Coal Ridge Miners"),
    ("COMETS", "A", "W", "STARFIELD   ", "Starfield Comets"),
    ("PILOTS", "A", "W", "AIRVIEW     ", "Airview Pilots"),
    ("RIVERDOG", "N", "E", "BENDWATER   ", "Bendwater Riverdogs"),
    ("FOXES", "N", "E", "RED HOLLOW  ", "Red Hollow Foxes"),
    ("LUMBER", "N", "W", "TIMBER FALLS", "Timber Falls Lumberjacks"),
    ("GULLS", "N", "W", "SALT BAY    ", "Salt Bay Gulls"),
]
FIRST = ["Al", "Bo", "Cy", "Dex", "Eli", "Finn", "Gus", "Hal", "Ike", "Jed", "Kit", "Lou", "Mac", "Ned",
         "Otis", "Pete", "Rex", "Sid", "Ty", "Walt"]
LAST = ["Archer", "Barlow", "Crane", "Dunning", "Eckert", "Fogg", "Garvey", "Hollis", "Irwin", "Jessup",
        "Kettle", "Lomax", "Marsh", "Nolan", "Orr", "Pruitt", "Quill", "Rourke", "Slade", "Tolliver",
        "Upton", "Vance", "Whitby", "Yates"]
POSITIONS = "2345678"


def put(line, col, text):
    """Places text so that its first character is at 1-based column col."""
    line = line.ljust(col - 1 + len(text))
    return line[: col - 1] + text + line[col - 1 + len(text):]


def num(value, width):
    return str(value).rjust(width)


def name(rng):
    return (rng.choice(FIRST) + " " + rng.choice(LAST))[:17].ljust(18)


def batter(rng, pos, pitcher_slot=False):
    ab = rng.randint(5, 40) if pitcher_slot else rng.randint(350, 620)
    h = int(ab * rng.uniform(0.08 if pitcher_slot else 0.22, 0.14 if pitcher_slot else 0.33))
    d = int(h * rng.uniform(0.12, 0.25))
    t = int(h * rng.uniform(0.0, 0.04))
    hr = 0 if pitcher_slot else int(h * rng.uniform(0.02, 0.2))
    bb = int(ab * rng.uniform(0.05, 0.13))
    so = int(ab * rng.uniform(0.1, 0.25))
    rbi = int((h + hr * 2) * rng.uniform(0.3, 0.6))
    sb = rng.randint(0, 35)
    cs = rng.randint(0, max(1, sb // 3))
    line = put("", 8, pos)
    line = put(line, 10, name(rng))
    for col, val in ((28, ab), (32, h), (36, d), (40, t), (44, hr), (48, bb), (52, so), (56, rbi), (65, sb), (68, cs)):
        line = put(line, col, num(val, 3))
    return line.ljust(80)


def pitcher(rng, starter):
    ip = rng.randint(150, 240) if starter else rng.randint(40, 90)
    h = int(ip * rng.uniform(0.8, 1.1))
    era = rng.randint(250, 520)
    line = put("", 10, name(rng))
    for col, val in ((28, ip), (32, h), (36, int(h * 0.18)), (40, int(h * 0.02)), (44, int(h * 0.1)),
                     (48, int(ip * rng.uniform(0.25, 0.45))), (52, int(ip * rng.uniform(0.5, 0.95)))):
        line = put(line, col, num(val, 3))
    line = put(line, 55, str(era).rjust(4, "0"))
    w, l = (rng.randint(6, 19), rng.randint(5, 14)) if starter else (rng.randint(0, 6), rng.randint(0, 6))
    line = put(line, 62, num(w, 3))
    line = put(line, 65, num(l, 3))
    line = put(line, 68, num(0 if starter else rng.randint(0, 30), 3))
    line = put(line, 77, num(rng.randint(25, 34) if starter else 0, 2))
    return line.ljust(80)


def team_file(rng, league, division, code, nickname):
    title = put("*" + league, 10, division + "2001 " + code)
    title = put(title, 29, nickname)
    lines = [title]
    positions = list(POSITIONS) + ["9"]
    rng.shuffle(positions)
    pitcher_spot = rng.randint(6, 8)
    order = positions[:pitcher_spot] + ["1"] + positions[pitcher_spot:8]
    for pos in order:
        lines.append(batter(rng, pos, pos == "1"))
    lines.append("*Pitchers".ljust(80, "-"))
    for i in range(5):
        lines.append(pitcher(rng, True))
    for i in range(5):
        lines.append(pitcher(rng, False))
    lines.append("*Bench".ljust(80, "-"))
    for pos in "2468":
        lines.append(batter(rng, pos))
    lines.append("###")
    return "\r\n".join(lines) + "\r\n"


def schedule(ids):
    """One day record per day: 2 blank columns, mm/dd/yy, 15 slots of 28."""
    records = []
    n = len(ids)
    rounds = []
    rotation = ids[:]
    for r in range(n - 1):  # round robin
        pairs = [(rotation[i], rotation[n - 1 - i]) for i in range(n // 2)]
        rounds.append(pairs if r % 2 == 0 else [(b, a) for a, b in pairs])
        rotation = [rotation[0]] + [rotation[-1]] + rotation[1:-1]
    day, month = 1, 4
    days_in = {4: 30, 5: 31, 6: 30}
    for series in range(9):
        for game in range(3):
            pairs = rounds[series % len(rounds)]
            rec = "  " + "%02d/%02d/01" % (month, day)
            for k in range(15):
                if k < len(pairs):
                    v, h = pairs[k] if series < 7 else (pairs[k][1], pairs[k][0])
                    rec += v.ljust(8) + h.ljust(8) + " " * 12
                else:
                    rec += " " * 28
            assert len(rec) == 430
            records.append(rec)
            day += 1
            if day > days_in[month]:
                day, month = 1, month + 1
        day += 1  # an off day between series
        if day > days_in[month]:
            day, month = 1, month + 1
    return "".join(records)


def main():
    os.makedirs(DAT, exist_ok=True)
    rng = random.Random(2001)
    for ident, league, division, code, nickname in TEAMS:
        with open(os.path.join(DAT, ident + ".dat"), "w", newline="") as f:
            f.write(team_file(rng, league, division, code, nickname))
    with open(os.path.join(DAT, "DEMO2001.sch"), "w", newline="") as f:
        f.write(schedule([t[0] for t in TEAMS]))
    with open(os.path.join(DAT, "PLAYOFF.ser"), "w", newline="") as f:
        f.write("HARBORS RIVERDOG 7\r\nCOMETS  FOXES    7\r\n")


if __name__ == "__main__":
    main()
