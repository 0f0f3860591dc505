#!/usr/bin/env python3
"""`vormik fix` as a script runs it: the fix of sights taken from a known
position (38° 34.8′ N 9° 27.0′ W at 19:34 UTC, the ship running 250° at 6
knots; the sextant altitudes built from the precise almanac through the
inverse of every correction and rounded to 0.1′), its CSV, JSON and GPX read
back by Python's parsers, the plotting sheet checked as SVG, the warnings,
and a table of bad inputs with their exit statuses.

Usage: fix_output_check.py VORMIK [README EXAMPLE_SVG]
With the README, its worked example's plotting sheet must be EXAMPLE_SVG.
"""
import csv
import io
import json
import math
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from check_failures import check, failures  # noqa: E402

TRUTH = (38.58, -9.45)
SIGHTS = """body,time,hs
Polaris,2026-03-15T19:18:30Z,39 04.7
Pollux,2026-03-15T19:23:10Z,68 55.6
Aldebaran,2026-03-15T19:28:40Z,57 54.6
Dubhe,2026-03-15T19:33:20Z,43 01.9
Procyon,2026-03-15T19:34:00Z,52 58.7
"""
# Sights taken on the 180th meridian at 20° S (the Hs that vormik plan lists there).
DATE_LINE_SIGHTS = """body,time,hs
Jupiter,2026-03-15T08:00:00Z,46 39.8
Canopus,2026-03-15T08:00:00Z,54 51.2
Rigel,2026-03-15T08:00:00Z,55 07.7
Acrux,2026-03-15T08:00:00Z,25 00.5
"""
RUN = ["--he", "3m", "--lat", "38N40", "--lon", "9W20", "--dr-time", "2026-03-15T19:00:00Z",
       "--course", "250", "--speed", "6", "--at", "2026-03-15T19:34:00Z"]
GPX = "{http://www.topografix.com/GPX/1/1}"
SVG = "{http://www.w3.org/2000/svg}"


def fix(vormik, args, sights=SIGHTS, cwd=None):
    return subprocess.run([vormik, "fix", "--sights", "-"] + args, input=sights.encode(), capture_output=True,
                          timeout=60, cwd=cwd)


def east_of(a, b):
    """Degrees of longitude from b east to a, the short way round (-180 to 180)."""
    return (a[1] - b[1] + 180) % 360 - 180


def miles(a, b):
    """Plane sailing from b to a: the distance, miles."""
    dlat = (a[0] - b[0]) * 60
    departure = east_of(a, b) * 60 * math.cos(math.radians((a[0] + b[0]) / 2))
    return math.hypot(dlat, departure)


def bearing(a, b):
    """Plane sailing from b to a: the course, degrees true."""
    departure = east_of(a, b) * math.cos(math.radians((a[0] + b[0]) / 2))
    return math.degrees(math.atan2(departure, a[0] - b[0])) % 360


def check_json(vormik):
    done = fix(vormik, RUN + ["--format", "json"])
    check(done.returncode == 0, f"json: exit {done.returncode} {done.stderr!r}")
    j = json.loads(done.stdout)
    position = (j["fix"]["lat"], j["fix"]["lon"])
    check(miles(position, TRUTH) < 0.1, f"json: fix {position} is {miles(position, TRUTH):.3f} miles off")
    check(j["fix"]["time"] == "2026-03-15T19:34:00Z", f"json: time {j['fix']['time']}")
    check(len(j["sights"]) == 5 and all(s["used"] for s in j["sights"]), "json: five sights used")
    check([s["advanced"] for s in j["sights"]] == [True, True, True, True, False], "json: advanced flags")
    check(all(abs(s["residual_nm"]) < 0.2 for s in j["sights"]), "json: residuals")
    e = j["ellipse"]
    check(e is not None and 0 < e["semi_minor_nm"] <= e["semi_major_nm"] < 0.5 and 0 <= e["major_axis"] < 180,
          f"json: ellipse {e}")
    check_ellipse(j)
    check(j["warnings"] == [] and j["without_outlier"] is None, f"json: warnings {j['warnings']}")
    dr = (j["dr"]["lat"], j["dr"]["lon"])
    check(abs(miles(dr, position) - j["fix"]["from_dr_nm"]) < 0.05, "json: the distance from the DR")
    return position


# Twice the upper 5 % point of F with 2 and n - 2 degrees of freedom
# (NIST/SEMATECH e-Handbook of Statistical Methods, 1.3.6.7.3).
TWO_F = {1: 2 * 199.5, 2: 2 * 19.0, 3: 2 * 9.552}


