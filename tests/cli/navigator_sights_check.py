#!/usr/bin/env python3
"""The sights a navigator works by hand, as a script runs them: vormik noon,
reduce's latitudes and assumed positions, fix's runs, constant error and
assumed positions, each as text, CSV and JSON read back by Python's parsers,
every field against the others and against the true position the sights
were made for (through the inverse of every correction, and written to 0.1′
as a navigator notes them); the refusals and their exit statuses.

Usage: navigator_sights_check.py VORMIK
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
from check_failures import check, failures, report  # noqa: E402


# Eleven Sun sights around noon from a ship running 250° at 6 knots, really
# at 38° 52.00′ N 9° 04.998′ W at 12:45:34 UTC, each read with an error of
# up to 0.3′; her DR at 10:00 UTC is 3 miles off.
NOON_SIGHTS = """body,time,hs
Sun,2026-03-15T12:33:04Z,48 49.0
Sun,2026-03-15T12:35:34Z,48 50.9
Sun,2026-03-15T12:38:04Z,48 52.8
Sun,2026-03-15T12:40:34Z,48 54.3
Sun,2026-03-15T12:43:04Z,48 54.6
Sun,2026-03-15T12:45:34Z,48 55.2
Sun,2026-03-15T12:48:04Z,48 54.6
Sun,2026-03-15T12:50:34Z,48 54.4
Sun,2026-03-15T12:53:04Z,48 53.1
Sun,2026-03-15T12:55:34Z,48 51.4
Sun,2026-03-15T12:58:04Z,48 49.5
"""
NOON_TRUTH = (38.8667, -9.0833, "2026-03-15T12:45:34Z")
NOON_DR = ["--lat", "39N00", "--lon", "8W42", "--dr-time", "2026-03-15T10:00:00Z", "--course", "250", "--speed", "6",
           "--he", "3m"]

# The same ship, perfect sights (to 0.1′): the Sun 4 minutes after noon and
# two hours after, and Polaris that evening.
LATITUDE_SIGHTS = """body,time,hs
Sun,2026-03-15T12:49:34Z,48 54.6
Sun,2026-03-15T14:45:34Z,40 38.2
Polaris,2026-03-15T20:15:34Z,38 58.7
"""

# An evening off Lisbon from a ship running 250° at 6 knots, really at
# 38° 36.0′ N 9° 24.0′ W at 19:30 UTC: Sirius four times in four minutes (the
# second read 4′ high), then Regulus, Aldebaran and Dubhe.
EVENING_TRUTH = (38.6, -9.4, "2026-03-15T19:30:00Z")
EVENING_SIGHTS = """body,time,hs
Sirius,2026-03-15T19:30:00Z,34 31.0
Sirius,2026-03-15T19:31:20Z,34 36.6
Sirius,2026-03-15T19:32:40Z,34 34.1
Sirius,2026-03-15T19:34:00Z,34 35.4
Regulus,2026-03-15T19:37:00Z,35 12.6
Aldebaran,2026-03-15T19:39:00Z,56 12.8
Dubhe,2026-03-15T19:41:00Z,43 58.1
"""
# Four stars at 19:35, every one read 3′ high.
BIASED_SIGHTS = """body,time,hs
Sirius,2026-03-15T19:35:00Z,34 39.4
Regulus,2026-03-15T19:35:00Z,34 52.9
Aldebaran,2026-03-15T19:35:00Z,56 54.8
Dubhe,2026-03-15T19:35:00Z,43 18.7
"""
EVENING_DR = ["--lat", "38N40", "--lon", "9W20", "--dr-time", "2026-03-15T19:00:00Z", "--course", "250", "--speed",
              "6", "--he", "3m"]


def run(vormik, args, stdin=None, status=0):
    done = subprocess.run([vormik, *args], input=stdin, capture_output=True, text=True, timeout=60)
    check(done.returncode == status, f"{args}: exit status {done.returncode}, not {status}: {done.stderr}")
    return done


def rows(text):
    return list(csv.DictReader(io.StringIO(text, newline="")))


def seconds(iso):
    match = re.fullmatch(r"(\d+)-(\d+)-(\d+)T(\d+):(\d+):([\d.]+)Z", iso)
    y, mo, d, h, mi = (int(match.group(i)) for i in range(1, 6))
    days = (y - 2000) * 366 + mo * 31 + d  # monotonic within the checks' days, enough to subtract
    return days * 86400 + h * 3600 + mi * 60 + float(match.group(6))


def truth_at(truth, iso, course=250, speed=6):
    """The true position at `iso`, along the rhumb line from the truth."""
    lat, lon, t0 = truth
    hours = (seconds(iso) - seconds(t0)) / 3600
    dlat = speed * hours * math.cos(math.radians(course)) / 60
    mid = math.radians(lat + dlat / 2)
    return lat + dlat, lon + speed * hours * math.sin(math.radians(course)) / 60 / math.cos(mid)


def dm(text):
    """Degrees and minutes written as 38° 52.0′ N (or W, S, E), signed."""
    match = re.fullmatch(r"(\d+)° (\d\d\.\d)′ ?([NSEW]?)", text.strip())
    if not match:
        return None
    value = int(match.group(1)) + float(match.group(2)) / 60
    return -value if match.group(3) in ("S", "W") else value


def near(a, b, arcmin):
    return a is not None and b is not None and abs(a - b) * 60 <= arcmin


def field(text, label):
    """The text after `label` on the line it opens."""
    for line in text.splitlines():
        if line.startswith(label):
            return line[len(label):].strip()
    failures.append(f"no line {label!r}")
    return ""


def check_noon(vormik):
    args = ["noon", *NOON_DR, "--sights", "-"]
    text = run(vormik, args, NOON_SIGHTS).stdout
    [record] = rows(run(vormik, args + ["--format", "csv"], NOON_SIGHTS).stdout)
    j = json.loads(run(vormik, args + ["--format", "json"], NOON_SIGHTS).stdout)
    run_ = j["noon_run"]
    # The passage and the zone time, in the three forms.
    check(record["passage"] == j["passage"] and j["passage"] in field(text, "Passage"), f"noon passage {j['passage']}")
    check(record["zone_time"] == j["zone_time"] and j["zone_time"].endswith("-01:00") and
          record["zone_description"] == "1" == str(j["zone_description"]), f"noon zone {record['zone_time']}")
    check((seconds(j["passage"]) - 3600) % 86400 == seconds(j["zone_time"][:-6] + "Z") % 86400,
          f"noon: zone time {j['zone_time']} is not an hour before {j['passage']}")
    check(float(record["dr_lat"]) == j["dr"]["lat"] and float(record["dr_lon"]) == j["dr"]["lon"], "noon dr")
    dr_text = field(text, "DR at noon").split(",")[0].split("  ")
    check(near(dm(dr_text[0]), j["dr"]["lat"], 0.051) and near(dm(dr_text[1]), j["dr"]["lon"], 0.051),
          f"noon DR text {dr_text}")
    sun = field(text, "Sun")
    check(float(record["dec"]) == j["sun"]["dec"] and near(-dm(sun.split(",")[0][6:]), j["sun"]["dec"], 0.051),
          f"noon dec {sun}")
    check(float(record["sd"]) == j["sun"]["sd"] and f"SD {j['sun']['sd']:.1f}′" in sun, f"noon sd {sun}")
    check(record["sun_bearing"] == j["sun"]["bearing"] == "south" and sun.endswith("to the south"), "noon bearing")
    check(float(record["hc"]) == j["hc"] and near(dm(field(text, "Hc").split(" from")[0]), j["hc"], 0.051), "noon hc")
    planned = field(text, "Planned Hs")
    lower, upper = re.findall(r"\d+° \d\d\.\d′", planned)
    check(float(record["planned_hs_lower"]) == j["planned_hs"]["lower"] and near(dm(lower), j["planned_hs"]["lower"],
                                                                                  0.051), f"noon lower {planned}")
    check(float(record["planned_hs_upper"]) == j["planned_hs"]["upper"] and near(dm(upper), j["planned_hs"]["upper"],
                                                                                  0.051), f"noon upper {planned}")
    # The upper limb stands the diameter above the lower, less the refraction
    # it has less up there (the almanac's R at each limb's Ha, 3 m, 10 °C, 1010 hPa).
    def refraction(ha, temperature=10, pressure=1010):
        return 0.28 * pressure / (temperature + 273) * 0.0167 / math.tan(math.radians(ha + 7.32 / (ha + 4.32)))
    dip = 0.0293 * math.sqrt(3)
    ha_lower, ha_upper = j["planned_hs"]["lower"] - dip, j["planned_hs"]["upper"] - dip
    limbs_apart = 2 * j["sun"]["sd"] - (refraction(ha_lower) - refraction(ha_upper)) * 60
    check(abs((j["planned_hs"]["upper"] - j["planned_hs"]["lower"]) * 60 - limbs_apart) < 0.005,
          "noon: the upper limb a diameter above the lower, less its smaller refraction")
    # A cold, heavy air bends the light more: the planned Hs is the larger by its refraction.
    cold = json.loads(run(vormik, ["noon", *NOON_DR, "--temperature", "-15", "--pressure", "1045", "--format",
                                   "json"]).stdout)
    more = (refraction(ha_lower, -15, 1045) - refraction(ha_lower)) * 60
    check(abs((cold["planned_hs"]["lower"] - j["planned_hs"]["lower"]) * 60 - more) < 0.005,
          f"noon: the planned Hs at -15 °C, 1045 hPa, {cold['planned_hs']['lower']}")
    # The noon run: the truth's latitude at the passage within 0.15′, its
    # longitude within the 1′ that a tenth of a minute in the sights allows,
    # the three forms alike.
    lat, lon = truth_at(NOON_TRUTH, j["passage"])
    check(near(run_["latitude"], lat, 0.15) and near(float(record["latitude"]), lat, 0.15),
          f"noon latitude {run_['latitude']} against {lat}")
    check(near(dm(field(text, "Latitude").split(" at ")[0]), run_["latitude"], 0.051), "noon latitude text")
    check(run_["longitude_fitted"] is True and record["longitude_fitted"] == "1" and near(run_["longitude"], lon, 1),
          f"noon longitude {run_['longitude']} against {lon}")
    check(near(dm(field(text, "Longitude").split(":")[0]), run_["longitude"], 0.051), "noon longitude text")
    check(record["passage_fitted"] == run_["passage"] and run_["passage"] in field(text, "Longitude"), "noon fitted")
    check(record["maximum_time"] == run_["maximum_time"] and run_["maximum_time"] in field(text, "Maximum") and
          float(record["maximum_ho"]) == run_["maximum_ho"] and
          near(dm(field(text, "Maximum")[3:].split(" at")[0]), run_["maximum_ho"], 0.051), "noon maximum")
    check(float(record["spread"]) == run_["spread"] and f"spread {run_['spread']:.2f}′" in field(text, "Noon sights"),
          "noon spread")
    check(record["noon_sights"] == "11" == str(len(run_["sights"])), "noon: eleven sights")
    table = [line.split() for line in text.splitlines() if re.match(r"\s+\d+  20", line)]
    for line, sight in zip(table, run_["sights"], strict=True):
        check(int(line[0]) == sight["row"] and line[1] == sight["time"] and
              near(dm(line[2] + " " + line[3]), sight["ho"], 0.051) and abs(float(line[4][:-1]) - sight["residual"]) < 0.051,
              f"noon sight {line} against {sight}")
        check(abs(sight["residual"]) < 0.4, f"noon residual {sight}")
    # Without sights: the plan alone.
    plain = json.loads(run(vormik, ["noon", *NOON_DR, "--format", "json"]).stdout)
    check(plain["noon_run"] is None and plain["passage"] == j["passage"], "noon without sights")
    [bare] = rows(run(vormik, ["noon", *NOON_DR, "--format", "csv"]).stdout)
    check(bare["noon_sights"] == "0" and bare["latitude"] == "" and bare["spread"] == "", f"noon csv bare {bare}")
    # The date from --dr-time's zone date; without either, refused.
    dated = json.loads(run(vormik, ["noon", *NOON_DR, "--date", "2026-03-15", "--format", "json"]).stdout)
    check(dated["passage"] == j["passage"], "noon --date")
    refused = run(vormik, ["noon", "--lat", "39N", "--lon", "8W"], status=2)
    check(refused.stdout == "" and "--date" in refused.stderr, f"noon without a date: {refused.stderr}")
    refused = run(vormik, ["noon", *NOON_DR, "--date", "2026-02-30"], status=2)
    check(refused.stdout == "" and '--date "2026-02-30"' in refused.stderr, f"noon bad date: {refused.stderr}")
    far = run(vormik, ["noon", *NOON_DR, "--sights", "-"], "body,time,hs\nSun,2026-03-15T15:00:00Z,35 00\n", status=1)
    check(f"no sight of the Sun within 30 minutes of the passage at {j['passage']} gives" in far.stderr and
          far.stdout.startswith("DR at noon"), f"noon without a noon sight: {far.stderr}")


def equation_of_time_minutes(jd_ut):
    """Apparent less mean solar time, from the Astronomical Almanac's
    low-precision formulas for the Sun (good to about 0.01° of right
    ascension, 2 s of time)."""
    n = jd_ut + 69.184 / 86400 - 2451545.0
    mean_longitude = (280.460 + 0.9856474 * n) % 360
    g = math.radians((357.528 + 0.9856003 * n) % 360)
    ecliptic = math.radians(mean_longitude + 1.915 * math.sin(g) + 0.020 * math.sin(2 * g))
    obliquity = math.radians(23.439 - 0.0000004 * n)
    ra = math.degrees(math.atan2(math.cos(obliquity) * math.sin(ecliptic), math.cos(ecliptic)))
    return ((mean_longitude - ra + 180) % 360 - 180) * 4


def check_date_line_noon(vormik):
    """On the 180th meridian the ship's date is that of the side she gives:
    at 180° W the noon of 15 March is on the 16th in UTC, zone time -12:00
    on the 15th; at 180° E on the 15th in UTC, +12:00. The passage is local
    noon less the equation of time."""
    for side, utc_day, offset, description in (("180W00", 16, "-12:00", 12), ("180E00", 15, "+12:00", -12)):
        j = json.loads(run(vormik, ["noon", "--lat", "20S", "--lon", side, "--date", "2026-03-15",
                                    "--format", "json"]).stdout)
        # Julian day of 2026-03-15 12:00 UT is 2461115.0; the passage near local noon, 180° from Greenwich.
        expected = 12 * 60 - equation_of_time_minutes(2461115.0 + (utc_day - 15.5)) - 12 * 60 * (1 if utc_day == 15 else -1)
        passage = (seconds(j["passage"]) - seconds("2026-03-15T00:00:00Z")) / 60
        check(abs(passage - expected) < 5 / 60, f"noon at {side}: passage {j['passage']}, not {expected:.2f} min after 15 March 0h")
        check(j["zone_time"].startswith("2026-03-15T12:") and j["zone_time"].endswith(offset)
              and j["zone_description"] == description and j["dr"]["lon"] == -180,
              f"noon at {side}: zone time {j['zone_time']}, ZD {j['zone_description']}, DR {j['dr']}")


def check_reduce_latitudes(vormik):
    args = ["reduce", *NOON_DR, "--sights", "-", "--assumed"]
    text = run(vormik, args, LATITUDE_SIGHTS).stdout
    records = rows(run(vormik, args + ["--format", "csv"], LATITUDE_SIGHTS).stdout)
    sights = json.loads(run(vormik, args + ["--format", "json"], LATITUDE_SIGHTS).stdout)["sights"]
    blocks = text.split("\nSight ")
    check(len(records) == len(sights) == len(blocks) == 3, "reduce: three sights")
    for record, sight, block in zip(records, sights, blocks):
        truth = truth_at(NOON_TRUTH, sight["time"])
        meridian, polaris = sight["meridian"], sight["polaris"]
        if meridian:
            # The DR's longitude, 3′ east of the truth's, puts the hour angle off as much.
            check(near(meridian["lat"], truth[0], 0.15) and float(record["meridian_lat"]) == meridian["lat"],
                  f"meridian latitude {meridian} against {truth}")
            check(float(record["meridian_hour_angle"]) == meridian["hour_angle_minutes"] and
                  float(record["meridian_reduction"]) == meridian["reduction"], f"meridian record {record}")
            check(3.5 < meridian["hour_angle_minutes"] < 5 and 0 < meridian["reduction"] < 1, f"meridian {meridian}")
            line = field(block, "  Latitude")
            check(near(dm(line.split("  ")[0]), meridian["lat"], 0.051) and "after the meridian" in line and
                  f"+{meridian['reduction']:.1f}′ to it" in line, f"meridian text {line!r}")
        else:
            check(record["meridian_lat"] == "" and "by meridian altitude" not in block, f"no meridian: {record}")
        if polaris:
            check(near(polaris["lat"], truth[0], 0.05) and near(polaris["table_lat"], truth[0], 0.2),
                  f"polaris {polaris} against {truth}")
            for column, member in (("polaris_lat", "lat"), ("polaris_table_lat", "table_lat"),
                                   ("lha_aries", "lha_aries"), ("a0", "a0"), ("a1", "a1"), ("a1_lat", "a1_lat"),
                                   ("a2", "a2")):
                check(float(record[column]) == polaris[member], f"polaris {column}: {record[column]} {polaris}")
            # The table's sum, from the figures as printed.
            check(abs(float(record["ho"]) - 1 + (polaris["a0"] + polaris["a1"] + polaris["a2"]) / 60 -
                      polaris["table_lat"]) < 1e-6, "polaris: Ho − 1° + a0 + a1 + a2")
            check(polaris["a1_lat"] == 40 and all(abs(polaris[a] * 10 - round(polaris[a] * 10)) < 1e-9
                                                  for a in ("a0", "a1", "a2")), f"polaris entries {polaris}")
            table = field(block, "  Polaris table")
            check(near(dm(table.split("  ")[0]), polaris["table_lat"], 0.051) and f"a1 {polaris['a1']:.1f}′ (40°)" in table,
                  f"polaris text {table!r}")
            check(near(dm(field(block, "  Latitude").split("  ")[0]), polaris["lat"], 0.051), "polaris latitude text")
        else:
            check(record["polaris_lat"] == "" and "Polaris table" not in block, f"no polaris: {record}")
        # The assumed position: a whole degree of latitude, LHA whole, within
        # 30′ of the DR's longitude; the intercept from it Ho − Hc there.
        a = sight["assumed"]
        check(a["lat"] == round(a["lat"]) and abs(a["lha"] - round(a["lha"])) < 1e-9 and
              abs(a["lon"] - sight["dr"]["lon"]) <= 0.5 + 1e-9, f"assumed {a}")
        check(abs((sight["ho"] - a["hc"]) * 60 - a["intercept_nm"]) < 1e-4, f"assumed intercept {a}")
        for column, member in (("ap_lat", "lat"), ("ap_lon", "lon"), ("ap_lha", "lha"), ("ap_hc", "hc"),
                               ("ap_zn", "zn"), ("ap_intercept_nm", "intercept_nm")):
            check(float(record[column]) == a[member], f"assumed {column}")
        check(near(dm(field(block, "  AP Hc")), a["hc"], 0.051) and f"{a['zn']:.1f}°" in field(block, "  AP Zn") and
              f"{abs(a['intercept_nm']):.1f} nm" in field(block, "  AP intercept"), "assumed text")
    plain = json.loads(run(vormik, ["reduce", *NOON_DR, "--sights", "-", "--format", "json"], LATITUDE_SIGHTS).stdout)
    check(all(s["assumed"] is None for s in plain["sights"]), "reduce without --assumed")


def check_fix(vormik):
    args = ["fix", *EVENING_DR, "--sights", "-"]
    text = run(vormik, args, EVENING_SIGHTS).stdout
    records = rows(run(vormik, args + ["--format", "csv"], EVENING_SIGHTS).stdout)
    j = json.loads(run(vormik, args + ["--format", "json"], EVENING_SIGHTS).stdout)
    truth = truth_at(EVENING_TRUTH, j["fix"]["time"])
    check(near(j["fix"]["lat"], truth[0], 0.1) and near(j["fix"]["lon"], truth[1], 0.15),
          f"fix {j['fix']} against {truth}")
    check("4 lines of 6 sights" in text, "fix: the run counted as one line")
    [run_] = j["runs"]
    check(run_["body"] == "Sirius" and run_["weight"] == 3 and run_["line"] == 1 and len(run_["sights"]) == 4, run_)
    rogues = [s for s in run_["sights"] if s["rogue"]]
    check(len(rogues) == 1 and rogues[0]["time"] == "2026-03-15T19:31:20Z" and abs(rogues[0]["residual"] - 4) < 0.1,
          f"fix rogue {rogues}")
    check(all(abs(s["residual"]) < 0.1 for s in run_["sights"] if not s["rogue"]), f"fix run residuals {run_}")
    check({"kind": "rogue", "time": rogues[0]["time"], "residual": rogues[0]["residual"]} in j["warnings"],
          f"fix rogue warning {j['warnings']}")
    check("a rogue, left out" in text and "Warning: rogue: Sirius at 19:31:20 (row 2) lies 4.0′" in text and
          "in run 1, a rogue" in text, "fix rogue text")
    check([s["weight"] for s in j["sights"]] == [3, 0, 0, 0, 1, 1, 1] and
          [s["run"] for s in j["sights"]] == [1, 1, 1, 1, None, None, None] and
          [s["used"] for s in j["sights"]] == [True, False, False, False, True, True, True], f"fix weights {j['sights']}")
    sight_records = [r for r in records if r["record"] == "sight"]
    run_records = [r for r in records if r["record"] == "run_sight"]
    check([r["weight"] for r in sight_records] == ["3", "0", "0", "0", "1", "1", "1"] and
          [r["run"] for r in sight_records] == ["1", "1", "1", "1", "", "", ""] and
          sight_records[1]["note"] == "in run 1, a rogue" and sight_records[2]["note"] == "in run 1", "fix csv weights")
    check(sight_records[0]["time"] == j["sights"][0]["time"] == run_["time"], "fix: the run's line at its mean time")
    check(len(run_records) == 4, "fix csv run sights")
    for r, s in zip(run_records, run_["sights"]):
        check(r["time"] == s["time"] and float(r["residual_nm"]) == s["residual"] and float(r["hs"]) == s["hs"] and
              r["rogue"] == ("1" if s["rogue"] else "0") and r["run"] == "1" and r["sight"] == "1", f"run record {r}")
    each = json.loads(run(vormik, args + ["--no-runs", "--format", "json"], EVENING_SIGHTS).stdout)
    check(len(each["sights"]) == 7 and each["runs"] == [] and all(s["run"] is None for s in each["sights"]) and
          not near(each["fix"]["lat"], truth[0], 0.1) or not near(each["fix"]["lon"], truth[1], 0.15),
          f"fix --no-runs {each['fix']}")
    # A common error: solved for with --bias, suggested without.
    bias_args = ["fix", *EVENING_DR, "--sights", "-"]
    biased = json.loads(run(vormik, bias_args + ["--bias", "--format", "json"], BIASED_SIGHTS).stdout)
    truth = truth_at(EVENING_TRUTH, biased["fix"]["time"])
    check(abs(biased["constant_error"]["error_nm"] - 3) < 0.1 and biased["constant_error"]["sd_nm"] is not None,
          f"fix --bias {biased['constant_error']}")
    check(near(biased["fix"]["lat"], truth[0], 0.1) and near(biased["fix"]["lon"], truth[1], 0.15),
          f"fix --bias {biased['fix']} against {truth}")
    [fix_record] = [r for r in rows(run(vormik, bias_args + ["--bias", "--format", "csv"], BIASED_SIGHTS).stdout)
                    if r["record"] == "fix"]
    check(float(fix_record["constant_error"]) == biased["constant_error"]["error_nm"] and
          float(fix_record["constant_error_sd"]) == biased["constant_error"]["sd_nm"], "fix --bias csv")
    line = field(run(vormik, bias_args + ["--bias"], BIASED_SIGHTS).stdout, "Constant")
    check(line.startswith(f"{biased['constant_error']['error_nm']:+.1f}′ ± {biased['constant_error']['sd_nm']:.1f}′ ") and
          "standard error" in line, line)
    plain = json.loads(run(vormik, bias_args + ["--format", "json"], BIASED_SIGHTS).stdout)
    check(plain["constant_error"] is None and abs(plain["suggested_constant_error_nm"] - 3) < 0.1 and
          {"kind": "constant_error", "error_nm": plain["suggested_constant_error_nm"]} in plain["warnings"],
          f"fix suggestion {plain['suggested_constant_error_nm']}")
    check("Warning: constant error: the residuals are all of one sign" in run(vormik, bias_args, BIASED_SIGHTS).stdout,
          "fix suggestion text")
    half = run(vormik, bias_args + ["--bias"], "".join(BIASED_SIGHTS.splitlines(True)[:4]), status=1)
    check(half.stdout == "" and "spread over more than 180° of azimuth" in half.stderr, f"fix --bias half: {half.stderr}")
    # The assumed positions: their lines, and where they meet.
    assumed = json.loads(run(vormik, args + ["--assumed", "--format", "json"], EVENING_SIGHTS).stdout)
    check(assumed["assumed_fix"]["from_fix_nm"] < 0.15, f"fix --assumed {assumed['assumed_fix']}")
    for s in assumed["sights"]:
        a = s["assumed"]
        if not s["used"]:
            continue
        check(a["lat"] == 39 and abs(a["lha"] - round(a["lha"])) < 1e-9, f"fix assumed {a}")
    csv_assumed = [r for r in rows(run(vormik, args + ["--assumed", "--format", "csv"], EVENING_SIGHTS).stdout)]
    [meet] = [r for r in csv_assumed if r["record"] == "assumed_fix"]
    check(float(meet["lat"]) == assumed["assumed_fix"]["lat"] and float(meet["lon"]) == assumed["assumed_fix"]["lon"],
          "fix assumed_fix csv")
    for r, s in zip([r for r in csv_assumed if r["record"] == "sight"], assumed["sights"]):
        check(all(float(r["ap_" + k]) == s["assumed"][v] for k, v in (("lat", "lat"), ("lon", "lon"), ("lha", "lha"),
                                                                      ("hc", "hc"), ("zn", "zn"),
                                                                      ("intercept_nm", "intercept_nm"))),
              f"fix assumed csv {r}")
    their = field(run(vormik, args + ["--assumed"], EVENING_SIGHTS).stdout, "Their fix")
    check(f"{assumed['assumed_fix']['from_fix_nm']:.2f} mile from the fix" in their, their)
    # Every record of the CSV has every field.
    for r in records + csv_assumed:
        check(None not in r and all(v is not None for v in r.values()), f"csv record {r}")


def main():
    vormik = sys.argv[1]
    check_noon(vormik)
    check_date_line_noon(vormik)
    check_reduce_latitudes(vormik)
    check_fix(vormik)
    return report(f"{len(failures)} failure(s)")


if __name__ == "__main__":
    sys.exit(main())
