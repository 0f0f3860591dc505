#!/usr/bin/env python3
"""`vormik reduce` and `vormik identify` as text, CSV and JSON, read back by
Python's csv and json modules: the same sights in each, every value a number,
the text's figures the numbers rounded to 0.1′, and Ho the sum of Hs and its
corrections.

Usage: reduce_output_check.py VORMIK
"""
import csv
import io
import json
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from check_failures import check, failures, report  # noqa: E402

SIGHTS = """body,time,hs,limb,he,ic,temperature,pressure
Sun,2026-12-20T12:34:12Z,27 50.0,lower,3m,-1.0,,
Sun,2026-12-20T12:36:00Z,28 22.5,upper,3m,-1.0,,
Moon,2026-12-20T18:00:00+01:00,30-10.2,,9.5,,25,1020
Venus,2026-12-20T07:00:00Z,28.5,,2.5m,,,
Kochab,2026-12-20T18:30:00Z,34°12.3',,,,-5,1030
Sirius,2026-12-20T23:00:00Z,8 00,,,,,
"""
DR = ["--lat", "38N40", "--lon", "9W20", "--dr-time", "2026-12-20T12:00Z", "--course", "245", "--speed", "12"]


def run(vormik, args, stdin=None):
    done = subprocess.run([vormik, *args], input=stdin, capture_output=True, text=True, timeout=60)
    check(done.returncode == 0, f"{args}: exit status {done.returncode}: {done.stderr}")
    return done.stdout


def degrees_minutes(text):
    match = re.fullmatch(r"(-?)(\d+)° (\d\d\.\d)′", text.strip())
    if not match:
        return None
    value = int(match.group(2)) + float(match.group(3)) / 60
    return -value if match.group(1) else value


def check_hour_angle(text, degrees, what):
    """The text is the hour angle to 0.1′, below 360°."""
    shown = degrees_minutes(text)
    off = None if shown is None else abs((shown - degrees + 180) % 360 - 180) * 60
    check(shown is not None and 0 <= shown < 360 and off <= 0.051, f"{what} {text!r} against {degrees}")


def check_meridian(vormik):
    """Vega 0.03′ short of the meridian: its LHA of 359° 59.97′ reads 000° 00.0′."""
    sight = ["--body", "Vega", "--time", "2026-12-20T18:00:00Z", "--hs", "89", "--lat", "38N", "--lon", "-79.879433"]
    lha = reduced(vormik, sight).get("lha", 0)
    check(360 - lha < 0.05 / 60, f"meridian: the case's LHA {lha} is not within 0.05′ below 360°")
    text = run(vormik, ["reduce", *sight])
    line = next((line for line in text.splitlines() if line.startswith("  LHA")), "")
    check(line.endswith("000° 00.0′"), f"meridian: {line!r}")
    check_hour_angle(line[18:], lha, "meridian: text LHA")


def check_north(vormik):
    """Polaris 0.04° short of north (Zn 359.96°, past its upper transit):
    its Zn reads 0.0°, as an azimuth does, never 360.0°, in reduce and in
    identify."""
    sight = ["--body", "Polaris", "--time", "2026-03-15T04:00:00Z", "--hs", "39", *DR[:4]]
    zn = reduced(vormik, sight).get("zn", 0)
    check(360 - 0.05 < zn < 360, f"north: the case's Zn {zn} is not within 0.05° below 360°")
    text = run(vormik, ["reduce", *sight])
    line = next((line for line in text.splitlines() if line.startswith("  Zn")), "")
    check(line.split() == ["Zn", "0.0°"], f"north: reduce {line!r}")
    ask = ["identify", "--hs", "39", "--zn", f"{zn:.6f}", *sight[2:4], *DR[:4]]
    text = run(vormik, ask).splitlines()
    check(text[0].endswith("Zn 0.0°"), f"north: identify's sight {text[0]!r}")
    polaris = next((line for line in text if line.startswith("  Polaris")), "")
    check(polaris.split()[3:4] == ["0.0°"], f"north: identify {polaris!r}")