def check_ellipse(j):
    """The ellipse from the sights' azimuths and residuals alone: the normal
    matrix of the lines, s^2 = sum r^2 / (n - 2), the semi-axes
    sqrt(2F s^2 lambda) for the eigenvalues lambda of its inverse."""
    e, sights = j["ellipse"], [s for s in j["sights"] if s["used"]]
    dof = len(sights) - 2
    z = [math.radians(s["zn"]) for s in sights]
    a = sum(math.cos(x) ** 2 for x in z)
    b = sum(math.cos(x) * math.sin(x) for x in z)
    c = sum(math.sin(x) ** 2 for x in z)
    g = a * c - b * b
    s2 = sum(s["residual_nm"] ** 2 for s in sights) / dof
    mean, radius = (a + c) / 2 / g, math.hypot((c - a) / 2, b) / g  # of N^-1 = [[C, -B], [-B, A]] / G
    major, minor = (math.sqrt(TWO_F[dof] * s2 * (mean + k * radius)) for k in (1, -1))
    check(abs(e["semi_major_nm"] - major) < 0.01 * major and abs(e["semi_minor_nm"] - minor) < 0.01 * minor,
          f"json: ellipse {e}, not {major:.4f} by {minor:.4f}")
    check(e["basis"] == "residuals" and e["degrees_of_freedom"] == dof and abs(e["factor"] - TWO_F[dof]) < 0.01
          and abs(e["sight_sd_nm"] - j["residual_sd_nm"]) < 1e-9 and abs(e["sight_sd_nm"] ** 2 - s2) < 1e-6
          and e["reliable"] == (dof > 1) and e["confidence"] == 0.95, f"json: ellipse {e}")


def check_text_and_csv(vormik, position):
    text = fix(vormik, RUN)
    check(text.returncode == 0, f"text: exit {text.returncode}")
    first = text.stdout.decode().splitlines()[0]
    check(first.startswith("Fix         38° 34.8′ N  009° 27.0′ W"), f"text: {first!r}")
    done = fix(vormik, RUN + ["--format", "csv"])
    check(b"\r\n" in done.stdout, "csv: CR LF record ends")
    rows = list(csv.DictReader(io.StringIO(done.stdout.decode(), newline="")))
    kinds = [r["record"] for r in rows]
    check(kinds == ["fix", "dr"] + ["sight"] * 5, f"csv: records {kinds}")
    check(abs(float(rows[0]["lat"]) - position[0]) < 1e-6 and abs(float(rows[0]["lon"]) - position[1]) < 1e-6,
          "csv: the fix as in the JSON")
    check(all(r["zn"] and r["intercept_nm"] and r["residual_nm"] for r in rows[2:]), "csv: the sights' figures")


def check_gpx(vormik, position):
    done = fix(vormik, RUN + ["--format", "gpx"])
    check(done.returncode == 0, f"gpx: exit {done.returncode}")
    root = ET.fromstring(done.stdout)
    check(root.tag == GPX + "gpx" and root.get("version") == "1.1" and root.get("creator", "").startswith("vormik"),
          f"gpx: root {root.tag} {root.attrib}")
    points = root.findall(GPX + "wpt")
    check([p.find(GPX + "name").text for p in points] == ["Fix", "DR"], "gpx: waypoints Fix and DR")
    # The schema's order of a waypoint's elements, and its ranges.
    order = ["ele", "time", "magvar", "geoidheight", "name", "cmt", "desc", "src", "link", "sym", "type"]
    for p in points:
        tags = [c.tag.removeprefix(GPX) for c in p]
        check(tags == sorted(tags, key=order.index), f"gpx: element order {tags}")
        check(-90 <= float(p.get("lat")) <= 90 and -180 <= float(p.get("lon")) < 180, "gpx: lat and lon ranges")
        check(p.find(GPX + "time").text == "2026-03-15T19:34:00Z", "gpx: time")
    check(abs(float(points[0].get("lat")) - position[0]) < 1e-6 and abs(float(points[0].get("lon")) - position[1]) < 1e-6,
          f"gpx: the fix {points[0].attrib} is not the JSON's {position}")


def figures(text):
    return [float(x) for x in re.findall(r"\d+\.\d+|\d+", text)]


