#!/usr/bin/env python3
"""The visibility census over every dump of every road: `make explore` runs it after the explorer.

Each road (the main road, the alternate route's road and every side road, as tools/explore_roads.py
finds them) is played by the game with `--visibility`: at each of its dump lines every thing the
room draws is taken out of one frame in a forked copy, and one whose going changes no pixel is a
finding (covered, and by what; outside the room; drawn over a whole-view cover). Printed: the
states and things looked at, the findings by kind, and each finding with a road state that shows it.

usage: tools/visibility_census.py BINARY [--jobs N] [--out DIR] [ROAD ...]
"""
import argparse
import collections
import json
import os
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from explore_roads import SCENARIOS, roads  # noqa: E402


def census(binary, road, out):
    name = str(road.relative_to(SCENARIOS)).replace("/", "_")[:-4]
    work = Path(out) / name
    shutil.rmtree(work, ignore_errors=True)
    (work / "save").mkdir(parents=True)
    cmd = [binary, "--headless", "--save-dir", "save", "--input", str(road), "--visibility", "census.jsonl"]
    with open(work / "run.log", "w") as log:
        subprocess.run(cmd, cwd=work, stdout=log, stderr=subprocess.STDOUT)
    lines = []
    try:
        for line in (work / "census.jsonl").read_text().splitlines():
            try:
                lines.append(json.loads(line))
            except ValueError:
                pass
    except OSError:
        pass
    return name, lines


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binary")
    ap.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) // 2))
    ap.add_argument("--out", default="build/visibility_census")
    ap.add_argument("roads", nargs="*")
    a = ap.parse_intermixed_args()
    todo = [Path(r).resolve() for r in a.roads] if a.roads else roads()
    with ThreadPoolExecutor(a.jobs) as pool:
        results = list(pool.map(lambda r: census(os.path.abspath(a.binary), r, a.out), todo))
    states = things = battles = 0
    kinds = collections.Counter()
    found = {}
    for road, lines in results:
        for f in lines:
            if "looked" in f:
                states += 1
                things += f["looked"]
            elif f.get("battle"):
                battles += 1
            elif "kind" in f:
                key = (f["kind"], f["room"], f["thing"], f.get("by", ""))
                kinds[f["kind"]] += 1
                found.setdefault(key, (road, f["dump"], f.get("by_depth")))
    print(f"{len(results)} roads, {states} road states ({battles} in battle, skipped), {things} things drawn looked at")
    for k, n in sorted(kinds.items()):
        print(f"  {k}: {n}")
    for (kind, room, thing, by), (road, dump, depth) in sorted(found.items()):
        cover = f" by {by} at depth {depth:g}" if by else ""
        print(f"{kind}{cover}: {thing} in {room} ({road} {dump})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
