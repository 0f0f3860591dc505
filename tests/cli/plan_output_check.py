#!/usr/bin/env python3
"""`vormik plan --format csv` and `--format json`, read back by Python's csv and
json modules, agree with the text output of the same inputs, for single
listings and for a batch.

Usage: plan_output_check.py VORMIK
"""
import csv
import io
import json
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from check_failures import check, failures, report  # noqa: E402

CASES = [
    ["--lat", "37N48", "--lon", "122W24", "--date", "1988-07-04"],
    ["--lat", "33S52", "--lon", "151E13", "--date", "1995-03-15", "--base", "s", "--time", "19:00:00",
     "--min-hs", "-90", "--max-mag", "4"],
    ["--lat", "60N", "--lon", "0", "--date", "1988-06-21"],
    ["--lat", "70N", "--lon", "20E", "--date", "1990-06-21", "--base", "mt"],
    ["--lat", "0N", "--lon", "0", "--date", "1988-03-21", "--base", "mt", "--zn", "300-60", "--min-hs", "-90"],
    ["--lat", "41N40.5", "--lon", "70W", "--date", "2049-12-21", "--base", "d", "--time", "23:59:59"],
    ["--lat", "-45", "--lon", "-60", "--date", "1999-12-31", "--base", "g", "--time", "00:00"],
    ["--lat", "38N40.0", "--lon", "9W20", "--date", "2026-03-15", "--best", "3"],
    ["--lat", "38N40.0", "--lon", "9W20", "--date", "2026-03-15", "--best", "4", "--best-hs", "60-70"],
]
BODY_LINE = re.compile(r"^ {5}([ ◆])  (.{16})( -|  )([ \d]{3})° (\d\d\.\d)'\s+(\d+\.\d)°\s+(-?\d+\.\d)$")
BEST_LINE = re.compile(r"^Best (\d): (.*)$")
CLOCK = re.compile(r"(ZT|GMT)\s+(\d\d) (\d\d) (\d\d)")
EVENT = re.compile(r"(Sunset|Sunrise|Civil|Nautical)\s+(\d\d) (\d\d)")


def run(vormik, args, stdin=None):
    done = subprocess.run([vormik, "plan", "--no-saved"] + args, input=stdin, capture_output=True, timeout=60)
    check(done.returncode == 0, f"{args}: exit status {done.returncode}: {done.stderr!r}")
    return done.stdout


def parse_text(text):
    """The body lines, the clock times, the events and LHA of a text listing."""
    bodies, clocks, events, lha, indefinable = [], {}, {}, None, 0
    for line in text.split("\n"):
        match = BODY_LINE.match(line)
        if match:
            mark, name, sign, degrees, minutes, zn, magnitude = match.groups()
            bodies.append({"best": mark == "◆", "name": name.strip(), "hs_text": ("-" if sign == " -" else "") +
                           f"{degrees.strip()}° {minutes}'", "zn_text": f"{zn}°", "magnitude_text": magnitude,
                           "hs_minutes": (-1 if sign == " -" else 1) * (int(degrees) * 60 + float(minutes)),
                           "zn": float(zn), "magnitude": float(magnitude)})
            continue
        for label, h, m, s in CLOCK.findall(line):
            clocks[label] = f"{h}:{m}:{s}"
        for label, h, m in EVENT.findall(line):
            events[label.lower()] = int(h) * 60 + int(m)
        indefinable += line.count("INDEFINABLE")
        found = re.search(r"LHAτ\s+(\d+\.\d)°", line)
        if found:
            lha = float(found.group(1))
    return bodies, clocks, events, lha, indefinable


def check_record(what, body, record):
    for key in ("name", "hs_text", "zn_text", "magnitude_text"):
        check(record[key] == body[key], f"{what}: {key} {record[key]!r} against the text's {body[key]!r}")
    check(abs(float(record["hs"]) * 60 - body["hs_minutes"]) <= 0.05 + 1e-3,
          f"{what}: hs {record['hs']} against {body['hs_text']}")
    check(abs(float(record["zn"]) - body["zn"]) <= 0.05 + 1e-4, f"{what}: zn {record['zn']} against {body['zn']}")
    check(abs(float(record["magnitude"]) - body["magnitude"]) <= 0.05 + 1e-4, f"{what}: magnitude")


def read_csv(what, data):
    """The records of listed bodies; a listing without one has a single record saying why."""
    check(b"\n" not in data.replace(b"\r\n", b""), f"{what}: a CSV record not ended by CR LF")
    records = list(csv.DictReader(io.StringIO(data.decode("utf-8"), newline="")))
    for row in {r.get("row") for r in records}:
        of_row = [r for r in records if r.get("row") == row]
        statuses = {r["status"] for r in of_row}
        check(statuses == {"listed"} or (len(of_row) == 1 and statuses <= {"none_listed", "indefinable"}
                                         and of_row[0]["body"] == ""), f"{what}: row {row} statuses {statuses}")
    return [r for r in records if r["status"] == "listed"]


def best_line(text):
    found = [BEST_LINE.match(line) for line in text.split("\n") if BEST_LINE.match(line)]
    return found[0].group(2) if found else None


