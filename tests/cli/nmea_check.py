#!/usr/bin/env python3
"""`vormik fix --nmea` and `vormik reduce --nmea` as a script runs them: the
DR and the GPS position from the recorded log of the tests
(tests/nmea_source/data/passage.nmea, its ship on the track the sights were
made from: 38.58, -9.45 at 19:34 UTC, 250° at 6 knots) read from a file, a
pipe and a TCP server on 127.0.0.1 that this test starts and ends by its pid;
every field of the outputs that tells of them read back; streams that stop,
send garbage or cannot be reached; logs that give no DR.

Usage: nmea_check.py VORMIK
"""
import csv
import io
import json
import math
import os
import pathlib
import signal
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from check_failures import check, failures, report  # noqa: E402

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "nmea_source" / "data"))
import make_passage  # noqa: E402  (the log's own track, its own rhumb-line sailing)
from fix_output_check import SIGHTS, TRUTH  # noqa: E402  (the sights made from that track)

PASSAGE = HERE.parent / "nmea_source" / "data" / "passage.nmea"
FIX_TIME = "2026-03-15T19:34:00Z"
SKIPPED = ("8 lines skipped: 2 with a bad checksum, 2 without a checksum, 1 position sentence out of its form, "
           "1 too long, 2 not NMEA 0183; passed over: 21 reports of no fix, 31 position sentences of another "
           "talker than GP")
GPX = "{http://www.topografix.com/GPX/1/1}"

SERVER = r"""
import socket, sys, time
data = open(sys.argv[1], 'rb').read() if sys.argv[1] != '-' else b''
garbage = sys.argv[2] == 'garbage'
listener = socket.socket()
listener.bind(('127.0.0.1', 0))
listener.listen(1)
print(listener.getsockname()[1], flush=True)
client, _ = listener.accept()
try:
    client.sendall(data)
    while garbage:
        client.sendall(b'\x7f\x01 @# no sentence here\r\n')
        time.sleep(0.001)
except OSError:
    pass
time.sleep(600)
"""


class Server:
    """A TCP server on 127.0.0.1 in a process of its own, ended by its pid."""

    def __init__(self, data, garbage=False):
        self.file = tempfile.NamedTemporaryFile(suffix=".nmea")
        self.file.write(data)
        self.file.flush()
        self.process = subprocess.Popen([sys.executable, "-c", SERVER, self.file.name,
                                         "garbage" if garbage else "hold"], stdout=subprocess.PIPE)
        self.address = "127.0.0.1:" + self.process.stdout.readline().decode().strip()

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.process.kill()
        self.process.wait()
        self.file.close()


def run(vormik, args, sights=SIGHTS, stdin=None, cwd=None):
    with tempfile.NamedTemporaryFile("w", suffix=".csv") as f:
        f.write(sights)
        f.flush()
        return subprocess.run([vormik] + args[:1] + ["--sights", f.name, "--he", "3m"] + args[1:], input=stdin,
                              capture_output=True, timeout=60, cwd=cwd)


def miles(a, b):
    dlat = (b[0] - a[0]) * 60
    dlon = (b[1] - a[1]) * 60 * math.cos(math.radians((a[0] + b[0]) / 2))
    return math.hypot(dlat, dlon), math.degrees(math.atan2(dlon, dlat)) % 360


def near(a, b, tolerance=2e-6):
    return abs(a[0] - b[0]) <= tolerance and abs(a[1] - b[1]) <= tolerance


def track(iso):
    h, m, s = (int(x) for x in iso[11:19].split(":"))
    return make_passage.position(h * 3600 + m * 60 + s)


