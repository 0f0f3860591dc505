#!/usr/bin/env python3
"""`vormik almanac` as CSV and JSON, read back by Python's csv and json modules:
their shape, and the same figures as the text page; and `vormik plan
--almanac precise` placing its bodies where `vormik almanac --at` does.

Usage: almanac_output_check.py VORMIK
"""
import csv
import io
import json
import math
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from check_failures import check, failures  # noqa: E402

BODY_COUNT = 64


def run(vormik, args):
    done = subprocess.run([vormik] + args, capture_output=True, timeout=60)
    check(done.returncode == 0, f"{args}: exit status {done.returncode}: {done.stderr!r}")
    return done.stdout.decode()


def angle_from_text(text):
    """ "123 45.6" or "S 12 34.5" → degrees."""
    parts = text.split()
    sign = -1 if parts[0] == "S" else 1
    if parts[0] in ("N", "S"):
        parts = parts[1:]
    return sign * (int(parts[0]) + float(parts[1]) / 60)


def close_to_tenth(degrees, text, what):
    """The text's 0.1′ is the number rounded; an hour angle that rounds to
    360° 00.0′ shows as 0 00.0, as every hour angle is below 360°."""
    shown = angle_from_text(text)
    diff = abs(degrees - shown) * 60
    diff = min(diff, abs(diff - 21600))
    check(diff <= 0.05 + 1e-6 and -90 <= shown < 360, f"{what}: {degrees} against {text!r}")


PLACE_COLUMNS = ["gha", "dec", "sha", "sd", "hp"]


def check_csv_place(row, figures, columns, what):
    """Each column the figure of its name, empty where there is none."""
    for c in columns:
        if c in figures and figures[c] is not None:
            check(row[c] != "" and float(row[c]) == figures[c], f"{what} {c}: {row[c]!r} against {figures[c]}")
        else:
            check(row[c] == "", f"{what} {c}: {row[c]!r} where there is none")


# An instant of the text pages' figures, and one where GHA Aries is 359° 59.98′.
INSTANTS = ("2026-12-20T18:34:12Z", "2026-12-21T17:58:42.9Z")


