"""Apparent geocentric places from PyEphem, the accuracy tool's second reference.

Reads from standard input one line of body names separated by tabs (the Sun,
the Moon, the planets and navigational stars by the almanac's names), then one
Julian day in UT and the reference's TT − UT in seconds a line. Writes a line
with PyEphem's version, then for each Julian day one line with the Greenwich
hour angle and the declination, degrees, of every body in the order named.

The bodies are placed for the reference's TT − UT: after 2020 PyEphem's own
extrapolation of it runs up to half a minute ahead, which would move the Moon
by some 15 seconds of arc and hide what the comparison is for.
"""
import math
import sys

import ephem

SOLAR_SYSTEM = {
    "Sun": ephem.Sun, "Moon": ephem.Moon, "Venus": ephem.Venus,
    "Mars": ephem.Mars, "Jupiter": ephem.Jupiter, "Saturn": ephem.Saturn,
}
# PyEphem's catalogue spells one name otherwise.
STAR_NAMES = {"Al Na'ir": "Alnair"}
# PyEphem counts days from 1899 December 31, 12 h.
DUBLIN_JD = 2415020.0
MAX_LINE = 64


def body_of(name):
    if name in SOLAR_SYSTEM:
        return SOLAR_SYSTEM[name]()
    return ephem.star(STAR_NAMES.get(name, name))


def at_date(date):
    """An observer at the Earth's centre for the geocentric places, of that date."""
    observer = ephem.Observer()
    observer.lat = observer.lon = "0"
    observer.pressure = 0
    observer.date = observer.epoch = date
    return observer


def main():
    names = sys.stdin.readline().rstrip("\n").split("\t")
    try:
        bodies = [body_of(n) for n in names]
    except KeyError as e:
        sys.exit(f"pyephem_places: no star {e} in PyEphem's catalogue")
    print(f"PyEphem {ephem.__version__}")
    for line in sys.stdin:
        if len(line) > MAX_LINE:
            sys.exit("pyephem_places: line too long")
        jd_ut, delta_t = (float(field) for field in line.split())
        if not 2378496.5 <= jd_ut <= 2524593.5 or not -100 < delta_t < 1000:  # 1800 to 2200
            sys.exit(f"pyephem_places: {line.strip()} out of range")
        ut = ephem.Date(jd_ut - DUBLIN_JD)
        gast = math.degrees(at_date(ut).sidereal_time())
        placed = at_date(ut + (delta_t - ephem.delta_t(ut)) / 86400)
        places = []
        for body in bodies:
            body.compute(placed)
            gha = (gast - math.degrees(body.g_ra)) % 360
            places.append(f"{gha:.9f} {math.degrees(body.g_dec):.9f}")
        print(" ".join(places))


if __name__ == "__main__":
    main()
