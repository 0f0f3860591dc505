#!/usr/bin/env python3
"""Runs every worked example of the README and compares what it prints.

An example is a fenced block whose first line is a command after "$ " (with
the lines of a here-document up to its closing EOF); the block's other lines
are the output the command must print on standard output. Each runs in bash in
an empty temporary directory, with the built program first on the PATH as
`vormik`. CR LF line ends in the output count as LF.

Usage: readme_examples_check.py README VORMIK
"""
import os
import pathlib
import re
import subprocess
import sys
import tempfile

FENCE = re.compile(r"^```[^\n]*\n(.*?)^```$", re.M | re.S)


def examples(readme):
    for block in FENCE.findall(readme):
        lines = block.split("\n")[:-1]
        if not lines or not lines[0].startswith("$ "):
            continue
        command = [lines[0][2:]]
        rest = lines[1:]
        if "<<'EOF'" in command[0]:
            end = rest.index("EOF")
            command += rest[: end + 1]
            rest = rest[end + 1:]
        yield "\n".join(command), "".join(line + "\n" for line in rest)


def main():
    readme = pathlib.Path(sys.argv[1]).read_text(encoding="utf-8")
    vormik = pathlib.Path(sys.argv[2]).resolve()
    failures = 0
    count = 0
    with tempfile.TemporaryDirectory() as work:
        bin_dir = pathlib.Path(work) / "bin"
        bin_dir.mkdir()
        (bin_dir / "vormik").symlink_to(vormik)
        run_dir = pathlib.Path(work) / "run"
        run_dir.mkdir()
        env = dict(os.environ, PATH=f"{bin_dir}{os.pathsep}{os.environ.get('PATH', '')}", LC_ALL="C.UTF-8")
        for command, expected in examples(readme):
            count += 1
            done = subprocess.run(["bash", "-c", command], cwd=run_dir, env=env, capture_output=True, timeout=60)
            got = done.stdout.decode("utf-8", "replace").replace("\r\n", "\n")
            if got != expected:
                failures += 1
                print(f"FAIL: {command}\n--- expected\n{expected}--- got\n{got}--- stderr\n"
                      f"{done.stderr.decode('utf-8', 'replace')}")
    print(f"README examples: {count} run, {failures} failed")
    return 1 if failures or count == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
