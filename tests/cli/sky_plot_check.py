#!/usr/bin/env python3
"""`vormik plan --plot`: the SVG parses as XML, is SVG 1.1 without scripts or
references outside itself and a few kilobytes small, and shows every listed
body exactly once at the place its Hs and Zn give; the README's example plot
is the program's own.

Usage: sky_plot_check.py VORMIK README EXAMPLE_SVG
"""
import json
import math
import os
import pathlib
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from check_failures import check, failures, report  # noqa: E402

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
NOT_LISTED = ("#808080", "0.25")  # the fill of the sky the limiters leave out
PLOTS = 300
MOST_OVERLAPS = 30  # 20 measured; 1783 when labels went by marks and labels alone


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
    # The sky below the horizon is shaded unlike the sky the limiters leave out,
    # and the legend shows each shade that is drawn.
    fill = lambda e: (e.get("fill"), e.get("fill-opacity"))
    swatches = {fill(r) for r in root.iter(SVG + "rect") if r.get("width") == "12"}
    for path in root.iter(SVG + "path"):
        if path.get("class") in ("below-horizon", "below-min-hs", "outside-zn"):
            check(fill(path) in swatches, f"{what}: the {path.get('class')} shade is not in the legend")
            check((path.get("class") == "below-horizon") == (fill(path) != NOT_LISTED),
                  f"{what}: the {path.get('class')} shade {fill(path)}")


LABEL_FONT, CHAR_WIDTH = 10, 5.8  # the body labels' font size and the width of a character in it


def text_box(x, y, text, size=LABEL_FONT, anchor="start"):
    width = len(text) * CHAR_WIDTH * size / LABEL_FONT
    left = x - width / 2 if anchor == "middle" else x
    return (left, y - size + 2, left + width, y + 2)


def overlap(a, b):
    return max(0, min(a[2], b[2]) - max(a[0], b[0])) * max(0, min(a[3], b[3]) - max(a[1], b[1]))


def count_overlaps(svg_bytes):
    """Body labels that cover another body's mark, a best sight's ring, another
    label, an altitude ring's label or a compass point: (labels, overlaps)."""
    root = ET.fromstring(svg_bytes)
    fixed = []  # the texts of the grid
    for group in root.iter(SVG + "g"):
        if group.get("fill") == "#404040" or group.get("font-size") == "13":
            size = float(group.get("font-size"))
            for t in group.findall(SVG + "text"):
                fixed.append(text_box(float(t.get("x")), float(t.get("y")), t.text, size,
                                      t.get("text-anchor") or group.get("text-anchor") or "start"))
    labels, marks = [], []  # (body, box)
    for group in root.iter(SVG + "g"):
        if "body" not in (group.get("class") or "").split():
            continue
        x, y = map(float, re.fullmatch(r"translate\(([-\d.]+),([-\d.]+)\)", group.get("transform")).groups())
        name = group.find(SVG + "title").text
        shape = group[1]
        if shape.tag == SVG + "circle":
            size = float(shape.get("r"))
        else:
            size = float(re.match(r"M0,-([\d.]+)", shape.get("d")).group(1))
        marks.append((name, (x - size, y - size, x + size, y + size)))
        for ring in group.findall(SVG + "circle"):
            if ring.get("fill") == "none":
                r = float(ring.get("r"))
                marks.append((name, (x - r, y - r, x + r, y + r)))
        t = group.find(SVG + "text")
        labels.append((name, text_box(x + float(t.get("x")), y + float(t.get("y")), name)))
    overlaps = 0
    for i, (name, box) in enumerate(labels):
        others = [b for n, b in marks if n != name] + [b for n, b in marks if n == name][1:]
        others += [b for j, (_, b) in enumerate(labels) if j > i] + fixed
        overlaps += sum(overlap(box, other) > 1 for other in others)
    return len(labels), overlaps


def check_label_overlaps(vormik):
    """Crowded skies (every body, down to magnitude 4) at places and times
    spread over the almanac: the overlaps counted are few."""
    random = __import__("random").Random(21)
    labels = overlaps = 0
    for i in range(PLOTS):
        args = ["--lat", f"{random.uniform(-70, 70):.1f}", "--lon", f"{random.uniform(-180, 180):.1f}",
                "--date", f"{random.randint(1950, 2049)}-{random.randint(1, 12):02}-{random.randint(1, 28):02}",
                "--base", random.choice(["et", "mt", "g"]), "--min-hs", random.choice(["-90", "0", "10"]),
                "--max-mag", random.choice(["2.1", "3", "4"]), "--best", random.choice(["2", "3", "4"])]
        n, o = count_overlaps(run(vormik, args + ["--plot", "-"]))
        labels, overlaps = labels + n, overlaps + o
    print(f"label overlaps: {overlaps} in {PLOTS} plots of {labels} labels")
    check(overlaps <= MOST_OVERLAPS, f"{overlaps} label overlaps in {PLOTS} plots, more than {MOST_OVERLAPS}")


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

    check_label_overlaps(vormik)

    return report(f"sky plots: {len(CASES) + 1} drawn, {len(failures)} failures", shown=40)


if __name__ == "__main__":
    sys.exit(main())