def check_date_line(vormik):
    """A fix a mile east of the 180th meridian from a DR 10′ west of it: every
    output tells the same fix, the distance from the DR is the short way
    round (9.4 miles east, not 20,000 west), and GPX writes its longitudes
    as its schema takes them, -180 <= lon < 180."""
    dr = (-20.0, 179 + 50 / 60)
    args = ["--he", "3m", "--lat", "20S00", "--lon", "179E50"]
    j = json.loads(fix(vormik, args + ["--format", "json"], DATE_LINE_SIGHTS).stdout)
    position = (j["fix"]["lat"], j["fix"]["lon"])
    check(miles(position, (-20.0, 180.0)) < 0.2, f"date line: fix {position}")
    check(abs(j["fix"]["from_dr_nm"] - miles(position, dr)) < 0.01 and abs(j["fix"]["from_dr_bearing"] - bearing(position, dr)) < 0.5,
          f"date line: from the DR {j['fix']['from_dr_nm']} miles {j['fix']['from_dr_bearing']}°, "
          f"not {miles(position, dr):.2f} miles {bearing(position, dr):.1f}°")
    e = j["ellipse"]
    text = fix(vormik, args, DATE_LINE_SIGHTS).stdout.decode()
    lines = {line[:12].strip(): line[12:] for line in text.splitlines() if line[:1] not in (" ", "")}
    check(lines["From DR"].startswith(f"{j['fix']['from_dr_nm']:.1f} miles {j['fix']['from_dr_bearing']:03.0f}°"),
          f"date line: text {lines['From DR']!r}")
    # The text's ellipse: semi-major, semi-minor, then the major axis both ways.
    shown = figures(lines["95% ellipse"])
    check(e["semi_major_nm"] > e["semi_minor_nm"] * 1.2, f"date line: the case needs an elongated ellipse, not {e}")
    check(len(shown) == 4 and abs(shown[0] - e["semi_major_nm"]) <= 0.005 and abs(shown[1] - e["semi_minor_nm"]) <= 0.005
          and abs(shown[2] - e["major_axis"]) <= 0.5 and shown[3] == (shown[2] + 180) % 360,
          f"date line: text ellipse {lines['95% ellipse']!r} against JSON {e}")
    rows = list(csv.DictReader(io.StringIO(fix(vormik, args + ["--format", "csv"], DATE_LINE_SIGHTS).stdout.decode(),
                                           newline="")))
    c = rows[0]
    for key, value in (("lat", position[0]), ("lon", position[1]), ("distance_nm", j["fix"]["from_dr_nm"]),
                       ("bearing", j["fix"]["from_dr_bearing"]), ("sd_nm", j["residual_sd_nm"]),
                       ("semi_major_nm", e["semi_major_nm"]), ("semi_minor_nm", e["semi_minor_nm"]),
                       ("major_axis", e["major_axis"])):
        check(abs(float(c[key]) - value) < 1e-6, f"date line: CSV {key} {c[key]} against JSON {value}")
    check(rows[1]["record"] == "dr" and (float(rows[1]["lat"]), float(rows[1]["lon"])) == (j["dr"]["lat"], j["dr"]["lon"])
          and miles((j["dr"]["lat"], j["dr"]["lon"]), dr) < 1e-3, f"date line: the DR {rows[1]} {j['dr']}")
    # GPX: the fix east of 180° as a west longitude, its ellipse as the JSON's.
    root = ET.fromstring(fix(vormik, args + ["--format", "gpx"], DATE_LINE_SIGHTS).stdout)
    points = root.findall(GPX + "wpt")
    gpx_fix = (float(points[0].get("lat")), float(points[0].get("lon")))
    check(-180 <= gpx_fix[1] < 180 and miles(gpx_fix, position) < 1e-4, f"date line: GPX fix {gpx_fix}, JSON {position}")
    described = figures(points[0].find(GPX + "desc").text.split("ellipse", 1)[1])
    check(len(described) == 3 and abs(described[0] - e["semi_major_nm"]) <= 0.005
          and abs(described[1] - e["semi_minor_nm"]) <= 0.005 and abs(described[2] - e["major_axis"]) <= 0.5,
          f"date line: GPX ellipse {described} against JSON {e}")
    # The DR on the meridian itself, given from either side: one longitude,
    # -180 as GPX takes it, in every output.
    for side in ("180E00", "180W00"):
        args = ["--he", "3m", "--lat", "20S00", "--lon", side]
        root = ET.fromstring(fix(vormik, args + ["--format", "gpx"], DATE_LINE_SIGHTS).stdout)
        dr_point = root.findall(GPX + "wpt")[-1]
        check(dr_point.get("lon") == "-180" and dr_point.get("lat") == "-20", f"{side}: GPX DR {dr_point.attrib}")
        j = json.loads(fix(vormik, args + ["--format", "json"], DATE_LINE_SIGHTS).stdout)
        check(j["dr"]["lon"] == -180, f"{side}: JSON DR {j['dr']}")
        rows = csv.DictReader(io.StringIO(fix(vormik, args + ["--format", "csv"], DATE_LINE_SIGHTS).stdout.decode()))
        dr_row = next(r for r in rows if r["record"] == "dr")
        check(dr_row["lon"] == "-180", f"{side}: CSV DR {dr_row}")
        text = fix(vormik, args, DATE_LINE_SIGHTS).stdout.decode()
        dr_line = next((line for line in text.splitlines() if line.startswith("DR ")), "")
        check("20° 00.0′ S  180° 00.0′ W" in dr_line, f"{side}: text DR {dr_line!r}")


