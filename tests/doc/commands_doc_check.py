#!/usr/bin/env python3
"""Every command that `vormik --help` names is told of where a user looks:
the manual page's synopsis and each paragraph of its EXIT STATUS, and the
Debian package's description; every option a command's --help lists is told
in the manual's section of that command (or of the command whose options it
says it takes), and each range an option's refusal names is in that option's
help line. Each command is run for the statuses those
paragraphs promise: 0 for its --help, 1 when standard output cannot be
written (its --help, and its real output for the commands of the table
below), 2 for an option it does not know, with nothing on standard output.

Usage: commands_doc_check.py VORMIK MAN_PAGE DEBIAN_CONTROL
"""
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from check_failures import check, failures, report  # noqa: E402

# A run of each command that writes its output, for the failed write; a
# command without one is held to its --help alone.
SIGHTS = "body,time,hs\nPolaris,2026-03-15T19:18:30Z,39 04.7\nProcyon,2026-03-15T19:34:00Z,52 58.7\n"
DR = ["--lat", "38N40", "--lon", "9W20"]
RUNS = {
    "plan": (["--no-saved"], None),
    "almanac": (["--date", "2026-12-20"], None),
    "reduce": (["--sights", "-", *DR], SIGHTS),
    "identify": (["--hs", "39 04.7", "--time", "2026-03-15T19:18:30Z", *DR], None),
    "fix": (["--sights", "-", *DR], SIGHTS),
    "noon": (["--date", "2026-03-15", *DR], None),
}


def run(vormik, args, stdin=None, stdout=subprocess.PIPE):
    return subprocess.run([vormik, *args], input=stdin, stdout=stdout, stderr=subprocess.PIPE, text=True,
                          timeout=60)


def plain(roff):
    """The words of roff source: requests and font escapes dropped."""
    text = re.sub(r"^\.\S+\s?", "", roff, flags=re.M)
    text = re.sub(r"\\f[BIRP]|\\\(..|\\\[[^]]*\]", " ", text)
    return text.replace("\\-", "-")


def exit_status_paragraphs(page):
    section = page.split(".SH EXIT STATUS\n", 1)[1].split("\n.SH ", 1)[0]
    paragraphs = {}
    for item in section.split(".TP\n")[1:]:
        status, _, body = item.partition("\n")
        paragraphs[status.removeprefix(".B ").strip()] = plain(body)
    return paragraphs


def sections(page):
    """The plain text of each .SH section, by its title."""
    return {title: plain(body) for title, body in re.findall(r"^\.SH (\S+)\n(.*?)(?=^\.SH |\Z)", page, re.M | re.S)}


def told_options(command, by_title):
    """The options the manual tells of for a command: in its own section and in
    that of a command whose options it says it takes."""
    text = by_title.get(command.upper(), "")
    for other in re.findall(r"options of\s+vormik (\w+)", text):
        text += by_title.get(other.upper(), "")
    return set(re.findall(r"--[a-z0-9]+(?:-[a-z0-9]+)*", text))


def option_helps(help_text):
    """Each option of a command's --help that takes a value, with its help
    line (the lines below it up to the next option) in one line."""
    found = re.findall(r"^  (--[a-z0-9-]+) [A-Z][A-Z-]*(.*?)(?=^  --|^\S|^$)", help_text, flags=re.M | re.S)
    return {name: " ".join(text.split()) for name, text in found}


def check_ranges_told(vormik, command, help_text):
    """A value out of every range, in a directory of its own (a plot is written
    there): the ranges the refusal names must stand in the option's help."""
    with tempfile.TemporaryDirectory() as work:
        for option, line in option_helps(help_text).items():
            refusal = subprocess.run([os.path.abspath(vormik), command, option, "999999"], cwd=work, capture_output=True, text=True,
                                     timeout=60).stderr
            for told in re.findall(r"-?\d[\d.-]* to -?\d[\d.-]*|up to \d[\d.]*", refusal):
                check(told in line, f"{command} {option}: its refusal names {told!r}, its help does not: {line!r}")


def names(text, command):
    return re.search(r"\b%s\b" % re.escape(command), text) is not None


def main():
    vormik, man_page, control = sys.argv[1:4]
    help_text = run(vormik, ["--help"]).stdout
    commands = re.findall(r"^  vormik ([a-z]+)\s", help_text, flags=re.M)
    check(len(commands) >= 5, f"vormik --help names {commands}")
    page = open(man_page, encoding="utf-8").read()
    synopsis = plain(page.split(".SH SYNOPSIS\n", 1)[1].split("\n.SH ", 1)[0])
    statuses = exit_status_paragraphs(page)
    check(set(statuses) >= {"0", "1", "2"}, f"EXIT STATUS has {sorted(statuses)}")
    package = open(control, encoding="utf-8").read().split("\nDescription:", 1)[1]
    by_title = sections(page)
    for command in commands:
        command_help = run(vormik, [command, "--help"]).stdout
        check_ranges_told(vormik, command, command_help)
        listed = set(re.findall(r"^ +(--[a-z0-9-]+)", command_help, flags=re.M))
        check(len(listed) > 1, f"{command} --help lists {sorted(listed)}")
        untold = sorted(listed - told_options(command, by_title) - {"--help"})
        check(not untold, f"{command}: the options {untold} of its --help are not in the manual's {command.upper()}")
        check(names(synopsis, "vormik " + command), f"{command}: not in the manual's SYNOPSIS")
        for status in ("0", "1", "2"):
            check(names(statuses.get(status, ""), command), f"{command}: not named for status {status} in EXIT STATUS")
        check(names(package, "vormik " + command), f"{command}: not named in the package's description")
        # The statuses, as the manual promises them.
        check(run(vormik, [command, "--help"]).returncode == 0, f"{command} --help: not 0")
        with open("/dev/full", "w") as full:
            done = run(vormik, [command, "--help"], stdout=full)
            check(done.returncode == 1 and done.stderr, f"{command} --help >/dev/full: {done.returncode} {done.stderr!r}")
            if command in RUNS:
                args, stdin = RUNS[command]
                check(run(vormik, [command, *args], stdin).returncode == 0, f"{command} {args}: not 0")
                done = run(vormik, [command, *args], stdin, stdout=full)
                check(done.returncode == 1 and "cannot write" in done.stderr,
                      f"{command} >/dev/full: {done.returncode} {done.stderr!r}")
            else:
                print(f"{command}: no run of its output in this check's table; its --help alone was tried")
        bad = run(vormik, [command, "--frobnicate"])
        check(bad.returncode == 2 and bad.stdout == "" and "--frobnicate" in bad.stderr,
              f"{command} --frobnicate: {bad.returncode} {bad.stdout[:40]!r} {bad.stderr!r}")
    return report(f"{len(commands)} commands; {len(failures)} failures")


if __name__ == "__main__":
    sys.exit(main())