def check_fix_json(done, label, dr_from="2026-03-15T19:18:30Z"):
    check(done.returncode == 0, f"{label}: exit {done.returncode} {done.stderr!r}")
    if done.returncode != 0:
        return None
    j = json.loads(done.stdout)
    fix = (j["fix"]["lat"], j["fix"]["lon"])
    check(miles(fix, TRUTH)[0] < 0.1, f"{label}: fix {fix} is {miles(fix, TRUTH)[0]:.3f} miles from the truth")
    gps = j["gps"]
    check(gps is not None and near((gps["lat"], gps["lon"]), TRUTH) and gps["time"] == FIX_TIME,
          f"{label}: gps {gps}")
    distance, bearing = miles(TRUTH, fix)
    check(abs(j["fix"]["from_gps_nm"] - distance) < 0.002, f"{label}: from_gps_nm {j['fix']['from_gps_nm']}")
    check(distance < 0.01 or abs((j["fix"]["from_gps_bearing"] - bearing + 180) % 360 - 180) < 1,
          f"{label}: from_gps_bearing {j['fix']['from_gps_bearing']} for {bearing}")
    dr = j["dr"]
    check(dr["source"] == "nmea" and dr["source_time"] == dr_from, f"{label}: dr source {dr}")
    check(dr["course"] == 250 and dr["speed_kn"] == 6, f"{label}: dr motion {dr}")
    # Carried from the GPS position at the first sight along the track: the truth at the fix time.
    check(near((dr["lat"], dr["lon"]), TRUTH, 1e-5) and dr["time"] == FIX_TIME, f"{label}: dr {dr}")
    check(all(s["used"] and abs(s["intercept_nm"]) < 0.1 for s in j["sights"]), f"{label}: intercepts {j['sights']}")
    return j


def check_file(vormik):
    j = check_fix_json(run(vormik, ["fix", "--nmea", str(PASSAGE), "--format", "json"]), "file json")
    # Named from its own directory: a message shows a long path cut short, and
    # the clone's path may be of any length.
    text = run(vormik, ["fix", "--nmea", PASSAGE.name], cwd=PASSAGE.parent)
    out = text.stdout.decode()
    lines = out.split("\n")
    check(text.returncode == 0 and lines[2].startswith("From GPS    ") and
          lines[2].endswith(" miles " + lines[2].split(" miles ")[1]) and
          lines[2].split(", ", 1)[1] == "the GPS at the fix time 38° 34.8′ N  009° 27.0′ W", f"text: {lines[:3]}")
    if j:
        check(lines[2].startswith(f"From GPS    {j['fix']['from_gps_nm']:.2f} miles "), f"text distance: {lines[2]}")
    check("course 250° at 6.0 knots, from the GPS at 2026-03-15T19:18:30Z\n" in out, f"text dr: {out}")
    check(text.stderr.decode() == f'vormik: --nmea "{PASSAGE.name}": {SKIPPED}\n', f"text stderr: {text.stderr!r}")

    done = run(vormik, ["fix", "--nmea", str(PASSAGE), "--format", "csv"])
    rows = list(csv.DictReader(io.StringIO(done.stdout.decode())))
    gps = [r for r in rows if r["record"] == "gps"]
    check(len(gps) == 1, f"csv: gps records {gps}")
    if gps and j:
        g = gps[0]
        check(g["time"] == FIX_TIME and near((float(g["lat"]), float(g["lon"])), TRUTH), f"csv gps: {g}")
        check(abs(float(g["distance_nm"]) - j["fix"]["from_gps_nm"]) < 1e-6 and
              abs(float(g["bearing"]) - j["fix"]["from_gps_bearing"]) < 1e-6, f"csv gps figures: {g}")
        check(all(g[k] == "" for k in ("sight", "body", "zn", "intercept_nm", "residual_nm", "advanced", "sd_nm",
                                       "semi_major_nm", "semi_minor_nm", "major_axis", "note")), f"csv gps empties: {g}")

    done = run(vormik, ["fix", "--nmea", str(PASSAGE), "--format", "gpx"])
    points = {w.find(GPX + "name").text: w for w in ET.fromstring(done.stdout).iter(GPX + "wpt")}
    w = points.get("GPS")
    check(w is not None, f"gpx: waypoints {list(points)}")
    if w is not None:
        check(near((float(w.get("lat")), float(w.get("lon"))), TRUTH) and w.find(GPX + "time").text == FIX_TIME and
              w.find(GPX + "type").text == "gps" and
              w.find(GPX + "desc").text == "GPS position 38° 34.8′ N  009° 27.0′ W", f"gpx gps: {ET.tostring(w)}")

    # Without --nmea: no GPS, the DR from the options.
    done = run(vormik, ["fix", "--lat", "38N40", "--lon", "9W20", "--dr-time", "2026-03-15T19:00:00Z", "--course",
                        "250", "--speed", "6", "--format", "json"])
    plain = json.loads(done.stdout)
    check(plain["gps"] is None and plain["fix"]["from_gps_nm"] is None and plain["dr"]["source"] == "options" and
          plain["dr"]["source_time"] == "2026-03-15T19:00:00Z", f"options json: {plain['dr']} {plain['gps']}")
    text = run(vormik, ["fix", "--lat", "38N40", "--lon", "9W20"]).stdout.decode()
    check("GPS" not in text, f"options text: {text}")