def check_north(vormik):
    """Polaris 0.04° short of north (Zn 359.96° from the DR, past its upper
    transit): the sights' table reads 0.0°, as an azimuth does, never 360.0°."""
    dr = ["--lat", "38N40", "--lon", "9W20", "--dr-time", "2026-03-15T04:00:00Z"]
    sights = "body,time,hs\n"
    for body in ("Polaris", "Arcturus"):
        one = ["reduce", "--body", body, "--time", "2026-03-15T04:00:00Z", "--hs", "40", "--format", "json", *dr]
        planned = json.loads(subprocess.run([vormik, *one], capture_output=True, timeout=60).stdout)["sights"][0]
        sights += f"{body},2026-03-15T04:00:00Z,{planned['planned_hs']:.6f}\n"
    j = json.loads(fix(vormik, dr + ["--format", "json"], sights).stdout)
    zn = j["sights"][0]["zn"]
    check(360 - 0.05 < zn < 360, f"north: the case's Zn {zn} is not within 0.05° below 360°")
    text = fix(vormik, dr, sights).stdout.decode()
    row = next((line for line in text.splitlines() if line.startswith(" 1  Polaris")), "")
    check(row.split()[3:4] == ["0.0°"], f"north: {row!r}")


def check_lines_at_the_fix(vormik, root):
    """Each drawn line passes the drawn fix at its residual, by the sheet's
    own mile scale: the lines are drawn from the reduction at the fix."""
    j = json.loads(fix(vormik, RUN + ["--format", "json"]).stdout)
    group = next(e for e in root.iter(SVG + "g") if e.get("class") == "fix")
    fx, fy = (float(v) for v in group.get("transform").removeprefix("translate(").rstrip(")").split(","))
    scale = next(e for e in root.iter(SVG + "g") if e.get("class") == "scale").find(SVG + "path").get("d").split()
    tick = [float(part[1:].split(",")[0]) for part in scale if part.startswith("M")]  # the 0 and the step's ticks
    step = float(next(t.text for t in root.iter(SVG + "text") if t.text and t.text.endswith(("mile", "miles"))).split()[0])
    per_mile = (tick[1] - tick[0]) / step
    lines = [e for e in root.iter(SVG + "line") if "lop" in (e.get("class") or "").split()]
    for line, sight in zip(lines, j["sights"]):
        x1, y1, x2, y2 = (float(line.get(k)) for k in ("x1", "y1", "x2", "y2"))
        passes = abs((x2 - x1) * (y1 - fy) - (x1 - fx) * (y2 - y1)) / math.hypot(x2 - x1, y2 - y1)
        check(abs(passes - abs(sight["residual_nm"]) * per_mile) < 1.0,
              f"plot: {sight['body']}'s line passes the fix at {passes / per_mile:.3f} mile, "
              f"not its residual {sight['residual_nm']}")


def text_box(element, dx=0.0, dy=0.0):
    """A text's box on the page, by the usual estimate of a sans-serif font:
    each character 0.6 of the font size wide (bold 0.65), the capitals 0.75 of
    it high, the descenders 0.25 below the baseline."""
    size = float(element.get("font-size"))
    width = len(element.text) * size * (0.65 if element.get("font-weight") == "bold" else 0.6)
    x, y = float(element.get("x")) + dx, float(element.get("y")) + dy
    left = x - width if element.get("text-anchor") == "end" else x
    return left, y - 0.75 * size, left + width, y + 0.25 * size


def check_labels_clear(vormik):
    """The fix's label keeps clear of the DR's texts however near the DR lies:
    the DR moved round the fix and through it, a few pixels at a time."""
    at = ["--dr-time", "2026-03-15T19:34:00Z", "--course", "250", "--speed", "6", "--he", "3m", "--plot", "-"]
    for dlat in (-0.12, -0.08, -0.04, 0.0, 0.04):
        for dlon in (-0.1, 0.0, 0.1):
            dr = ["--lat", f"{TRUTH[0] + dlat / 60:.6f}", "--lon", f"{TRUTH[1] + dlon / 60:.6f}"]
            root = ET.fromstring(fix(vormik, dr + at).stdout)
            groups = {g.get("class"): g for g in root.iter(SVG + "g") if g.get("class") in ("dr", "fix")}
            boxes = {}
            for name, g in groups.items():
                x, y = (float(v) for v in g.get("transform").removeprefix("translate(").rstrip(")").split(","))
                boxes[name] = text_box(g.find(SVG + "text"), x, y)
            course = next(t for t in root.iter(SVG + "text") if (t.text or "").startswith("C 250°"))
            for other, box in (("DR", boxes["dr"]), ("course", text_box(course))):
                a = boxes["fix"]
                clear = a[2] <= box[0] or box[2] <= a[0] or a[3] <= box[1] or box[3] <= a[1]
                check(clear, f"plot: DR {dlat:+}′ {dlon:+}′ from the fix: the Fix label {a} over the {other}'s {box}")


