#!/usr/bin/env python3
"""Joins a stretch script tuned on its own onto the end of the main road.

    tools/join_stretch.py ROAD STRETCH --offset N --tag T --cut-frame F [-o OUT]

The road's input lines from frame F on (and its final state checks, the ones that name no dump)
are dropped: the stretch plays from there instead. The stretch's lines of frames 1-5 (its `set` and
`goto` lines that stand in for the road before it) are dropped, every other line is moved N frames
later, and its dumps are renamed T_NAME.json so they cannot clash with the road's. The stretch's
header comment goes in front of its lines, and its final state checks become the road's.

Pick N so that the stretch's first frame in its first room falls on the road's first frame in
that room; then check the join by running the road.
"""
import argparse
import re
import sys

LINE = re.compile(r"^(\d+)(\s.*)$")
DUMP = re.compile(r"\b(dump|shot)\s+(\S+)")
EXPECT_FILE = re.compile(r"^#expect\s+([^:\s]+\.json):(.*)$")


def split(lines):
    header, frames, body, expects_file, expects_final = [], None, [], [], []
    in_header = True
    for line in lines:
        s = line.rstrip("\n")
        if s.startswith("#frames"):
            frames = int(s.split()[1])
            in_header = False
        elif s.startswith("#expect"):
            (expects_file if EXPECT_FILE.match(s) else expects_final).append(s)
        elif in_header and (s.startswith("#") or not s.strip()):
            header.append(s)
        else:
            in_header = False
            body.append(s)
    return header, frames, body, expects_file, expects_final


def frame_of(s):
    m = LINE.match(s)
    return int(m.group(1)) if m else None


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("road")
    ap.add_argument("stretch")
    ap.add_argument("--offset", type=int, required=True)
    ap.add_argument("--tag", required=True)
    ap.add_argument("--cut-frame", type=int, required=True)
    ap.add_argument("-o", "--out")
    a = ap.parse_args()

    with open(a.road, encoding="utf-8") as f:
        r_head, r_frames, r_body, r_exp, _ = split(f.readlines())
    with open(a.stretch, encoding="utf-8") as f:
        s_head, s_frames, s_body, s_exp, s_final = split(f.readlines())
    if r_frames is None or s_frames is None:
        sys.exit("both scripts need a #frames line")

    kept = []
    for s in r_body:
        n = frame_of(s)
        if n is None or n < a.cut_frame:
            kept.append(s)
    while kept and not kept[-1].strip():
        kept.pop()

    def rename(m):
        return f"{m.group(1)} {a.tag}_{m.group(2)}"

    moved = []
    for s in s_body:
        n = frame_of(s)
        if n is None:
            moved.append(s)
            continue
        if n <= 5:
            continue
        if n + a.offset < a.cut_frame:
            sys.exit(f"stretch line '{s}' would land before the cut at frame {a.cut_frame}")
        rest = DUMP.sub(rename, LINE.match(s).group(2))
        moved.append(f"{n + a.offset}{rest}")

    out = list(r_head)
    out.append(f"#frames {max(s_frames + a.offset, a.cut_frame)}")
    out += kept
    out += [h for h in s_head if h.strip()]
    out += moved
    out += r_exp
    for e in s_exp:
        m = EXPECT_FILE.match(e)
        out.append(f"#expect {a.tag}_{m.group(1)}:{m.group(2)}")
    out += s_final
    text = "\n".join(out) + "\n"
    if a.out:
        with open(a.out, "w", encoding="utf-8") as f:
            f.write(text)
    else:
        sys.stdout.write(text)


if __name__ == "__main__":
    main()