def check_instant(vormik, almanac, instant):
    args = ["almanac", "--at", instant, "--almanac", almanac]
    j = json.loads(run(vormik, args + ["--format", "json"]))
    check(list(j) == ["instant", "almanac", "dut1", "aries_gha", "bodies"], f"{almanac}: members {list(j)}")
    check(j["instant"] == instant and j["almanac"] == almanac, f"{almanac}: {j['instant']}")
    check(len(j["bodies"]) == BODY_COUNT, f"{almanac}: {len(j['bodies'])} bodies")
    names = [b["name"] for b in j["bodies"]]
    check(names[:6] == ["Sun", "Moon", "Venus", "Jupiter", "Saturn", "Mars"] and names[6] == "Polaris",
          f"{almanac}: names {names[:7]}")
    for i, b in enumerate(j["bodies"]):
        keys = {"name", "gha", "dec"} | ({"sd", "hp"} if i < 2 else {"hp"} if i < 6 else {"sha"})
        check(set(b) == keys, f"{almanac} {b['name']}: members {sorted(b)}")
        check(0 <= b["gha"] < 360 and -90 <= b["dec"] <= 90, f"{almanac} {b['name']}: {b}")
        if "sha" in b:
            check(abs((b["sha"] + j["aries_gha"] - b["gha"] + 180) % 360 - 180) < 1e-5, f"{b['name']}: SHA")
    sun, moon = j["bodies"][0], j["bodies"][1]
    check(15.7 < (sun["sd"] or 0) < 16.4 and 14.6 < (moon["sd"] or 0) < 16.8 and 53.9 < (moon["hp"] or 0) < 61.5,
          f"{almanac}: SD and HP {sun} {moon}")
    if almanac == "precise" and not failures:
        # Both from the distance: the Sun's HP 8.794″ and SD 959.63″ at 1 AU, the
        # Moon's SD 0.2725 of its HP (the ratio of the radii).
        check(abs(sun["hp"] - 8.794 / 60 * sun["sd"] / (959.63 / 60)) < 0.001, f"Sun HP {sun['hp']} for SD {sun['sd']}")
        check(abs(moon["sd"] / moon["hp"] - 0.2725) < 0.001, f"Moon SD/HP {moon['sd'] / moon['hp']}")
    # CSV and text: the same figures, every column; the JSON's SD and HP hold
    # what their names say (the ranges above), so a swap anywhere shows.
    rows = list(csv.DictReader(io.StringIO(run(vormik, args + ["--format", "csv"]), newline="")))
    check(list(rows[0]) == ["instant", "body"] + PLACE_COLUMNS, f"{almanac}: CSV header {list(rows[0])}")
    check(len(rows) == BODY_COUNT + 1 and rows[0]["body"] == "Aries", f"{almanac}: CSV rows {len(rows)}")
    check_csv_place(rows[0], {"gha": j["aries_gha"]}, PLACE_COLUMNS, f"{almanac} CSV Aries")
    for row, b in zip(rows[1:], j["bodies"]):
        check(row["instant"] == instant and row["body"] == b["name"], f"{almanac}: CSV {row} against {b}")
        check_csv_place(row, b, PLACE_COLUMNS, f"{almanac} CSV {b['name']}")
    text = run(vormik, args).split("\n")
    close_to_tenth(j["aries_gha"], text[1][len("GHA Aries "):], "text Aries")
    check(text[3].split() == ["Body", "GHA", "Dec", "SHA", "SD", "HP"], f"text header {text[3]!r}")
    for line, b in zip(text[4:], j["bodies"]):
        close_to_tenth(b["gha"], line[16:24], f"text {b['name']} GHA")
        close_to_tenth(b["dec"], line[26:35], f"text {b['name']} Dec")
        # After the Dec: the SHA of a star, the SD and HP of the Sun and the Moon, the HP of a planet.
        rest = line[35:].split()
        if "sha" in b:
            close_to_tenth(b["sha"], " ".join(rest), f"text {b['name']} SHA")
        else:
            shown = dict(zip(["sd", "hp"] if "sd" in b else ["hp"], map(float, rest)))
            for name, value in shown.items():
                check(b[name] is not None and abs(b[name] - value) <= 0.05 + 1e-6,
                      f"text {b['name']} {name}: {value} against {b[name]}")
            check(len(shown) == len(rest), f"text {b['name']}: {rest}")