def check_date_line(vormik):
    """A DR on the 180th meridian, given from either side, is written in the
    one form GPX takes, -180."""
    for side in ("180E00", "180W00"):
        sight = ["--body", "Sirius", "--time", "2026-03-15T08:00:00Z", "--hs", "30", "--lat", "20S00", "--lon", side]
        out = json.loads(run(vormik, ["reduce", "--format", "json", *sight]))
        check(out["dr"]["lon"] == -180 and out["sights"][0]["dr"]["lon"] == -180, f"{side}: JSON DR {out['dr']}")
        row = next(csv.DictReader(io.StringIO(run(vormik, ["reduce", "--format", "csv", *sight]))))
        check(row["dr_lon"] == "-180", f"{side}: CSV DR {row['dr_lon']}")
        text = run(vormik, ["reduce", *sight])
        check("  DR              20° 00.0′ S  180° 00.0′ W\n" in text, f"{side}: text DR {text[:120]!r}")


def reduced(vormik, args):
    """The one sight's JSON record; {} when it was refused (the refusal is a failure)."""
    out = run(vormik, ["reduce", "--format", "json", *args])
    sights = json.loads(out)["sights"] if out else []
    return sights[0] if sights else {}


def check_references(vormik):
    """Figures from outside the program."""
    # Venus, 1977-03-18 00:02:17 UT, from 27.583333 S 144.895 E: a crescent at
    # a phase angle of 139.30°, semi-diameter 0.42′, its centre of light 0.312′
    # from its centre, toward the Sun, which stands straight above it (position
    # angle 000.9° in the horizontal system): P. Hirose and M. Guzey, NavList,
    # "Unexpected USNO height correction precepts", 2018 Dec 22 and 24. The
    # centre is 0.312′ below the light the sextant brings down.
    venus = reduced(vormik, ["--body", "Venus", "--time", "1977-03-18T00:02:17Z", "--hs", "18 01.0",
                             "--lat", "-27.583333", "--lon", "144.895"])
    phase = venus.get("corrections", {}).get("phase")
    check(phase is not None and abs(phase + 0.312) < 0.01, f"Venus's phase correction {phase}′, not -0.312′")
    # A foot is 0.3048 m: the height of eye in feet runs up to 100 m (328 ft).
    sight = ["--body", "Vega", "--time", "2026-12-20T18:30:00Z", "--hs", "60", *DR[:4]]
    for he, metres in (("300", 91.44), ("328ft", 99.9744), ("100m", 100)):
        s = reduced(vormik, sight + ["--he", he])
        check(abs(s.get("he_m", -1) - metres) < 1e-6, f"--he {he}: {s.get('he_m')} m, not {metres}")
    for he in ("329", "100.5m"):
        done = subprocess.run([vormik, "reduce", *sight, "--he", he], capture_output=True, text=True, timeout=60)
        check(done.returncode == 2 and "--he" in done.stderr, f"--he {he}: exit {done.returncode} {done.stderr!r}")
    # A time with its offset is UTC on the day the offset carries it to.
    for given, utc in (("2026-12-20T14:00:00-10:00", "2026-12-21T00:00:00Z"),
                       ("2026-12-31T14:00-10:00", "2027-01-01T00:00:00Z"),
                       ("2026-12-21T10:00:00+10:00", "2026-12-21T00:00:00Z"),
                       ("2026-03-01T00:00+00:01", "2026-02-28T23:59:00Z")):
        s = reduced(vormik, ["--body", "Vega", "--time", given, "--hs", "60", *DR[:4]])
        check(s.get("time") == utc, f"--time {given}: {s.get('time')}, not {utc}")


