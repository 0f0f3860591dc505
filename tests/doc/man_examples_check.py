#!/usr/bin/env python3
"""Runs the manual page's EXAMPLES as a reader would: each example block's
commands in the order of the page, in one empty directory, so that a file an
example writes (a sights file, a plot) is the one a later example reads. Each
command must end with status 0. A block that starts the full-screen program
(a bare `vormik`, in xterm or after lpoptions) needs a terminal and a printer:
it is named as not run.

Usage: man_examples_check.py VORMIK MAN_PAGE
"""
import os
import pathlib
import re
import subprocess
import sys
import tempfile

# The roff escapes the examples use, as a terminal shows them.
ESCAPES = {"\\-": "-", "\\e": "\\", "\\(de": "°", "\\(aq": "'", "\\(fm": "′"}
SCREEN = re.compile(r"^(xterm|lpoptions)\b|^vormik$")


def plain(line):
    for escape, text in ESCAPES.items():
        line = line.replace(escape, text)
    return line


def example_blocks(page):
    """The text of each .EX ... .EE block of the EXAMPLES section."""
    section = page.split(".SH EXAMPLES\n", 1)[1].split("\n.SH ", 1)[0]
    return ["\n".join(plain(line) for line in block.strip("\n").split("\n"))
            for block in re.findall(r"^\.EX\n(.*?)^\.EE$", section, re.M | re.S)]


def commands(block):
    """The block's commands: a line ending in a backslash goes on, a
    here-document runs to its closing EOF."""
    found, lines = [], block.split("\n")
    while lines:
        command = lines.pop(0)
        while command.endswith("\\") and lines:
            command = command[:-1] + lines.pop(0).lstrip()
        if "<<'EOF'" in command:
            end = lines.index("EOF")
            command = "\n".join([command, *lines[:end + 1]])
            lines = lines[end + 1:]
        found.append(command)
    return found


def main():
    vormik = pathlib.Path(sys.argv[1]).resolve()
    page = pathlib.Path(sys.argv[2]).read_text(encoding="utf-8")
    failures, ran = [], 0
    env = dict(os.environ, PATH=f"{vormik.parent}:{os.environ['PATH']}")
    with tempfile.TemporaryDirectory() as work:
        for block in example_blocks(page):
            steps = commands(block)
            if any(SCREEN.search(step) for step in steps):
                print(f"not run (a terminal and a printer): {steps}")
                continue
            for step in steps:
                done = subprocess.run(["bash", "-c", step], cwd=work, env=env, capture_output=True, text=True,
                                      timeout=60)
                ran += 1
                if done.returncode != 0:
                    failures.append(f"{step.splitlines()[0]}: status {done.returncode}: {done.stderr.strip()}")
    for failure in failures:
        print("FAIL:", failure)
    print(f"{ran} commands of the manual's examples run; {len(failures)} failures")
    return 1 if failures or ran == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
