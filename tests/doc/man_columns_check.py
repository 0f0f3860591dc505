#!/usr/bin/env python3
"""The manual page's lists of columns and JSON members against what the
program writes: every CSV header, every input file's columns and the JSON
members the page lists one by one, in their order.

Usage: man_columns_check.py PAGE VORMIK
"""
import json
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from check_failures import check, failures, report  # noqa: E402


def page_text(path):
    """The page as running text: requests' arguments kept, escapes undone."""
    words = []
    for line in open(path, encoding="utf-8"):
        line = line.rstrip("\n")
        if line.startswith('.\\"'):
            continue
        if line.startswith("."):
            line = line.split(" ", 1)[1] if " " in line else ""
        words.append(line)
    text = " ".join(words)
    text = re.sub(r"\\f[BIRP]", "", text).replace("\\-", "-").replace("\\(em", "-")
    return re.sub(r"\s+", " ", text)


def listed_after(text, lead):
    """The names listed after `lead` up to the sentence's end (a ';' or '. '),
    parentheses left out: "a, b and c"."""
    start = end = text.index(lead) + len(lead)
    depth = 0
    while end < len(text) and not (depth == 0 and (text[end] == ";" or text.startswith(". ", end))):
        depth += {"(": 1, ")": -1}.get(text[end], 0)
        end += 1
    listing = re.sub(r"\([^()]*\)", "", text[start:end])
    names = re.split(r",\s*|\s+and\s+", listing.strip())
    return [n.strip() for n in names if n.strip()]


def json_names_after(text, lead):
    """The quoted names of a JSON outline after `lead`, up to its closing '}.'."""
    start = text.index(lead) + len(lead)
    return re.findall(r'"(\w+)"', text[start:text.index("}.", start)])


def members(value):
    """The member names of a JSON value in their order, nested objects after
    their name, an array by its first element."""
    names = []
    if isinstance(value, dict):
        for name, inner in value.items():
            names.append(name)
            names += members(inner)
    elif isinstance(value, list) and value:
        names += members(value[0])
    return names


def run(vormik, args, stdin=""):
    done = subprocess.run([vormik] + args, input=stdin.encode(), capture_output=True, timeout=60)
    return done.stdout.decode(), done.stderr.decode()


SIGHTS = ("body,time,hs\nPolaris,2026-03-15T19:18:30Z,39 04.7\nPollux,2026-03-15T19:23:10Z,68 55.6\n"
          "Aldebaran,2026-03-15T19:28:40Z,57 54.6\n?,2026-03-15T19:28:40Z,57 54.6\n")
DR = ["--lat", "38N40", "--lon", "9W20", "--he", "3m"]


def main():
    page, vormik = sys.argv[1], sys.argv[2]
    text = page_text(page)

    def header(args, stdin=""):
        return run(vormik, args, stdin)[0].split("\r\n")[0].split(",")

    csv_lists = [
        ("plan", "each body with the columns ", header(["plan", "--no-saved", "--format", "csv"])),
        ("almanac --date", "hour and body with the columns ",
         header(["almanac", "--date", "2026-12-20", "--format", "csv"])),
        ("almanac --at", "Aries first, with the columns ",
         header(["almanac", "--at", "2026-12-20T18:00Z", "--format", "csv"])),
        ("reduce", "CSV (CR LF) has the columns ",
         header(["reduce", "--sights", "-", "--format", "csv"] + DR, SIGHTS)),
        ("identify", "candidates; CSV has the columns ",
         header(["identify", "--sights", "-", "--format", "csv"] + DR, SIGHTS)),
        ("fix", "CSV (RFC 4180, CR LF) has the columns ",
         header(["fix", "--sights", "-", "--format", "csv"] + DR, SIGHTS)),
    ]
    # The input files' columns, as the program names them when it passes a
    # column over (identify's, which reads them all) or refuses a header.
    sights_err = run(vormik, ["identify", "--sights", "-"] + DR, "body,time,hs,bogus\n")[1]
    batch_err = run(vormik, ["plan", "--no-saved", "--batch", "-"], "bogus\n")[1]
    csv_lists += [
        ("--sights", "whose header names some of the columns ", sights_err.split("\n")[0].rsplit(" ", 1)[1].split(",")),
        ("--batch", "some of the columns ", batch_err.split("\n")[0].rsplit(" ", 1)[1].split(",")),
    ]
    for what, lead, columns in csv_lists:
        if what == "--batch":
            lead = "in any case, some of the columns "
        check(lead in text, f"{what}: the page has no {lead!r}")
        if lead in text:
            listed = listed_after(text, lead)
            check(listed == columns, f"{what}: the page lists {listed}, the program writes {columns}")

    reduce_json = json.loads(run(vormik, ["reduce", "--sights", "-", "--format", "json"] + DR, SIGHTS)[0])
    identify_json = json.loads(run(vormik, ["identify", "--sights", "-", "--format", "json"] + DR, SIGHTS)[0])
    check(identify_json["sights"][0]["candidates"], "identify: no candidate to read the members of")
    at = json.loads(run(vormik, ["almanac", "--at", "2026-12-20T18:00Z", "--format", "json"])[0])
    at_top = {k: v for k, v in at.items() if k != "bodies"}
    json_lists = [
        ("reduce", 'JSON is {"sights": [{', ["sights"] + members(reduce_json["sights"][0])),
        ("identify", 'record a candidate); JSON is {"sights": [{',
         ["sights"] + members(identify_json["sights"][0])),
        ("almanac --at", "JSON is {",
         list(at_top) + ["bodies"] + members(at["bodies"][0]) + members(at["bodies"][2]) +
         members(at["bodies"][6])),
    ]
    for what, lead, names in json_lists:
        start = text.find(lead, text.find("Aries first, with the columns")) if what == "almanac --at" else 0
        check(lead in text[start:], f"{what}: the page has no {lead!r}")
        if lead in text[start:]:
            listed = json_names_after(text[start:], lead)
            if what != "almanac --at":
                listed = ["sights"] + listed if listed[0] != "sights" else listed
            check(listed == names, f"{what}: the page lists {listed}, the program writes {names}")

    return report(f"{len(failures)} failure(s)")


if __name__ == "__main__":
    sys.exit(main())