def check_identify_windows(vormik):
    """identify's windows: 5° of Hs unless told, the azimuth's through north."""
    ask = ["identify", "--time", "2026-12-20T18:30:00Z", *DR[:4], "--format", "json"]
    every = json.loads(run(vormik, ask + ["--hs", "38", "--hs-within", "90"]))["sights"][0]["candidates"]
    polaris = next(c for c in every if c["body"] == "Polaris")

    def named(args):
        return [c["body"] for c in json.loads(run(vormik, ask + args))["sights"][0]["candidates"]]

    check(abs(polaris["zn"]) < 2, f"identify: Polaris at Zn {polaris['zn']}, not near north")
    for hs_off, listed in ((4.5, True), (5.5, False)):
        found = "Polaris" in named(["--hs", f"{polaris['hs'] - hs_off:.6f}"])
        check(found == listed, f"identify: Polaris {hs_off}° off in Hs listed {found}, not {listed}")
    for zn_off, listed in ((8, True), (-8, True), (12, False)):
        zn = (polaris["zn"] - zn_off) % 360
        found = "Polaris" in named(["--hs", f"{polaris['hs']:.6f}", "--zn", f"{zn:.6f}"])
        check(found == listed, f"identify: Polaris at Zn {polaris['zn']} for a measured {zn:.1f}° listed {found}")


def check_large_intercept(vormik):
    """A sight 161 miles from the DR, more than a DR error explains, is
    warned of; --max-intercept sets the limit."""
    one = ["reduce", "--body", "Sun", "--time", "2026-12-20T12:34:12Z", "--he", "3m", "--ic", "-1.0", *DR,
           "--format", "json"]
    base = json.loads(run(vormik, one + ["--hs", "27 50.0"]))["sights"][0]  # 3.4 miles from the DR
    far = base["hs"] + 161 / 60
    wrong = json.loads(run(vormik, one + ["--hs", f"{far:.6f}"]))["sights"][0]
    # (161′ more Hs, less the refraction's change over 2.7°: 161.2 miles more)
    check(abs(wrong["intercept_nm"] - base["intercept_nm"] - 161) < 0.5 and "large_intercept" in wrong["warnings"]
          and "large_intercept" not in base["warnings"],
          f"161 miles: {wrong['intercept_nm']} {wrong['warnings']}")
    allowed = json.loads(run(vormik, one + ["--hs", f"{far:.6f}", "--max-intercept", "300"]))["sights"][0]
    check("large_intercept" not in allowed["warnings"], f"--max-intercept 300: {allowed['warnings']}")


