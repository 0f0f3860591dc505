#!/usr/bin/env python3
"""`vormik fix`, `noon` and `identify` stopped part-way (SIGTERM, SIGHUP,
SIGINT and SIGKILL, sent to the child's pid while a slow reader holds its
output up): the output ends at a whole line, the caught signals with the exit
status 128+n and one line on standard error, a JSON document whole; a signal
while the sights still come from a pipe gives no answer from the sights read
so far; a signal that nohup ignores stays ignored.

Usage: answer_interruption_check.py VORMIK
"""
import json
import os
import signal
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from check_failures import check, failures, report  # noqa: E402
from child_process import end, send, wait_for  # noqa: E402

DR = ["--lat", "38N40", "--lon", "9W20", "--dr-time", "2026-03-15T19:00:00Z", "--course", "250", "--speed", "6",
      "--he", "3m"]
NOON = ["--lat", "39N00", "--lon", "8W42", "--dr-time", "2026-03-15T10:00:00Z", "--course", "250", "--speed", "6",
        "--he", "3m"]
STARS = [("Polaris", "39 04.7"), ("Pollux", "68 55.6"), ("Aldebaran", "57 54.6"), ("Dubhe", "43 01.9")]


def star_sights(count, named=True):
    """The README's evening off Lisbon, the four stars again and again, each
    sight a tenth of a second from the one before (no two alike)."""
    lines = ["body,time,hs"]
    for i in range(count):
        body, hs = STARS[i % 4]
        lines.append(f"{body if named else '?'},2026-03-15T19:{18 + i % 4 * 5}:{i // 4 % 60:02}.{i // 240 % 10}Z,{hs}")
    return lines


def sun_sights(count):
    """Sun sights around the noon of the README's worked example."""
    lines = ["body,time,hs"]
    for i in range(count):
        t = 12 * 3600 + 33 * 60 + i * 0.09
        lines.append(f"Sun,2026-03-15T{int(t // 3600):02}:{int(t % 3600 // 60):02}:{t % 60:06.3f}Z,48 50.0")
    return lines


# Each command with a format whose answer runs to many lines in CSV (noon's
# CSV is one record: its table of sights is in the text).
COMMANDS = [("fix", DR, star_sights(20000), "csv"), ("noon", NOON, sun_sights(20000), "text"),
            ("identify", DR, star_sights(5000, named=False), "csv")]


def check_stopped(vormik, command, options, sights, sig, fmt):
    what = f"{command} {signal.Signals(sig).name} {fmt}"
    args = [vormik, command, "--sights", sights, "--format", fmt] + options
    whole = subprocess.run(args, capture_output=True, timeout=60).stdout
    child = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    # A reader that has taken a little: the program waits on the full pipe.
    got = os.read(child.stdout.fileno(), 1000)
    os.kill(child.pid, sig)
    rest, err = child.communicate(timeout=60)
    data = got + rest
    caught = sig != signal.SIGKILL
    status = 128 + sig if caught else -sig
    check(child.returncode == status, f"{what}: exit status {child.returncode}, not {status}")
    check(data.endswith(b"\n"), f"{what}: the output ends inside a line: {data[-60:]!r}")
    check(whole.startswith(data), f"{what}: the output is not the start of the whole answer")
    if fmt == "json" and caught:
        check(data == whole, f"{what}: the JSON is not whole ({len(data)} of {len(whole)} bytes)")
    elif caught:
        check(len(data) < len(whole), f"{what}: not stopped part-way")
    said = f"vormik: {command}: stopped by signal {sig}\n".encode() if caught else b""
    check(err.endswith(said), f"{what}: standard error {err[-120:]!r}, not {said!r}")


def check_ignored(vormik, sights):
    """SIGHUP ignored by whoever started the program (nohup) stays ignored:
    the answer is written whole."""
    args = [vormik, "fix", "--sights", sights] + DR
    whole = subprocess.run(args, capture_output=True, timeout=60).stdout
    child = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                             preexec_fn=lambda: signal.signal(signal.SIGHUP, signal.SIG_IGN))
    got = os.read(child.stdout.fileno(), 1000)
    os.kill(child.pid, signal.SIGHUP)
    rest, _ = child.communicate(timeout=60)
    check(child.returncode == 0 and got + rest == whole,
          f"fix with SIGHUP ignored: exit status {child.returncode}, {len(got + rest)} of {len(whole)} bytes")


def catches(pid, sig):
    """Whether the process has a handler for the signal."""
    with open(f"/proc/{pid}/status") as status:
        mask = next(line for line in status if line.startswith("SigCgt:")).split()[1]
    return int(mask, 16) >> (sig - 1) & 1 == 1


def check_pipe(vormik, command, options, lines):
    """Three sights from a pipe that stays open: a signal ends the wait, and
    no answer is given from them."""
    child = subprocess.Popen([vormik, command, "--sights", "-"] + options, stdin=subprocess.PIPE,
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    send(child, lines[:4])
    check(wait_for(lambda: catches(child.pid, signal.SIGTERM)), f"{command} from a pipe: SIGTERM never caught")
    os.kill(child.pid, signal.SIGTERM)
    end(child)
    child.stdin.close()
    out, err = child.stdout.read(), child.stderr.read()
    check(child.returncode == 128 + signal.SIGTERM and out == b"" and
          err.endswith(f"vormik: {command}: stopped by signal 15\n".encode()),
          f"{command} from a pipe: exit status {child.returncode}, {len(out)} bytes out, {err!r}")
    child.stdout.close()
    child.stderr.close()


def main():
    vormik = sys.argv[1]
    with tempfile.TemporaryDirectory() as directory:
        for command, options, lines, lines_format in COMMANDS:
            sights = os.path.join(directory, f"{command}.csv")
            with open(sights, "w") as f:
                f.write("\n".join(lines) + "\n")
            for sig, fmt in [(signal.SIGTERM, lines_format), (signal.SIGHUP, "json"), (signal.SIGINT, "text"),
                             (signal.SIGKILL, "text"), (signal.SIGKILL, lines_format)]:
                check_stopped(vormik, command, options, sights, sig, fmt)
            check_pipe(vormik, command, options, lines)
        check_ignored(vormik, os.path.join(directory, "fix.csv"))
    return report(f"answer interruptions: {len(failures)} failures", shown=20)


if __name__ == "__main__":
    sys.exit(main())