def check_plot(vormik):
    with tempfile.TemporaryDirectory() as tmp:
        target = os.path.join(tmp, "sheet.svg")
        done = fix(vormik, RUN + ["--plot", target])
        check(done.returncode == 0 and done.stdout.startswith(b"Fix"), "plot: the fix still written")
        check(os.listdir(tmp) == ["sheet.svg"], f"plot: files left {os.listdir(tmp)}")
        svg = open(target, "rb").read()
        check(len(svg) < 12 * 1024, f"plot: {len(svg)} bytes")
        root = ET.fromstring(svg)
        check(root.tag == SVG + "svg" and root.get("version") == "1.1", "plot: SVG 1.1")
        for element in root.iter():
            check(element.tag.startswith(SVG) and element.tag not in (SVG + "script", SVG + "image", SVG + "use"),
                  f"plot: {element.tag}")
            for name, value in element.attrib.items():
                check(not name.endswith("href") and "url(" not in value and not name.startswith("on"),
                      f"plot: {name}={value!r}")
        classes = [(e.get("class") or "").split() for e in root.iter()]
        lops = [c for c in classes if "lop" in c]
        check(len(lops) == 5 and sum("advanced" in c for c in lops) == 4, f"plot: lines {lops}")
        for wanted in ("fix", "dr", "error-ellipse", "scale", "north", "track"):
            check(any(wanted in c for c in classes), f"plot: no {wanted}")
        texts = " ".join(t.text or "" for t in root.iter(SVG + "text"))
        for wanted in ("Polaris 19:18 adv. to 19:34", "Procyon 19:34", "mile", "N", "38° 35′ N"):
            check(wanted in texts, f"plot: no text {wanted!r}")
        check_lines_at_the_fix(vormik, root)
        colours = {v for e in root.iter() for k, v in e.attrib.items() if k in ("fill", "stroke")}
        check(colours <= {"#000000", "#ffffff", "#a0a0a0", "none"}, f"plot: colours {colours}")
        only = fix(vormik, RUN + ["--plot", "-"])
        check(only.stdout.startswith(b"<?xml") and b"Fix " not in only.stdout.split(b"</svg>")[1],
              "plot -: the sheet alone on standard output")
        # Many sights, each its own line: the first 40 lines drawn, the others told of.
        # (each copy's Hs a hundredth of a minute on: no copy repeats another, to be counted once)
        many = "body,time,hs\n" + "".join(line + str(k) + "\n" for k in range(10) for line in SIGHTS.splitlines()[1:])
        crowd = ET.fromstring(fix(vormik, RUN + ["--no-runs", "--plot", "-"], many).stdout)
        lines = [e for e in crowd.iter() if "lop" in (e.get("class") or "").split()]
        told = [e.text for e in crowd.iter(SVG + "text") if e.get("class") == "not-drawn"]
        check(len(lines) == 40 and told == ["The first 40 of 50 lines of position are drawn"], f"plot: {told}")
        # On the 180th meridian, from either side: it is labelled without a side, its
        # neighbours by theirs.
        for side in ("180E00", "180W00"):
            sheet = ET.fromstring(fix(vormik, ["--he", "3m", "--lat", "20S00", "--lon", side, "--plot", "-"],
                                      DATE_LINE_SIGHTS).stdout)
            labels = [t.text for t in sheet.iter(SVG + "text") if t.get("y") == "613.0"]
            check(labels == ["179° 59.2′ E", "179° 59.6′ E", "180°", "179° 59.6′ W", "179° 59.2′ W"],
                  f"plot: meridians at {side}: {labels}")
        # Standard input read from a file: that file is one of the inputs, never the plot.
        own = os.path.join(tmp, "own.csv")
        with open(own, "w") as f:
            f.write(SIGHTS)
        with open(own, "rb") as stdin:
            done = subprocess.run([vormik, "fix", "--sights", "-"] + RUN + ["--plot", own], stdin=stdin,
                                  capture_output=True, timeout=60)
        check(done.returncode == 1 and open(own).read() == SIGHTS and
              done.stderr == f'vormik: --plot "{own}": cannot write the file: One of the command\'s inputs\n'.encode(),
              f"plot: over its own standard input {done.returncode} {done.stderr!r}")
        # A directory that does not exist: refused, nothing written, no file left behind.
        bad = fix(vormik, RUN + ["--plot", os.path.join(tmp, "none", "x.svg")])
        check(bad.returncode == 1 and bad.stdout == b"" and b"cannot write" in bad.stderr,
              f"plot: unwritable {bad.returncode} {bad.stderr!r}")