def main():
    vormik = sys.argv[1]
    base = ["reduce", "--sights", "-", *DR]
    sights = json.loads(run(vormik, base + ["--format", "json"], SIGHTS))["sights"]
    rows = list(csv.DictReader(io.StringIO(run(vormik, base + ["--format", "csv"], SIGHTS))))
    text = run(vormik, base, SIGHTS)
    check(len(sights) == 6 and len(rows) == 6, f"{len(sights)} JSON sights and {len(rows)} CSV rows, not 6")
    blocks = text.split("\n\n")
    check(len(blocks) == len(sights), f"{len(blocks)} text blocks for {len(sights)} sights")
    for sight, row, block in zip(sights, rows, blocks):
        name = f"row {sight['row']} {sight['body']}"
        c = sight["corrections"]
        for key in ("hs", "ho", "gha", "dec", "lha", "hc", "zn", "intercept_nm", "planned_hs", "hs_minus_planned"):
            check(isinstance(sight[key], (int, float)), f"{name}: {key} is not a number")
            check(abs(float(row[key]) - sight[key]) < 1e-9, f"{name}: CSV {key} {row[key]} against JSON {sight[key]}")
        for key in ("ic", "dip", "refraction", "semi_diameter", "parallax", "phase"):
            check(abs(float(row[key]) - c[key]) < 1e-9, f"{name}: CSV {key} against JSON")
        # Ho is Hs with its corrections (each rounded to 6 decimals).
        total = sight["hs"] * 60 + sum(c.values())
        check(abs(total - sight["ho"] * 60) < 1e-4, f"{name}: Hs + corrections {total / 60} is not Ho {sight['ho']}")
        check(abs(sight["intercept_nm"] - (sight["ho"] - sight["hc"]) * 60) < 1e-3, f"{name}: intercept is not Ho - Hc")
        lines = {line[2:18].strip(): line[18:].strip() for line in block.splitlines()[1:] if line.startswith("  ")}
        for label, key in (("Hs", "hs"), ("Ho", "ho"), ("Hc", "hc"), ("Planned Hs", "planned_hs")):
            shown = degrees_minutes(lines.get(label, ""))
            check(shown is not None and abs(shown - sight[key]) <= 0.051 / 60, f"{name}: text {label} {lines.get(label)}")
        for label, key in (("GHA", "gha"), ("LHA", "lha")):
            check_hour_angle(lines.get(label, ""), sight[key], f"{name}: text {label}")
        zn = lines.get("Zn", "")
        check(zn == f"{sight['zn']:.1f}°", f"{name}: text Zn {zn} against {sight['zn']}")
        intercept = lines.get("Intercept", "")
        expected = f"{abs(sight['intercept_nm']):.1f} nm  {'toward' if sight['intercept_nm'] >= 0 else 'away'}"
        check(intercept == expected, f"{name}: text intercept {intercept!r}, not {expected!r}")
        check(("Semi-diameter" in lines) == (sight["body"] in ("Sun", "Moon")), f"{name}: semi-diameter line")
        check(("Phase" in lines) == (sight["body"] in ("Venus", "Mars")), f"{name}: phase line")
        check((sight["limb"] is None) == (sight["body"] not in ("Sun", "Moon")), f"{name}: limb {sight['limb']}")
        low = "low_altitude" in sight["warnings"]
        check(low == (sight["ha"] < 10), f"{name}: the low-altitude warning with Ha {sight['ha']}")
        check(low == ("warning: Ha below 10°" in block), f"{name}: the text's warning")
        large = "large_intercept" in sight["warnings"]
        check(large == (abs(sight["intercept_nm"]) > 60), f"{name}: the large-intercept warning, {sight['intercept_nm']}")
        check(large == ("warning: the intercept is beyond --max-intercept" in block), f"{name}: the text's warning")
        check(sight["warnings"] == [w for w in row["warnings"].split(";") if w], f"{name}: CSV warnings {row['warnings']}")
    check(any("low_altitude" in s["warnings"] for s in sights), "no sight below 10° was warned of")
    check_large_intercept(vormik)

    ask = ["identify", "--hs", "34", "12.3", "--zn", "330", "--time", "2026-12-20T18:30:00Z", *DR[:4],
           "--zn-within", "60", "--hs-within", "10"]
    found = json.loads(run(vormik, ask + ["--format", "json"]))["sights"]
    listed = list(csv.DictReader(io.StringIO(run(vormik, ask + ["--format", "csv"]))))
    check(len(found) == 1, "identify: not one sight")
    candidates = found[0]["candidates"] if found else []
    check(len(candidates) == len(listed) > 1, f"identify: {len(candidates)} JSON and {len(listed)} CSV candidates")
    separations = [c["separation"] for c in candidates]
    check(separations == sorted(separations), "identify: not nearest first")
    for c, row in zip(candidates, listed):
        check(c["body"] == row["body"] and abs(c["hs"] - float(row["predicted_hs"])) < 1e-9, "identify: CSV against JSON")
        check(abs(c["hs"] - 34.205) <= 10 and abs((c["zn"] - 330 + 180) % 360 - 180) <= 60, f"identify: {c} outside")

    check_references(vormik)
    check_meridian(vormik)
    check_north(vormik)
    check_date_line(vormik)
    check_identify_windows(vormik)
    return report(f"reduce outputs: {len(sights)} sights, {len(failures)} failures")


if __name__ == "__main__":
    sys.exit(main())
