#!/usr/bin/env python3
"""`vormik plan` stopped part-way: a batch ended by a signal (SIGTERM, SIGHUP,
SIGINT, SIGPIPE, and SIGKILL, sent to the child's pid) leaves whole records
only, the caught signals after the row it was on and with the exit status
128+n; a --plot that cannot be written whole leaves an older plot as it was.

Usage: plan_interruption_check.py VORMIK
"""
import json
import os
import resource
import signal
import subprocess
import sys
import tempfile

ROWS = 20000
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from check_failures import check, failures, report  # noqa: E402
from child_process import end, read_lines, send, stopped, wait_for  # noqa: E402


def batch_lines():
    lines = ["lat,lon,date,base,time"]
    for i in range(ROWS):
        lines.append(f"{(i * 7) % 150 - 75}.5,{(i * 13) % 359 - 179}.25,"
                     f"{1950 + i % 100}-{1 + i % 12:02}-{1 + i % 28:02},{'sdg'[i % 3]},{i % 24:02}:{i % 60:02}")
    return lines


def last_row_of(fmt, data):
    """The last row's number and its output (without the row field)."""
    if fmt == "csv":
        records = data.decode("utf-8").split("\r\n")
        check(records[-1] == "", f"csv: the output ends inside a record: {records[-1][-60:]!r}")
        records = records[1:-1]
        number = records[-1].split(",")[0]
        return int(number), [r[len(number) + 1:] for r in records if r.split(",")[0] == number]
    lines = data.decode("utf-8").split("\n")
    check(lines[-1] == "", f"json: the output ends inside a line: {lines[-1][-60:]!r}")
    listing = json.loads(lines[-2])
    return listing.pop("row"), [listing]


def alone(vormik, lines, number, fmt):
    """The output of one row as a batch of its own."""
    text = "\n".join([lines[0], lines[number]]) + "\n"
    done = subprocess.run([vormik, "plan", "--no-saved", "--batch", "-", "--format", fmt], input=text.encode(),
                          capture_output=True, timeout=30)
    return last_row_of(fmt, done.stdout)[1]


def check_stopped_batch(vormik, directory, lines, sig, fmt):
    what = f"{signal.Signals(sig).name} {fmt}"
    out_name = os.path.join(directory, f"out-{sig}.{fmt}")
    with open(out_name, "wb") as out:
        child = subprocess.Popen([vormik, "plan", "--no-saved", "--batch", os.path.join(directory, "rows.csv"),
                                  "--format", fmt], stdout=out, stderr=subprocess.PIPE)
        check(wait_for(lambda: os.path.getsize(out_name) > 0), f"{what}: no output")
        if sig == signal.SIGKILL:
            # Stopped first, so that the kill finds it between two writes: the
            # kernel itself may cut one write of many pages when killed inside
            # it, which is no fault of the output's records.
            os.kill(child.pid, signal.SIGSTOP)
            check(wait_for(lambda: stopped(child.pid)), f"{what}: not stopped")
        os.kill(child.pid, sig)
        _, err = child.communicate(timeout=30)
    status = 128 + sig if sig != signal.SIGKILL else -sig
    check(child.returncode == status, f"{what}: exit status {child.returncode}, not {status}")
    with open(out_name, "rb") as out:
        data = out.read()
    os.unlink(out_name)
    number, last = last_row_of(fmt, data)
    check(0 < number < ROWS, f"{what}: stopped at row {number}, not part-way")
    check(last == alone(vormik, lines, number, fmt), f"{what}: row {number} is not whole")
    said = f"vormik: --batch: stopped by signal {sig} after row {number}\n".encode()
    if sig in (signal.SIGKILL, signal.SIGPIPE):
        said = b""
    check(err == said, f"{what}: standard error {err!r}, not {said!r}")


def check_pipes(vormik, lines):
    # A batch from a pipe that stays open: each row is written as it comes,
    # and a signal ends the wait for the next one.
    child = subprocess.Popen([vormik, "plan", "--no-saved", "--batch", "-", "--format", "json"],
                             stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    send(child, lines[:3])
    got = read_lines(child.stdout, 2)
    check(got.count(b"\n") == 2 and b'{"row":2,' in got, f"rows from a pipe not written as they come: {got[:80]!r}")
    os.kill(child.pid, signal.SIGTERM)
    end(child)
    check(child.returncode == 128 + signal.SIGTERM, f"waiting on a pipe: exit status {child.returncode}")
    child.stdin.close()
    check(child.stderr.read() == b"vormik: --batch: stopped by signal 15 after row 2\n", "waiting on a pipe: message")
    child.stdout.close()
    child.stderr.close()

    # The reader goes away: SIGPIPE, quietly.
    child = subprocess.Popen([vormik, "plan", "--no-saved", "--batch", "-", "--format", "csv"],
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


def limit_file_size():
    signal.signal(signal.SIGXFSZ, signal.SIG_IGN)  # the write fails instead
    resource.setrlimit(resource.RLIMIT_FSIZE, (4096, 4096))


def check_plots(vormik, directory):
    plot = os.path.join(directory, "sky.svg")
    args = [vormik, "plan", "--no-saved", "--best", "3", "--plot", plot]
    with open(plot, "w") as old:
        old.write("an older plot\n")
    os.chmod(plot, 0o640)
    # A disk that fills part-way: the plot is bigger than the limit.
    done = subprocess.run(args, capture_output=True, timeout=30, preexec_fn=limit_file_size)
    check(done.returncode == 1, f"a full disk: exit status {done.returncode}")
    check(done.stderr == f'vormik: --plot "{plot}": cannot write the file: File too large\n'.encode(),
          f"a full disk: {done.stderr!r}")
    with open(plot) as old:
        check(old.read() == "an older plot\n", "a full disk: the older plot is lost")
    check(sorted(os.listdir(directory)) == ["rows.csv", "sky.svg"], f"left behind: {os.listdir(directory)}")
    done = subprocess.run(args, capture_output=True, timeout=30)
    check(done.returncode == 0, f"a plot: exit status {done.returncode}")
    with open(plot) as new:
        check(new.read().startswith("<?xml"), "a plot: not replaced")
    check(os.stat(plot).st_mode & 0o777 == 0o640, "a plot: the older plot's mode is not kept")
    done = subprocess.run(args[:-1] + ["/dev/full"], capture_output=True, timeout=30)
    check(done.returncode == 1 and b"cannot write" in done.stderr, f"/dev/full: {done.returncode} {done.stderr!r}")


def main():
    vormik = sys.argv[1]
    lines = batch_lines()
    with tempfile.TemporaryDirectory() as directory:
        with open(os.path.join(directory, "rows.csv"), "w") as rows:
            rows.write("\n".join(lines) + "\n")
        for sig, fmt in [(signal.SIGTERM, "csv"), (signal.SIGHUP, "json"), (signal.SIGINT, "csv"),
                         (signal.SIGPIPE, "json"), (signal.SIGKILL, "csv"), (signal.SIGKILL, "json")]:
            check_stopped_batch(vormik, directory, lines, sig, fmt)
        check_pipes(vormik, lines)
        check_plots(vormik, directory)
    return report(f"plan interruptions: {len(failures)} failures")


if __name__ == "__main__":
    sys.exit(main())
