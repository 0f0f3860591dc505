#!/usr/bin/env python3
"""The session's keys and the forms of a sextant reading, as its help page
shows them (the golden the session's test holds the screen to), against the
manual page's SESSION section and the README's session: every key of the
help is in the manual's list of keys and the other way round, the three give
the same forms of a reading, and each form reads as the same Hs in
`vormik reduce`.

Usage: session_doc_check.py VORMIK MAN_PAGE README HELP_GOLDEN
"""
import csv
import io
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from check_failures import check, failures  # noqa: E402


def roff_text(roff):
    """The words of roff source: requests, quotes and font escapes dropped, ° and ′ as themselves."""
    text = roff.replace("\\(de", "°").replace("\\(fm", "′").replace("\\-", "-")
    text = re.sub(r"\\f[BIRP]|\\c", "", text)
    return re.sub(r"^\.(TP|B|BR|BI|IR|RB|PP)\b ?", "", text, flags=re.M).replace('"', "")


def help_keys(help_page):
    """Each key the help lists, at the third column, its text after two blanks or on the lines below."""
    keys = set()
    for line in help_page.splitlines():
        found = re.match(r"^  (\S.*?)(?:  +\S|$)", line)
        if found:
            keys.update(k.strip() for k in found.group(1).split(","))
    return keys


def manual_keys(page):
    """The keys of the manual's SESSION section: the tags of its list after "The keys:"."""
    section = page.split(".SH SESSION\n", 1)[1].split("\n.SH ", 1)[0]
    listed = section.split("The keys:\n", 1)[1].split("\n.SS ", 1)[0]
    keys = set()
    for item in listed.split(".TP\n")[1:]:
        tag = roff_text(item.partition("\n")[0])
        keys.update(k.strip() for k in tag.split(","))
    return keys


def reading_forms(text, where):
    """The forms of a reading that a text gives: "as 39 04.7, …, or 39.078"."""
    words = " ".join(text.split()).replace("'", "′")
    found = re.search(r"as (39 04\.7, .*? or 39\.078)", words)
    check(found is not None, f"{where} gives no forms of a sextant reading (as 39 04.7, … or 39.078)")
    if not found:
        return []
    listed = re.sub(r" \([^)]*\)", "", found.group(1))
    return [form.strip() for form in re.split(r", | or ", listed)]


def main():
    vormik, man_page, readme, help_golden = sys.argv[1:5]
    page = open(man_page, encoding="utf-8").read()
    help_page = open(help_golden, encoding="utf-8").read()
    session = open(readme, encoding="utf-8").read().split("## At the sextant", 1)[1].split("\n## ", 1)[0]

    in_help, in_manual = help_keys(help_page), manual_keys(page)
    check(in_help, "the help page lists no keys")
    for key in sorted(in_help - in_manual):
        failures.append(f"the key {key} of the session's help is not in the manual's SESSION keys")
    for key in sorted(in_manual - in_help):
        failures.append(f"the key {key} of the manual's SESSION keys is not on the session's help page")

    manual_session = roff_text(page.split(".SH SESSION\n", 1)[1].split("\n.SH ", 1)[0])
    forms = {
        "the help page": reading_forms(help_page, "the help page"),
        "the manual page": reading_forms(manual_session, "the manual page"),
        "the README": reading_forms(session, "the README"),
    }
    for where, listed in forms.items():
        check(listed == forms["the help page"], f"{where} gives the forms {listed}, the help page {forms['the help page']}")
    # Each one the same reading, 39° 04.7′.
    for form in forms["the help page"]:
        done = subprocess.run([vormik, "reduce", "--body", "Polaris", "--time", "2026-03-15T19:18:30Z", "--hs",
                               form.replace("′", "'"), "--lat", "38N40", "--lon", "9W20", "--format", "csv"],
                              capture_output=True, text=True, timeout=60)
        if done.returncode != 0:
            failures.append(f"vormik reduce refuses the reading {form}: {done.stderr.strip()}")
            continue
        hs = float(next(csv.DictReader(io.StringIO(done.stdout)))["hs"])
        check(abs(hs - (39 + 4.7 / 60)) * 60 < 0.05, f"the reading {form} is {hs}°, not 39° 04.7′")

    for failure in failures:
        print("FAIL:", failure)
    if failures:
        return 1
    print(f"session doc check passed: {len(in_help)} keys, {len(forms['the help page'])} forms of a reading")
    return 0


if __name__ == "__main__":
    sys.exit(main())