def check_warnings(vormik):
    # Aldebaran's Hs 5′ too high: named, and the fix without it back on the true position.
    wrong = SIGHTS.replace("57 54.6", "57 59.6")
    j = json.loads(fix(vormik, RUN + ["--format", "json"], wrong).stdout)
    outliers = [w for w in j["warnings"] if w["kind"] == "outlier"]
    check(len(outliers) == 1 and outliers[0]["sight"] == 3, f"outlier: {j['warnings']}")
    without = j["without_outlier"]
    check(without is not None and miles((without["fix"]["lat"], without["fix"]["lon"]), TRUTH) < 0.1,
          f"outlier: the fix without it {without}")
    check(miles((j["fix"]["lat"], j["fix"]["lon"]), TRUTH) > 0.5, "outlier: the fix with it is pulled away")
    text = fix(vormik, RUN, wrong).stdout.decode()
    check("Warning: outlier: Aldebaran at 19:28:40 (row 3)" in text
          and "Without Aldebaran at 19:28:40 (row 3):\nFix         38° 34.8′ N" in text, f"outlier text: {text}")
    # Polaris and Sirius cut at 5° by their azimuths from the DR, those of the table: a poor cut.
    poor = "body,time,hs\nPolaris,2026-03-15T19:18:30Z,39 04.7\nSirius,2026-03-15T19:30:00Z,34 31.8\n"
    done = fix(vormik, RUN, poor)
    check(done.returncode == 0 and "poor cut: the lines of Polaris at 19:18:30 (row 1) and Sirius at 19:30:00 (row 2) "
          "cross at 5°".encode() in done.stdout,
          f"poor cut: {done.stdout!r}")
    check(b"95% ellipse" not in done.stdout and b"Warning: no ellipse: two sights leave no residual" in done.stdout,
          f"two sights: no ellipse {done.stdout!r}")
    two = json.loads(fix(vormik, RUN + ["--format", "json"], poor).stdout)
    check(two["ellipse"] is None and {"kind": "no_ellipse"} in two["warnings"], f"two sights: {two['warnings']}")
    # Three sights: an ellipse, but its size rests on one degree of freedom.
    three = "".join(SIGHTS.splitlines(keepends=True)[:4])
    text = fix(vormik, RUN, three).stdout.decode()
    check(", unreliable\n" in text and "Warning: the ellipse is unreliable: three sights" in text, f"three: {text}")
    j = json.loads(fix(vormik, RUN + ["--format", "json"], three).stdout)
    check_ellipse(j)
    check({"kind": "unreliable_ellipse", "degrees_of_freedom": 1} in j["warnings"], f"three: {j['warnings']}")
    # A DR 65 miles off still converges on the same fix, once --max-intercept
    # allows for it; by default its farthest line (Polaris, 65 miles) is left out.
    far_dr = ["--he", "3m", "--lat", "39N40", "--lon", "9W20", "--dr-time", "2026-03-15T19:00:00Z",
              "--course", "250", "--speed", "6", "--at", "2026-03-15T19:34:00Z", "--format", "json"]
    far = fix(vormik, far_dr + ["--max-intercept", "100"])
    far_fix = json.loads(far.stdout)["fix"]
    check(far.returncode == 0 and miles((far_fix["lat"], far_fix["lon"]), TRUTH) < 0.1 and far_fix["from_dr_nm"] > 60
          and far_fix["sights_used"] == 5, f"far DR: {far_fix}")
    screened = fix(vormik, far_dr)
    left = [s["body"] for s in json.loads(screened.stdout)["sights"] if s["left_out"] == "gross_error"]
    check(screened.returncode == 1 and left == ["Polaris"], f"far DR, 60 miles: {left} {screened.returncode}")
    check_gross_errors(vormik)
    check_sight_error(vormik)
    check_repeats(vormik)


