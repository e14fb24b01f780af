#!/usr/bin/env python3
"""Writes the sample data root's GRIB edition 1 wind file with eccodes' tools, through the GRIB
fixture makers: a sea breeze over Havnholm on 15 June 2024, from 06:00 to 18:00 UTC every three
hours, veering from 220 to 260 degrees and building from 4 to 8 m/s towards the afternoon, a
little stronger offshore (east).

Usage: make_sample_grib.py OUT.grb
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures",
                                "grib"))
import make_fixtures as mf  # noqa: E402

NI, NJ = 6, 5                  # 9.75E..11.00E, 55.50N..54.50N every 0.25 degrees
HOURS = [0, 3, 6, 9, 12]       # steps from 06:00 UTC
SPEEDS = [4.0, 5.5, 7.0, 8.0, 6.5]
FROM_DEG = [220.0, 230.0, 240.0, 250.0, 260.0]


def components(speed, from_deg):
    """u (towards east) and v (towards north) of wind blowing from from_deg, per grid point."""
    u, v = [], []
    for j in range(NJ):
        for i in range(NI):
            s = speed * (1.0 + 0.04 * i - 0.02 * j)
            rad = math.radians(from_deg + 2.0 * j)
            u.append(round(-s * math.sin(rad), 2))
            v.append(round(-s * math.cos(rad), 2))
    return u, v


def main():
    rules = mf.grid(ni=NI, nj=NJ, lat1=55.5, lon1=9.75)
    data = b""
    for step, speed, from_deg in zip(HOURS, SPEEDS, FROM_DEG):
        u, v = components(speed, from_deg)
        data += mf.message(33, u, hour=6, p1=step, bits=16, grid_rules=rules)
        data += mf.message(34, v, hour=6, p1=step, bits=16, grid_rules=rules)
    with open(sys.argv[1], "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
