#!/usr/bin/env python3
"""`vormik reduce` stopped part-way: each sight's record is written when it is
reduced, so that a run ended by a signal (SIGTERM, SIGHUP, SIGINT, SIGPIPE,
and SIGKILL, sent to the child's pid) leaves whole records only, the caught
signals after the record they were on and with the exit status 128+n; from a
pipe, each sight is reduced as its line comes.

Usage: reduce_interruption_check.py VORMIK
"""
import json
import os
import signal
import subprocess
import sys
import tempfile

ROWS = 100000
DR = ["--lat", "38N40", "--lon", "9W20", "--dr-time", "2026-03-15T19:00:00Z", "--course", "250", "--speed", "6",
      "--he", "3m"]
# Sights of the README's evening off Lisbon, a few seconds apart.
BODIES = [("Polaris", "39 04.7"), ("Pollux", "68 55.6"), ("Aldebaran", "57 54.6"), ("Dubhe", "43 01.9")]
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from check_failures import check, failures, report  # noqa: E402
from child_process import end, read_lines, send, stopped, wait_for  # noqa: E402


def sight_lines():
    lines = ["body,time,hs"]
    for i in range(ROWS):
        body, hs = BODIES[i % len(BODIES)]
        lines.append(f"{body},2026-03-15T19:{18 + i % 20:02}:{i % 60:02}Z,{hs}")
    return lines


def records_of(fmt, data, what):
    """The row numbers and texts of the whole records of an output, and
    whether it is a whole document (the JSON closed)."""
    text = data.decode("utf-8")
    if fmt == "csv":
        lines = text.split("\r\n")
        check(lines[-1] == "", f"{what}: the output ends inside a record: {lines[-1][-60:]!r}")
        check(lines[0].startswith("row,body,time"), f"{what}: no header")
        records = lines[1:-1]
        columns = len(lines[0].split(","))
        for r in records:
            check(len(r.split(",")) == columns, f"{what}: a record of {len(r.split(','))} fields, not {columns}")
        return [(int(r.split(",")[0]), r) for r in records], True
    if fmt == "json":
        try:
            document = json.loads(text)
            whole = True
        except json.JSONDecodeError:
            # Cut off by a kill: whole records up to the last one.
            try:
                document = json.loads(text + "]}")
            except json.JSONDecodeError:
                check(False, f"{what}: the JSON is cut inside a record: {text[-60:]!r}")
                return [], False
            whole = False
        return [(s["row"], json.dumps(s)) for s in document["sights"]], whole
    blocks = text.split("\n\n")
    # A form has every step to Hs - planned (its latitudes and warnings after
    # it); that it is whole, the form of its row alone tells.
    check(text.endswith("\n") and "\n  Hs - planned" in blocks[-1],
          f"{what}: the text ends inside a sight's form: {text[-80:]!r}")
    return [(int(b.split("(row ")[1].split(")")[0]), b.split("\n", 1)[1]) for b in blocks], True


def alone(vormik, lines, row, fmt):
    """The record of one row reduced on its own (its DR given)."""
    text = "\n".join([lines[0], lines[row]]) + "\n"
    done = subprocess.run([vormik, "reduce", "--sights", "-", "--format", fmt] + DR, input=text.encode(),
                          capture_output=True, timeout=30)
    records, _ = records_of(fmt, done.stdout, f"row {row} alone")
    record = records[0][1]
    if fmt == "csv":
        record = str(row) + record[record.index(","):]
    if fmt == "json":
        record = json.dumps(dict(json.loads(record), row=row))
    return record


def check_stopped(vormik, directory, lines, sig, fmt):
    what = f"{signal.Signals(sig).name} {fmt}"
    out_name = os.path.join(directory, f"out-{sig}.{fmt}")
    with open(out_name, "wb") as out:
        child = subprocess.Popen([vormik, "reduce", "--sights", os.path.join(directory, "sights.csv"),
                                  "--format", fmt] + DR, stdout=out, stderr=subprocess.PIPE)
        check(wait_for(lambda: os.path.getsize(out_name) > 4096), f"{what}: no output")
        if sig == signal.SIGKILL:
            # Stopped first, so that the kill finds it between two writes.
            os.kill(child.pid, signal.SIGSTOP)
            check(wait_for(lambda: stopped(child.pid)), f"{what}: not stopped")
        os.kill(child.pid, sig)
        _, err = child.communicate(timeout=30)
    status = 128 + sig if sig != signal.SIGKILL else -sig
    check(child.returncode == status, f"{what}: exit status {child.returncode}, not {status}")
    with open(out_name, "rb") as out:
        data = out.read()
    os.unlink(out_name)
    records, whole = records_of(fmt, data, what)
    check(whole or sig == signal.SIGKILL, f"{what}: the JSON is not closed")
    rows = [r for r, _ in records]
    check(rows == list(range(1, len(rows) + 1)), f"{what}: the records are not rows 1 to {len(rows)}")
    last = rows[-1] if rows else 0
    check(0 < last < ROWS, f"{what}: stopped after row {last}, not part-way")
    if rows:
        check(records[-1][1] == alone(vormik, lines, last, fmt), f"{what}: row {last} is not whole")
    said = f"vormik: --sights: stopped by signal {sig} after row {last}\n".encode()
    if sig in (signal.SIGKILL, signal.SIGPIPE):
        said = b""
    check(err == said, f"{what}: standard error {err!r}, not {said!r}")


def check_pipes(vormik, lines):
    # Sights from a pipe that stays open: each is reduced as it comes, and a
    # signal ends the wait for the next one.
    child = subprocess.Popen([vormik, "reduce", "--sights", "-", "--format", "csv"] + DR,
                             stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    send(child, lines[:3])
    got = read_lines(child.stdout, 3)
    check(got.count(b"\r\n") == 3 and b"\r\n2,Pollux," in got, f"sights from a pipe not reduced as they come: {got!r}")
    os.kill(child.pid, signal.SIGTERM)
    end(child)
    check(child.returncode == 128 + signal.SIGTERM, f"waiting on a pipe: exit status {child.returncode}")
    child.stdin.close()
    check(child.stderr.read() == b"vormik: --sights: stopped by signal 15 after row 2\n", "waiting on a pipe: message")
    child.stdout.close()
    child.stderr.close()

    # The reader goes away: SIGPIPE, quietly.
    child = subprocess.Popen([vormik, "reduce", "--sights", "-", "--format", "csv"] + DR,
                             stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    send(child, lines[:3])
    read_lines(child.stdout, 1)
    child.stdout.close()
    send(child, lines[3:200])
    child.stdin.close()
    end(child)
    check(child.returncode == 128 + signal.SIGPIPE, f"a closed pipe: exit status {child.returncode}")
    check(child.stderr.read() == b"", "a closed pipe: a message")
    child.stderr.close()


def main():
    vormik = sys.argv[1]
    lines = sight_lines()
    with tempfile.TemporaryDirectory() as directory:
        with open(os.path.join(directory, "sights.csv"), "w") as sights:
            sights.write("\n".join(lines) + "\n")
        for sig, fmt in [(signal.SIGTERM, "csv"), (signal.SIGHUP, "json"), (signal.SIGINT, "text"),
                         (signal.SIGKILL, "csv"), (signal.SIGKILL, "json"), (signal.SIGKILL, "text")]:
            check_stopped(vormik, directory, lines, sig, fmt)
        check_pipes(vormik, lines)
    return report(f"reduce interruptions: {len(failures)} failures", shown=20)


if __name__ == "__main__":
    sys.exit(main())