def check_dr_apart_from_gps(vormik):
    """The log's RMCs saying 5 knots while the ship makes 6: the DR from the
    first sight falls behind the GPS, which the fix is measured from."""
    lines = []
    for line in PASSAGE.read_bytes().decode("latin-1").split("\r\n"):
        good = line.startswith("$GPRMC") and line[-3:] == "*" + make_passage.checksum(line[1:-3])
        if good and ",6.0,250.0," in line:
            line = make_passage.sentence(line[1:-3].replace(",6.0,250.0,", ",5.0,250.0,"))
        lines.append(line)
    with tempfile.NamedTemporaryFile(suffix=".nmea") as f:
        f.write("\r\n".join(lines).encode("latin-1"))
        f.flush()
        done = run(vormik, ["fix", "--nmea", f.name, "--format", "json"])
    check(done.returncode == 0, f"5 knots: exit {done.returncode} {done.stderr!r}")
    j = json.loads(done.stdout)
    dr = make_passage.along_rhumb_line(*track("2026-03-15T19:18:30Z"), 250, 5 * 15.5 / 60)
    check(near((j["dr"]["lat"], j["dr"]["lon"]), dr, 1e-5) and j["dr"]["speed_kn"] == 5, f"5 knots: dr {j['dr']}")
    check(near((j["gps"]["lat"], j["gps"]["lon"]), TRUTH), f"5 knots: gps {j['gps']}")
    fix = (j["fix"]["lat"], j["fix"]["lon"])
    check(abs(j["fix"]["from_gps_nm"] - miles(TRUTH, fix)[0]) < 0.002, f"5 knots: from_gps_nm {j['fix']}")
    check(abs(j["fix"]["from_dr_nm"] - miles(dr, fix)[0]) < 0.002 and j["fix"]["from_dr_nm"] > 0.1,
          f"5 knots: from_dr_nm {j['fix']}")