def check_day(vormik, almanac):
    args = ["almanac", "--date", "2026-12-20", "--almanac", almanac]
    j = json.loads(run(vormik, args + ["--format", "json"]))
    check(list(j) == ["date", "almanac", "dut1", "hours", "day", "events"], f"day members {list(j)}")
    check(len(j["hours"]) == 24 and all(len(h["bodies"]) == BODY_COUNT for h in j["hours"]), "day: 24 hours")
    check(len(j["events"]) == 31 and j["events"][0]["latitude"] == 72 and j["events"][-1]["latitude"] == -60,
          "day: 31 latitudes")
    states = {"occurs", "above_all_day", "below_all_day", "twilight_all_night", "not_this_day"}
    for e in j["events"]:
        for name, event in e.items():
            if name == "latitude":
                continue
            check(event["state"] in states and (event["ut"] is not None) == (event["state"] == "occurs"),
                  f"day: {e['latitude']} {name} {event}")
    # The Moon's v and d are its hourly changes (from figures rounded to 1e-6°
    # each, so good to 1.2e-4′ here).
    hours = j["hours"]
    for h in range(23):
        moon, later = hours[h]["bodies"][1], hours[h + 1]["bodies"][1]
        v = ((later["gha"] - moon["gha"]) % 360 - (14 + 19 / 60)) * 60
        check(abs(moon["v"] - v) < 2e-4 and abs(moon["d"] - (later["dec"] - moon["dec"]) * 60) < 2e-4,
              f"day: Moon v, d at {h}h")
    rows = list(csv.DictReader(io.StringIO(run(vormik, args + ["--format", "csv"]), newline="")))
    check(len(rows) == 24 * (BODY_COUNT + 1), f"day: {len(rows)} CSV records")
    day_columns = PLACE_COLUMNS + ["v", "d"]
    check(list(rows[0]) == ["date", "hour", "body"] + day_columns, f"{list(rows[0])}")
    by_key = {(int(r["hour"]), r["body"]): r for r in rows}
    # The v and d of the day: the planets' and the Sun's d; the Moon's are the hour's.
    day = j["day"]
    changes = {p["name"]: {"v": p["v"], "d": p["d"]} for p in day["planets"]}
    changes["Sun"] = {"d": day["sun_d"]}
    for h, hour in enumerate(hours):
        check_csv_place(by_key[(h, "Aries")], {"gha": hour["aries_gha"]}, day_columns, f"day: CSV Aries at {h}h")
        for b in hour["bodies"]:
            figures = dict(b, **changes.get(b["name"], {}))
            check_csv_place(by_key[(h, b["name"])], figures, day_columns, f"day: CSV {b['name']} at {h}h")
    sun, moon = hours[12]["bodies"][0], hours[12]["bodies"][1]
    check(15.7 < (sun["sd"] or 0) < 16.4 and 14.6 < (moon["sd"] or 0) < 16.8 and 53.9 < (moon["hp"] or 0) < 61.5
          and (sun["hp"] or 0) < 0.2,
          f"day: SD and HP {sun} {moon}")
    check(abs(day["sun_sd"] - sun["sd"]) < 0.01 and abs(day["moon_sd"] - moon["sd"]) < 0.01, f"day: SD {day}")
    # The text's hourly rows: Aries, Venus, Mars, Jupiter, then Saturn, the Sun and the Moon.
    text = run(vormik, args).split("\n")
    row = re.compile(r"^(\d\d)  ")
    blocks = [[line for line in text if row.match(line)][i * 24:(i + 1) * 24] for i in range(2)]
    order = {"Venus": 2, "Mars": 5, "Jupiter": 3, "Saturn": 4, "Sun": 0, "Moon": 1}
    for h in range(24):
        first, second = blocks[0][h], blocks[1][h]
        close_to_tenth(hours[h]["aries_gha"], first[4:12], f"text Aries {h}h")
        for k, name in enumerate(["Venus", "Mars", "Jupiter"]):
            b = hours[h]["bodies"][order[name]]
            close_to_tenth(b["gha"], first[14 + 20 * k:22 + 20 * k], f"text {name} {h}h")
            close_to_tenth(b["dec"], first[23 + 20 * k:32 + 20 * k], f"text {name} Dec {h}h")
        for k, name in enumerate(["Saturn", "Sun"]):
            b = hours[h]["bodies"][order[name]]
            close_to_tenth(b["gha"], second[4 + 20 * k:12 + 20 * k], f"text {name} {h}h")
            close_to_tenth(b["dec"], second[13 + 20 * k:22 + 20 * k], f"text {name} Dec {h}h")
        moon = hours[h]["bodies"][1]
        close_to_tenth(moon["gha"], second[44:52], f"text Moon {h}h")
        close_to_tenth(moon["dec"], second[58:67], f"text Moon Dec {h}h")
        v, d, hp = (float(x) for x in (second[52:57], second[67:72], second[72:77]))
        for name, shown in (("v", v), ("d", d), ("hp", hp)):
            check(abs(abs(moon[name]) - shown) <= 0.05 + 1e-6, f"text Moon {name} {h}h: {shown} against {moon[name]}")
    # Below the hours: each planet's v and d (d without its sign), the Sun's SD and d, the Moon's SD.
    feet = [line for line in text if line.lstrip().startswith("v ")]
    check(len(feet) == 2, f"day: the v and d lines {feet}")
    shown = re.findall(r"(v|d|SD) +(-?\d+\.\d)", " ".join(feet))
    expected = []
    for name in ("Venus", "Mars", "Jupiter", "Saturn"):
        expected += [("v", changes[name]["v"]), ("d", abs(changes[name]["d"]))]
    expected += [("SD", day["sun_sd"]), ("d", abs(day["sun_d"])), ("SD", day["moon_sd"])]
    check([n for n, _ in shown] == [n for n, _ in expected], f"day: the v and d lines {shown}")
    for (name, text_value), (_, figure) in zip(shown, expected):
        check(abs(float(text_value) - figure) <= 0.05 + 1e-6, f"day: text {name} {text_value} against {figure}")


