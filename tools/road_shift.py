#!/usr/bin/env python3
"""Moves a road script's input lines from one frame on, to make room for a scene that grew.

    tools/road_shift.py ROAD --at F --by N [--insert FILE] [--stretch-holds] [-o OUT]

Every input line of frame F or later moves N frames later (N may be negative, to close a gap;
lines that would land before F are refused), and `#frames` grows by N. With --insert, FILE's
input lines (absolute frames, meant to fall in F .. F+N-1 for a positive N) go in after the
lines they follow. Checks (`#expect`) name dumps, not frames, so they stay as they are.
With --stretch-holds, a `hold KEY T` line that begins before F and lets go at F or later
lasts N frames longer, so its release moves with the rest (a walk that must go on further).

A change to the road is a list of these calls, each against the road as the one before left
it, so two changes made apart can be joined by running both lists in order.
"""
import argparse
import re
import sys

LINE = re.compile(r"^(\d+)(\s.*)$")
HOLD = re.compile(r"^(\s+hold\s+\S+\s+)(\d+)(.*)$")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("road")
    ap.add_argument("--at", type=int, required=True)
    ap.add_argument("--by", type=int, required=True)
    ap.add_argument("--insert")
    ap.add_argument("--stretch-holds", action="store_true")
    ap.add_argument("-o", "--out")
    a = ap.parse_args()

    with open(a.road, encoding="utf-8") as f:
        lines = f.read().splitlines()
    extra = []
    if a.insert:
        with open(a.insert, encoding="utf-8") as f:
            extra = [s for s in f.read().splitlines() if LINE.match(s)]

    out, placed = [], False
    for s in lines:
        if s.startswith("#frames"):
            out.append("#frames %d" % (int(s.split()[1]) + a.by))
            continue
        m = LINE.match(s)
        if m and int(m.group(1)) >= a.at:
            if not placed:
                out.extend(extra)
                placed = True
            moved = int(m.group(1)) + a.by
            if moved < a.at:
                sys.exit("road_shift: frame %s would move before %d" % (m.group(1), a.at))
            out.append("%d%s" % (moved, m.group(2)))
        elif m and a.stretch_holds and HOLD.match(m.group(2)):
            h = HOLD.match(m.group(2))
            start, length = int(m.group(1)), int(h.group(2))
            if start + length >= a.at:
                length += a.by
                if length < 1:
                    sys.exit("road_shift: the hold at frame %d would end before it begins" % start)
            out.append("%d%s%d%s" % (start, h.group(1), length, h.group(3)))
        else:
            out.append(s)
    if not placed and extra:
        # Nothing came after F: the inserted lines go after the road's last input line.
        last = max((i for i, s in enumerate(out) if LINE.match(s)), default=len(out) - 1)
        out[last + 1:last + 1] = extra
    with open(a.out or a.road, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