def check_pipe_and_server(vormik):
    data = PASSAGE.read_bytes()
    check_fix_json(run(vormik, ["fix", "--nmea", "-", "--format", "json"], stdin=data), "pipe")
    with Server(data) as server:
        done = run(vormik, ["fix", "--nmea", server.address, "--format", "json"])
        check_fix_json(done, "server")
        check(done.stderr.decode().startswith(f'vormik: --nmea "{server.address}": '), f"server: {done.stderr!r}")

    # A stream that stops after its first minute: the DR from its last fix, no GPS at the fix time.
    with Server(data[:data.index(b"$GPRMC,190100.00")]) as server:
        done = run(vormik, ["fix", "--nmea", server.address, "--nmea-wait", "2", "--format", "json"])
        check(done.returncode == 0, f"stopped: exit {done.returncode} {done.stderr!r}")
        err = done.stderr.decode()
        check(f'vormik: --nmea "{server.address}": the stream was read for 2 s; the DR is from its fix of '
              "2026-03-15T19:00:50Z\n" in err, f"stopped: {err!r}")
        if done.returncode == 0:
            j = json.loads(done.stdout)
            check(j["gps"] is None and j["dr"]["source_time"] == "2026-03-15T19:00:50Z" and
                  near((j["dr"]["lat"], j["dr"]["lon"]), TRUTH, 1e-5), f"stopped: {j['dr']} {j['gps']}")
    with Server(data[:data.index(b"$GPRMC,190100.00")]) as server:
        text = run(vormik, ["fix", "--nmea", server.address, "--nmea-wait", "1"]).stdout.decode()
        check("\nFrom GPS    no GPS position at the fix time in the stream\n" in text, f"stopped text: {text}")

    # Garbage without end: given up after the wait, no DR, nothing written.
    with Server(b"", garbage=True) as server:
        done = run(vormik, ["fix", "--nmea", server.address, "--nmea-wait", "1"])
        err = done.stderr.decode().split("\n")
        check(done.returncode == 1 and done.stdout == b"", f"garbage: exit {done.returncode} {done.stdout!r}")
        lines = err[0].split(": ", 2)[2].split(" ")[0] if err and err[0].count(": ") >= 2 else "?"
        check(len(err) == 3 and err[0] == f'vormik: --nmea "{server.address}": {lines} lines skipped: {lines} not '
              "NMEA 0183" and err[1] == f'vormik: --nmea "{server.address}": no GPS fix in its {lines} lines (it was '
              "read for 1 s)", f"garbage: {err}")

    # Nobody serving the port (the server's own, once it has gone).
    with Server(b"") as server:
        address = server.address
    done = run(vormik, ["reduce", "--nmea", address])
    check(done.returncode == 1 and done.stdout == b"" and
          done.stderr.decode() == f'vormik: --nmea "{address}": cannot connect: Connection refused\n',
          f"refused: {done.returncode} {done.stderr!r}")


def check_reduce(vormik):
    done = run(vormik, ["reduce", "--nmea", str(PASSAGE), "--format", "json"])
    check(done.returncode == 0, f"reduce: exit {done.returncode} {done.stderr!r}")
    j = json.loads(done.stdout)
    dr = j["dr"]
    check(dr["source"] == "nmea" and dr["time"] == "2026-03-15T19:18:30Z" and
          near((dr["lat"], dr["lon"]), (38.588835520, -9.418944992)) and dr["course"] == 250 and dr["speed_kn"] == 6,
          f"reduce dr: {dr}")
    for s in j["sights"]:
        at = track(s["time"])
        check(near((s["dr"]["lat"], s["dr"]["lon"]), at, 1e-5), f"reduce: the DR of {s['body']} {s['dr']} for {at}")
        check(abs(s["intercept_nm"]) < 0.1, f"reduce: the intercept of {s['body']} {s['intercept_nm']}")
    text = run(vormik, ["reduce", "--nmea", str(PASSAGE)]).stdout.decode()
    check(text.startswith("DR from NMEA  38° 35.3′ N  009° 25.1′ W at 2026-03-15T19:18:30Z, course 250° at 6.0 "
                          "knots\n\nSight 1 (row 1)  Polaris"), f"reduce text: {text[:160]!r}")
    # No sight: no instant to take the DR at, and the stream is not read.
    empty = run(vormik, ["reduce", "--nmea", "127.0.0.1:1", "--format", "json"], sights="body,time,hs\n")
    check(empty.returncode == 0 and json.loads(empty.stdout) == {"sights": [], "dr": None} and
          empty.stderr == b"vormik: reduce: the sights file holds no sight\n",
          f"reduce without sights: {empty.returncode} {empty.stdout!r} {empty.stderr!r}")
    plain = run(vormik, ["reduce", "--lat", "38N40", "--lon", "9W20"])
    check(plain.stdout.decode().startswith("Sight 1 (row 1)"), f"reduce without --nmea: {plain.stdout[:40]!r}")


