#!/usr/bin/env python3
"""Runs every worked example of the README and compares what it prints.

An example is a fenced block whose first line is a command after "$ " (with
the lines of a here-document up to its closing EOF); the block's other lines
are the output the command must print on standard output. Each runs in bash in
an empty directory of its own, with the built program first on the PATH as
`vormik`, and with the files that the README's examples `cat > FILE <<'EOF'`
before it wrote (the latest of each name): an example reads what the reader
has just been shown, never what another example left behind. CR LF line ends
in the output count as LF.

Each example's command also fits a usage line of its command's --help: it
gives every option that line names outside brackets (a usage line that asks
for more than the README's own example gives tells a user wrong).

The README's fences must pair up, every ```console block must be an example,
and no "$ vormik" line may stand outside a block: an example whose fence was
lost would otherwise go unchecked.

Usage: readme_examples_check.py README VORMIK
"""
import os
import pathlib
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

FENCE = re.compile(r"^```(\S*)$")
WRITES_FILE = re.compile(r"^cat > (\S+) <<'EOF'$")


def blocks(readme):
    """The fenced blocks as (line number, info string, lines), and the faults of the fences."""
    found, faults, opened = [], [], None
    for number, line in enumerate(readme.split("\n"), 1):
        fence = FENCE.match(line)
        if opened is None:
            if fence:
                opened = (number, fence.group(1), [])
            elif line.startswith("$ vormik"):
                faults.append(f"line {number}: an example outside a fenced block: {line}")
        elif fence and not fence.group(1):
            found.append(opened)
            opened = None
        elif fence:
            faults.append(f"line {number}: a fence opens inside the block of line {opened[0]}")
        else:
            opened[2].append(line)
    if opened is not None:
        faults.append(f"line {opened[0]}: a block that is never closed")
    return found, faults


def examples(readme):
    """The examples as (line number, command, expected output), and the faults of the README's blocks."""
    found, faults = blocks(readme)
    result = []
    for number, info, lines in found:
        if not lines or not lines[0].startswith("$ "):
            if info == "console":
                faults.append(f"line {number}: a console block that is no example")
            continue
        command = [lines[0][2:]]
        rest = lines[1:]
        if "<<'EOF'" in command[0]:
            end = rest.index("EOF")
            command += rest[: end + 1]
            rest = rest[end + 1:]
        result.append((number, "\n".join(command), "".join(line + "\n" for line in rest)))
    return result, faults


def usage_lines(vormik, command):
    """The options each usage line of `vormik COMMAND --help` asks for (those
    outside brackets and before a parenthesised note)."""
    text = subprocess.run([vormik, command, "--help"], capture_output=True, text=True, timeout=60).stdout
    lines = re.findall(r"^(?:Usage: |       )vormik %s(.*)$" % command, text, flags=re.M)
    return [set(re.findall(r"--[a-z0-9-]+", re.sub(r"\[[^]]*\]|\(.*", "", line))) for line in lines]


def usage_faults(vormik, runs):
    """The examples whose command fits none of its usage lines."""
    faults = []
    for number, command, _ in runs:
        words = shlex.split(command.split("\n")[0].split("|")[0].replace("<<'EOF'", ""))
        if len(words) < 2 or words[0] != "vormik" or words[1].startswith("-"):
            continue
        given = {word.split("=")[0] for word in words if word.startswith("--")}
        lines = usage_lines(vormik, words[1])
        if not any(asked <= given for asked in lines):
            faults.append(f"line {number}: {command} fits no usage line of vormik {words[1]} --help "
                          f"(they ask for {[sorted(asked) for asked in lines]})")
    return faults


def main():
    readme = pathlib.Path(sys.argv[1]).read_text(encoding="utf-8")
    vormik = pathlib.Path(sys.argv[2]).resolve()
    runs, faults = examples(readme)
    faults += usage_faults(vormik, runs)
    for fault in faults:
        print(f"FAIL: {fault}")
    failures = len(faults)
    files = {}  # name: the text the README's latest `cat > name` wrote
    with tempfile.TemporaryDirectory() as work:
        bin_dir = pathlib.Path(work) / "bin"
        bin_dir.mkdir()
        (bin_dir / "vormik").symlink_to(vormik)
        env = dict(os.environ, PATH=f"{bin_dir}{os.pathsep}{os.environ.get('PATH', '')}", LC_ALL="C.UTF-8")
        for index, (number, command, expected) in enumerate(runs):
            run_dir = pathlib.Path(work) / f"example{index}"
            run_dir.mkdir()
            for name, data in files.items():
                (run_dir / name).write_bytes(data)
            done = subprocess.run(["bash", "-c", command], cwd=run_dir, env=env, capture_output=True, timeout=60)
            written = WRITES_FILE.match(command.split("\n")[0])
            if written:
                files[written.group(1)] = (run_dir / written.group(1)).read_bytes()
            shutil.rmtree(run_dir)
            got = done.stdout.decode("utf-8", "replace").replace("\r\n", "\n")
            if got != expected:
                failures += 1
                print(f"FAIL: line {number}: {command}\n--- expected\n{expected}--- got\n{got}--- stderr\n"
                      f"{done.stderr.decode('utf-8', 'replace')}")
    print(f"README examples: {len(runs)} run, {failures} failed")
    return 1 if failures or not runs else 0


if __name__ == "__main__":
    sys.exit(main())