def check_gross_errors(vormik):
    """Sights no DR error explains, left out before the fit and named by row
    with the bodies their Hs fits; the headline fix is from the others."""
    misnamed = SIGHTS.replace("Procyon,", "Vega,")  # Procyon's Hs, named Vega: 3,900 miles off
    cases = [
        ("a star misnamed", misnamed, "Vega", "Procyon"),
        ("Polaris at Hs 0", SIGHTS.replace("39 04.7", "0 00.0"), "Polaris", None),
        ("Venus named for Polaris", SIGHTS.replace("Polaris,", "Venus,"), "Venus", "Polaris"),
        ("the Moon named for Polaris", SIGHTS.replace("Polaris,", "Moon,"), "Moon", "Polaris"),
        ("a southern star named for Polaris", SIGHTS.replace("Polaris,", "Acrux,"), "Acrux", "Polaris"),
        ("the Sun 30° below the horizon", SIGHTS + "Sun,2026-03-15T19:34:30Z,25 00.0\n", "Sun", None),
    ]
    for what, sights, body, fits in cases:
        done = fix(vormik, RUN + ["--format", "json"], sights)
        j = json.loads(done.stdout)
        gross = [w for w in j["warnings"] if w["kind"] == "gross_error"]
        check(done.returncode == 1 and len(gross) == 1, f"{what}: exit {done.returncode}, {j['warnings']}")
        if not gross:
            continue
        g = gross[0]
        sight = j["sights"][g["sight"] - 1]
        check(sight["body"] == body and sight["used"] is False and sight["left_out"] == "gross_error"
              and abs(sight["intercept_nm"]) == abs(g["intercept_nm"]) > 60 and g["max_intercept_nm"] == 60,
              f"{what}: {g} {sight}")
        check(fits is None or (g["candidates"] and g["candidates"][0]["body"] == fits), f"{what}: fits {g['candidates']}")
        position = (j["fix"]["lat"], j["fix"]["lon"])
        check(miles(position, TRUTH) < 0.1 and j["without_outlier"] is None and j["fix"]["sights_used"] == 5 - (body != "Sun"),
              f"{what}: the fix {position} is {miles(position, TRUTH):.2f} miles off")
        told = done.stderr.decode()
        check(f"vormik: fix: gross error: {body} at " in told and f"(row {sight['row']}) is " in told,
              f"{what}: stderr {told!r}")
    text = fix(vormik, RUN, misnamed)
    check("Vega          2026-03-15T19:34:00Z   " in text.stdout.decode() and "left out: gross error\n" in text.stdout.decode()
          and "its Hs fits Procyon (0.0° off)" in text.stderr.decode(), f"misnamed text: {text.stdout!r} {text.stderr!r}")
    rows = list(csv.DictReader(io.StringIO(fix(vormik, RUN + ["--format", "csv"], misnamed).stdout.decode(), newline="")))
    vega = next(r for r in rows if r["body"] == "Vega")
    check(vega["note"] == "left out: gross error" and float(vega["intercept_nm"]) > 3000 and vega["residual_nm"] == ""
          and any(r["record"] == "warning" and r["note"].startswith("gross error: Vega") for r in rows), f"csv: {vega}")
    # Allowed by --max-intercept, the same sight takes the fix a thousand miles off.
    kept = fix(vormik, RUN + ["--format", "json", "--max-intercept", "5000"], misnamed)
    j = json.loads(kept.stdout)
    check(kept.returncode == 0 and miles((j["fix"]["lat"], j["fix"]["lon"]), TRUTH) > 500, f"kept: {j['fix']}")


def check_sight_error(vormik):
    """--sigma: the ellipse sized by a sight error known beforehand, from the
    lines' geometry and chi-square's 5.991; refuted by residuals wider than
    it allows."""
    j = json.loads(fix(vormik, RUN + ["--format", "json", "--sigma", "1"]).stdout)
    e = j["ellipse"]
    sights = [s for s in j["sights"] if s["used"]]
    z = [math.radians(s["zn"]) for s in sights]
    a, b, c = (sum(f(x) for x in z) for f in (lambda x: math.cos(x) ** 2, lambda x: math.cos(x) * math.sin(x),
                                              lambda x: math.sin(x) ** 2))
    g = a * c - b * b
    mean, radius = (a + c) / 2 / g, math.hypot((c - a) / 2, b) / g
    major = math.sqrt(5.991 * (mean + radius))  # sigma 1' is a mile
    check(e["basis"] == "given" and e["sight_sd_nm"] == 1 and abs(e["factor"] - 5.991) < 0.001
          and abs(e["semi_major_nm"] - major) < 0.01 * major and e["reliable"], f"sigma: {e}")
    text = fix(vormik, RUN + ["--sigma", "1"]).stdout.decode()
    check("            sized by the sight error given, 1.0′\n" in text, f"sigma text: {text}")
    # Two sights: an ellipse from the error given.
    two = "".join(SIGHTS.splitlines(keepends=True)[:3])
    j = json.loads(fix(vormik, RUN + ["--format", "json", "--sigma", "1"], two).stdout)
    check(j["ellipse"] is not None and j["ellipse"]["degrees_of_freedom"] == 0
          and all(w["kind"] != "no_ellipse" for w in j["warnings"]), f"sigma, two sights: {j['ellipse']}")
    # Aldebaran 5′ off against a sight error of 0.1′: the residuals refute it.
    wrong = SIGHTS.replace("57 54.6", "57 59.6")
    j = json.loads(fix(vormik, RUN + ["--format", "json", "--sigma", "0.1"], wrong).stdout)
    refuted = [w for w in j["warnings"] if w["kind"] == "sight_error_refuted"]
    check(j["ellipse"]["basis"] == "residuals_not_given" and len(refuted) == 1
          and abs(refuted[0]["residual_sd_nm"] - j["residual_sd_nm"]) < 1e-9
          and abs(j["ellipse"]["factor"] - TWO_F[3]) < 0.01, f"refuted: {j['ellipse']} {j['warnings']}")


def check_repeats(vormik):
    """The same sights entered twice count once: the fix and its ellipse are
    those of the sights once."""
    once = json.loads(fix(vormik, RUN + ["--format", "json"]).stdout)
    twice = fix(vormik, RUN + ["--format", "json"], SIGHTS + "".join(SIGHTS.splitlines(keepends=True)[1:]))
    j = json.loads(twice.stdout)
    repeats = [w for w in j["warnings"] if w["kind"] == "repeated_sight"]
    check(twice.returncode == 0 and [(w["sight"], w["same_as"]) for w in repeats] == [(k + 5, k) for k in range(1, 6)]
          and [s["left_out"] for s in j["sights"]] == [None] * 5 + ["repeat"] * 5, f"repeats: {repeats}")
    check(j["fix"]["lat"] == once["fix"]["lat"] and j["ellipse"] == once["ellipse"], f"repeats: {j['ellipse']}")