def check_no_dr(vormik):
    day = 19 * 3600
    # A log two days old, its checksum made for its date.
    body = make_passage.rmc("GP", day, *make_passage.position(day)).replace("150326", "130326")
    old = make_passage.sentence(body) + "\r\n"
    no_fix = "".join(make_passage.sentence(f"GPRMC,{make_passage.hhmmss(t)},V,,,,,,,150326,,,N") + "\r\n"
                     for t in range(day, day + 60, 10))
    cases = [
        (old, "its fix nearest the first sight, 2026-03-13T19:00:00Z, is 48 hours from it: more than a day of "
              "dead reckoning"),
        (no_fix, "no GPS fix in its 6 lines"),
    ]
    for log, why in cases:
        with tempfile.NamedTemporaryFile(suffix=".nmea") as f:
            f.write(log.encode())
            f.flush()
            for command in ("fix", "reduce"):
                done = run(vormik, [command, "--nmea", f.name])
                err = done.stderr.decode().split("\n")
                check(done.returncode == 1 and done.stdout == b"" and f'vormik: --nmea "{f.name}": {why}' in err,
                      f"{command} {why}: {done.returncode} {err}")


def check_stopped_while_waiting(vormik):
    """A server that accepts and never speaks: SIGTERM ends the wait at once
    (not at the 10 s of silence), with 128+n."""
    for command in ("reduce", "fix"):
        with Server(b"") as server, tempfile.NamedTemporaryFile("w", suffix=".csv") as f:
            f.write(SIGHTS)
            f.flush()
            child = subprocess.Popen([vormik, command, "--sights", f.name, "--he", "3m", "--nmea", server.address],
                                     stdout=subprocess.PIPE, stderr=subprocess.PIPE)
            time.sleep(1)  # connected, and waiting for the first byte
            started = time.monotonic()
            child.send_signal(signal.SIGTERM)
            out, err = child.communicate(timeout=30)
            waited = time.monotonic() - started
            check(child.returncode == 143 and waited < 3 and out == b"" and
                  err == f'vormik: --nmea "{server.address}": stopped by signal 15\n'.encode(),
                  f"{command} stopped while waiting: {child.returncode} after {waited:.1f} s, {err!r}")


def check_plot_never_over_the_stream(vormik):
    """The NMEA log is one of fix's inputs: a --plot naming it, a link to it, or
    the file standard input reads for --nmea -, is refused and the log left whole."""
    data = PASSAGE.read_bytes()
    with tempfile.TemporaryDirectory() as tmp:
        log, link, sights = (os.path.join(tmp, name) for name in ("ship.nmea", "link.svg", "sights.csv"))
        with open(log, "wb") as f:
            f.write(data)
        with open(sights, "w") as f:
            f.write(SIGHTS)
        os.symlink(log, link)
        for label, nmea, plot in (("the file", log, log), ("a link to it", log, link), ("standard input", "-", log)):
            with open(log, "rb") as stdin:
                done = subprocess.run([vormik, "fix", "--sights", sights, "--he", "3m", "--nmea", nmea, "--plot", plot],
                                      stdin=stdin, capture_output=True, timeout=60)
            check(done.returncode == 1 and open(log, "rb").read() == data and
                  f'vormik: --plot "{plot}": cannot write the file: One of the command\'s inputs\n'.encode()
                  in done.stderr, f"plot over {label}: {done.returncode} {done.stderr!r}")


def main():
    vormik = os.path.abspath(sys.argv[1])
    check_file(vormik)
    check_dr_apart_from_gps(vormik)
    check_pipe_and_server(vormik)
    check_plot_never_over_the_stream(vormik)
    check_stopped_while_waiting(vormik)
    check_reduce(vormik)
    check_no_dr(vormik)
    return report(f"nmea check: {len(failures)} failures")


if __name__ == "__main__":
    sys.exit(main())
