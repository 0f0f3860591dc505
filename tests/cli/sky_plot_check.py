#!/usr/bin/env python3
"""`vormik plan --plot`: the SVG parses as XML, is SVG 1.1 without scripts or
references outside itself and a few kilobytes small, and shows every listed
body exactly once at the place its Hs and Zn give; the README's example plot
is the program's own.

Usage: sky_plot_check.py VORMIK README EXAMPLE_SVG
"""
import json
import math
import pathlib
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

SVG = "{http://www.w3.org/2000/svg}"
CASES = [
    ["--best", "3"],
    ["--min-hs", "-90", "--max-mag", "4", "--zn", "300-60", "--best", "4"],
    ["--lat", "33S52", "--lon", "151E13", "--date", "1995-03-15", "--base", "s", "--time", "19:00", "--best", "2"],
    ["--lat", "70N", "--lon", "20E", "--date", "1990-06-21", "--base", "mt"],
    ["--lat", "0N", "--lon", "0", "--date", "1988-03-21", "--base", "mt", "--zn", "90-270", "--min-hs", "30"],
]
# The README's example, as its text gives it.
EXAMPLE = "vormik plan --lat 38N40.0 --lon 9W20 --date 2026-03-15 --best 3 --plot sky.svg"
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def run(vormik, args, cwd=None):
    done = subprocess.run([vormik, "plan", "--no-saved"] + args, capture_output=True, timeout=60, cwd=cwd)
    check(done.returncode == 0, f"{args}: exit status {done.returncode}: {done.stderr!r}")
    return done.stdout


def check_plot(what, svg_bytes, listing):
    check(len(svg_bytes) < 16 * 1024, f"{what}: {len(svg_bytes)} bytes")
    text = svg_bytes.decode("utf-8")
    check("<!DOCTYPE" not in text and "<!ENTITY" not in text, f"{what}: a document type or an entity")
    root = ET.fromstring(svg_bytes)
    check(root.tag == SVG + "svg" and root.get("version") == "1.1", f"{what}: not an SVG 1.1 root")
    for element in root.iter():
        check(element.tag.startswith(SVG), f"{what}: an element outside SVG: {element.tag}")
        check(element.tag not in (SVG + "script", SVG + "foreignObject", SVG + "image", SVG + "use"),
              f"{what}: a {element.tag}")
        for name, value in element.attrib.items():
            check(not name.endswith("href") and "url(" not in value and not name.startswith("on"),
                  f"{what}: {name}={value!r}")
    horizon = [c for c in root.iter(SVG + "circle") if c.get("class") == "horizon"]
    check(len(horizon) == 1, f"{what}: {len(horizon)} horizon circles")
    cx, cy, radius = (float(horizon[0].get(k)) for k in ("cx", "cy", "r"))
    groups = [g for g in root.iter(SVG + "g") if "body" in (g.get("class") or "").split()]
    names = [g.find(SVG + "title").text for g in groups]
    bodies = listing["bodies"]
    check(sorted(names) == sorted(b["name"] for b in bodies), f"{what}: bodies {names}")
    for body in bodies:
        found = [g for g, name in zip(groups, names) if name == body["name"]]
        check(len(found) == 1, f"{what}: {body['name']} drawn {len(found)} times")
        if len(found) != 1:
            continue
        x, y = map(float, re.fullmatch(r"translate\(([-\d.]+),([-\d.]+)\)", found[0].get("transform")).groups())
        r = radius * (90 - body["hs"]) / 90
        want = (cx + r * math.sin(math.radians(body["zn"])), cy - r * math.cos(math.radians(body["zn"])))
        check(math.dist((x, y), want) <= 1, f"{what}: {body['name']} at {x},{y}, not {want}")
        check(body["kind"] in found[0].get("class").split(), f"{what}: {body['name']} without its kind")
    best = sorted(n for g, n in zip(groups, names) if "best" in g.get("class").split())
    check(best == sorted(listing.get("best", {}).get("bodies", [])), f"{what}: best ringed {best}")


def main():
    vormik = str(pathlib.Path(sys.argv[1]).resolve())
    readme, example = pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    for args in CASES:
        what = " ".join(args)
        listing = json.loads(run(vormik, args + ["--format", "json"]))
        check_plot(what, run(vormik, args + ["--plot", "-"]), listing)

    text = readme.read_text(encoding="utf-8")
    check(EXAMPLE in text, f"the README does not give the example {EXAMPLE!r}")
    check(f"]({example.parent.name}/{example.name})" in text, "the README does not show the example's plot")
    with tempfile.TemporaryDirectory() as work:
        run(vormik, EXAMPLE.split()[2:], cwd=work)
        made = (pathlib.Path(work) / "sky.svg").read_bytes()
    check(made == example.read_bytes(), f"{example} is not the plot the README's example draws now "
                                        f"(make it again with: {EXAMPLE}, from a directory without a saved file)")
    listing = json.loads(run(vormik, EXAMPLE.split()[2:-2] + ["--format", "json"]))
    check_plot("the README's example", made, listing)

    for failure in failures[:40]:
        print("FAIL:", failure)
    print(f"sky plots: {len(CASES) + 1} drawn, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