# Arguments, the sights, the exit status and what standard error must hold.
BAD = [
    (["--at", "19:34"], SIGHTS, 2, '--at "19:34"'),
    (["--plot"], SIGHTS, 2, "vormik: --plot needs a value; try \"vormik fix --help\"\n"),
    (["--plot", ""], SIGHTS, 2, "--plot"),
    (["--frobnicate"], SIGHTS, 2, 'vormik: fix: unknown option "--frobnicate"; try "vormik fix --help"\n'),
    (["--format", "xml"], SIGHTS, 2, "format"),
    (["--course", "400"], SIGHTS, 2, "course"),
    (["--speed", "-3"], SIGHTS, 2, "speed"),
    ([], "body,time,hs\nVega,2026-03-15T19:18:30Z,39 04.7\n", 1, "two sights"),
    # A DR 120 miles off: four sights left out, and why there is no fix.
    (["--lat", "40N40"], SIGHTS, 1, "vormik: fix: a fix needs two sights or more once 4 sights were left out as gross "
                                    "errors (is the DR that far off? --max-intercept allows larger intercepts)\n"),
    (["--sigma", "0"], SIGHTS, 2, '--sigma "0": a sight\'s standard error must be 0.1 to 60 minutes of arc'),
    (["--max-intercept", "0.5"], SIGHTS, 2, '--max-intercept "0.5": the largest intercept must be 1 to 5400 miles'),
    ([], SIGHTS + "Procyon,2026-03-15T19:35:00Z,40x\n", 1, "row 6"),
    ([], SIGHTS + "?,2026-03-15T19:35:00Z,40 00\n", 1, "row 6"),
    (["--no-runs"], "body,time,hs\nPolaris,2026-03-15T19:18:30Z,39 04.7\nPolaris,2026-03-15T19:18:30Z,39 05.7\n", 1,
     "parallel"),
    ([], "body,time,hs\nPolaris,2026-03-15T19:18:30Z,39 04.7\nPolaris,2026-03-15T19:18:30Z,39 05.7\n", 1,
     "vormik: fix: a fix needs two lines of position or more: the sights of one body within 10 minutes are a "
     "run, one line (--no-runs takes each as its own)\n"),
]


def check_bad_inputs(vormik):
    for args, sights, status, message in BAD:
        done = fix(vormik, RUN + args, sights)
        check(done.returncode == status, f"{args} {sights[-40:]!r}: exit {done.returncode}, not {status}")
        check(message.encode() in done.stderr, f"{args}: {done.stderr!r} lacks {message!r}")
        # A refused option writes nothing; refused rows leave the fix from the others.
        if status == 2:
            check(done.stdout == b"", f"{args}: wrote {done.stdout[:60]!r}")
    rows = fix(vormik, RUN, SIGHTS + "Procyon,2026-03-15T19:35:00Z,40x\n")
    check(rows.stdout.startswith(b"Fix "), "refused rows: the fix from the others")
    help_text = subprocess.run([vormik, "fix", "--help"], capture_output=True, timeout=60)
    check(help_text.returncode == 0 and b"--at TIME" in help_text.stdout, "fix --help")


def check_readme_example(vormik, readme, example):
    text = open(readme, encoding="utf-8").read()
    sights = text.split("$ cat > sights.csv <<'EOF'\n", 1)[1].split("\nEOF\n", 1)[0] + "\n"
    command = next(line[2:] for line in text.splitlines() if line.startswith("$ vormik fix --sights sights.csv"))
    args = command.split()[1:]  # "fix", then its options
    with tempfile.TemporaryDirectory() as tmp:
        with open(os.path.join(tmp, "sights.csv"), "w") as f:
            f.write(sights)
        done = subprocess.run([os.path.abspath(vormik)] + args, cwd=tmp, capture_output=True, timeout=60)
        check(done.returncode == 0, f"README example: exit {done.returncode} {done.stderr!r}")
        made = open(os.path.join(tmp, "fix.svg"), "rb").read()
    check(made == open(example, "rb").read(), f"README example: {example} is not the program's plotting sheet")


def main():
    vormik = sys.argv[1]
    if len(sys.argv) == 4:
        check_readme_example(vormik, sys.argv[2], sys.argv[3])
    position = check_json(vormik)
    check_text_and_csv(vormik, position)
    check_gpx(vormik, position)
    check_date_line(vormik)
    check_north(vormik)
    check_plot(vormik)
    check_labels_clear(vormik)
    check_warnings(vormik)
    check_bad_inputs(vormik)
    for f in failures:
        print("FAIL:", f, file=sys.stderr)
    print(f"{len(failures)} failure(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