def check_plan(vormik):
    """plan --almanac precise: the bodies at the listing's GMT, as almanac --at has them."""
    base = ["plan", "--no-saved", "--lat", "38N40", "--lon", "9W20", "--date", "2026-03-15", "--min-hs", "-90",
            "--max-mag", "4", "--format", "json"]
    compact = json.loads(run(vormik, base))
    precise = json.loads(run(vormik, base + ["--almanac", "precise"]))
    check(precise["sight"] == compact["sight"], "plan: the sight time is the time base's")
    seconds = precise["sight"]["gmt_hours"] * 3600
    gmt = "%sT%02d:%02d:%06.3fZ" % (precise["sight"]["gmt_date"], seconds // 3600, seconds % 3600 // 60, seconds % 60)
    at = json.loads(run(vormik, ["almanac", "--at", gmt, "--format", "json"]))
    places = {b["name"]: b for b in at["bodies"]}
    # LHA Aries from the same almanac: GHA Aries plus the longitude east (9° 20′ W).
    lha = (at["aries_gha"] - (9 + 20 / 60)) % 360
    check(abs((precise["lha_aries"] - lha + 180) % 360 - 180) < 1e-4, f"plan precise LHA Aries {precise['lha_aries']} vs {lha}")
    check(len(precise["bodies"]) == BODY_COUNT, f"plan: {len(precise['bodies'])} bodies")
    for p, c in zip(precise["bodies"], compact["bodies"]):
        name = p["name"].removesuffix(" LL")
        ref = places[name]
        # The JSON's GMT is rounded to 1e-6 h, 0.05″ of GHA.
        check(abs((p["gha"] - ref["gha"] + 180) % 360 - 180) < 1e-4 and abs(p["declination"] - ref["dec"]) < 1e-5,
              f"plan precise {name}: {p['gha']} {p['declination']} against {ref}")
        # The two almanacs agree to the compact one's few minutes of arc.
        check(abs(p["hs"] - c["hs"]) < 0.12, f"plan {name}: Hs {p['hs']} against {c['hs']}")


# Figures of a printed Nautical Almanac, as its readers quote them; each is
# rounded to 0.1′, and UT1 − UTC (not given here) moves a GHA by up to 0.23′.
# The Sun on 3 December 1997: Gould Academy's celestial navigation course,
# lesson 5 ("Nautical Almanac", an example from the daily page and the
# increments table).
PRINTED = [
    (["--date", "1997-12-03"], "05 ", "SUN", 1, 257 + 34.0 / 60),
    (["--date", "1997-12-03"], "05 ", "SUN", 2, -(22 + 6.0 / 60)),
    (["--at", "1997-12-03T05:12:39Z"], "Sun ", None, 0, 260 + 43.8 / 60),
]


def check_printed(vormik):
    """The page and the instant against the printed almanac's figures."""
    for args, row, block, column, printed in PRINTED:
        lines = run(vormik, ["almanac", *args]).splitlines()
        if block:  # the block whose heading names the body, its columns after the hour
            start = next(i for i, line in enumerate(lines) if block in line.split())
            heading = lines[start].split()
            line = next(line for line in lines[start:] if line.startswith(row))
            figures = re.findall(r"[NS] +\d+ \d+\.\d|\d+ \d+\.\d", line[3:])
            text = figures[2 * (heading.index(block) - 1) + column - 1]
        else:
            text = re.findall(r"[NS] +\d+ \d+\.\d|\d+ \d+\.\d", next(l for l in lines if l.startswith(row)))[column]
        shown = angle_from_text(text)
        check(abs(shown - printed) * 60 <= 0.1 + 1e-9, f"almanac {args} {block or row}: {text!r}, printed {printed}")


def main():
    vormik = sys.argv[1]
    checks = [(check_instant, (almanac, instant)) for almanac in ("precise", "compact") for instant in INSTANTS]
    checks += [(check_day, (almanac,)) for almanac in ("precise", "compact")] + [(check_plan, ()), (check_printed, ())]
    for checked, args in checks:
        try:
            checked(vormik, *args)
        except (TypeError, KeyError, ValueError, IndexError) as e:  # a figure missing or of the wrong kind
            failures.append(f"{checked.__name__}{args}: {e!r}")
    for f in failures[:40]:
        print(f)
    print(f"{len(failures)} failures")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