def check_csv(what, text, records):
    bodies, clocks, _, _, _ = parse_text(text)
    check(len(records) == len(bodies), f"{what}: {len(records)} CSV records for {len(bodies)} body lines")
    for body, record in zip(bodies, records):
        check_record(f"{what} CSV {body['name']}", body, dict(record, name=record["body"]))
        if best_line(text) is not None:
            check(record["best"] == ("1" if body["best"] else "0"), f"{what}: CSV best of {body['name']}")
        else:
            check("best" not in record, f"{what}: a best column without --best")
        if "ZT" in clocks:
            check(record["zone_time"] == clocks["ZT"] and record["gmt"] == clocks["GMT"],
                  f"{what}: CSV times {record['zone_time']} {record['gmt']} against {clocks}")


def check_json(what, text, listing):
    bodies, clocks, events, lha, indefinable = parse_text(text)
    check(len(listing["bodies"]) == len(bodies), f"{what}: {len(listing['bodies'])} JSON bodies")
    for body, record in zip(bodies, listing["bodies"]):
        check_record(f"{what} JSON {body['name']}", body, dict(record, magnitude_text=f"{record['magnitude']:.1f}"))
    check(lha is not None and abs(listing["lha_aries"] - lha) <= 0.05 + 1e-6, f"{what}: lha_aries")
    line = best_line(text)
    check((line is None) == ("best" not in listing), f"{what}: a best line and a best object go together")
    if line is not None:
        best = listing["best"]
        marked = [b["name"] for b in bodies if b["best"]]
        check(sorted(best["bodies"]) == sorted(marked), f"{what}: JSON best {best['bodies']}, marked {marked}")
        if best["bodies"]:
            check(line.endswith(f"(smallest gap {round(best['smallest_gap'])}°)"), f"{what}: best line {line!r}")
            check(line.startswith(", ".join(best["bodies"]).split(",")[0]), f"{what}: best line order {line!r}")
        else:
            check(best["smallest_gap"] is None and f"{best['candidates']} bod" in line, f"{what}: {line!r}")
    sight = listing["sight"]
    if "ZT" in clocks:
        check(sight["zone_time"] == clocks["ZT"] and sight["gmt"] == clocks["GMT"], f"{what}: sight time")
    if listing["twilight"] is None:
        check(not events and not indefinable, f"{what}: twilight null with twilight lines")
        return
    check(sight is None or "ZT" in clocks, f"{what}: a sight time without a ZT line")
    for name, event in listing["twilight"].items():
        if event is None:
            check(name not in events, f"{what}: {name} null but shown")
            continue
        minutes = round(event["hours"] * 60)
        check(abs(minutes - events.get(name, -99)) <= 1, f"{what}: {name} {event['time']} against {events.get(name)}")
        check(re.fullmatch(r"\d\d:\d\d:\d\d", event["time"]) is not None, f"{what}: {name} time form")
    nulls = sum(event is None for event in listing["twilight"].values()) + (2 if sight is None else 0)
    check(nulls == indefinable, f"{what}: {nulls} nulls for {indefinable} INDEFINABLE")


def main():
    vormik = sys.argv[1]
    texts = []  # of the cases without --best, for the batch
    batch_cases = [args for args in CASES if "--best" not in args]
    for args in CASES:
        what = " ".join(args)
        text = run(vormik, args).decode("utf-8")
        if args in batch_cases:
            texts.append(text)
        records = read_csv(what, run(vormik, args + ["--format", "csv"]))
        check(records and "row" not in records[0] or not records, f"{what}: a row column")
        check_csv(what, text, records)
        check_json(what, text, json.loads(run(vormik, args + ["--format", "json"])))

    # The same cases as one batch: a row column, and one JSON line a row.
    columns = ["lat", "lon", "date", "base", "time", "min_hs", "zn", "max_mag"]
    with tempfile.NamedTemporaryFile("w", suffix=".csv", newline="") as batch:
        writer = csv.writer(batch)
        writer.writerow(columns)
        for args in batch_cases:
            values = dict(zip(args[::2], args[1::2]))
            writer.writerow([values.get("--" + c.replace("_", "-"), "") for c in columns])
        batch.flush()
        records = read_csv("batch", run(vormik, ["--batch", batch.name, "--format", "csv"]))
        rows = [int(r["row"]) for r in records]
        check(rows == sorted(rows) and set(rows) <= set(range(1, len(batch_cases) + 1)), f"batch rows {rows}")
        every = csv.DictReader(io.StringIO(run(vormik, ["--batch", batch.name, "--format", "csv"]).decode("utf-8"),
                                           newline=""))
        check(len({r["row"] for r in every}) == len(batch_cases), "batch: a row without a CSV record")
        for number, text in enumerate(texts, 1):
            check_csv(f"batch row {number}", text, [r for r in records if r["row"] == str(number)])
        lines = run(vormik, ["--batch", batch.name, "--format", "json"]).decode("utf-8").splitlines()
        check(len(lines) == len(batch_cases), f"{len(lines)} JSON lines for {len(batch_cases)} rows")
        for number, (line, text) in enumerate(zip(lines, texts), 1):
            listing = json.loads(line)
            check(listing["row"] == number, f"JSON line {number}: row {listing['row']}")
            check_json(f"batch row {number}", text, listing)

    return report(f"plan outputs: {len(CASES)} listings, {len(failures)} failures", shown=40)


if __name__ == "__main__":
    sys.exit(main())
