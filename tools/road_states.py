#!/usr/bin/env python3
"""Plays the main road once and writes the story states it meets each room in, for the world
check (tests/game/overworld/world_check_test.cpp).

    tools/road_states.py [--build build] [--road tests/scenarios/story/whole_opening.txt]

The game's `--rooms FILE` writes the globals on entering each room. Kept: the globals of the
first room as the base, and for each room one state per story value (the first met), as the
globals that differ from the base (a list's elements one by one); plus the road's room-to-room
steps, which count as ways in. Written to tests/fixtures/world_check/road_states.json.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# The globals that say where the story stands and who walks in the party: what rooms read
# when they set themselves up.
KEEP = {"plot", "darkzone", "chapter", "char", "flag", "tempflag"}


def diff(base, cur, name, out):
    if isinstance(cur, dict):
        return  # maps (saved files) are not story
    if isinstance(cur, list) and isinstance(base, list) and len(base) == len(cur):
        for i, (b, c) in enumerate(zip(base, cur)):
            diff(b, c, f"{name}[{i}]", out)
        return
    if isinstance(cur, list):
        return
    if cur != base:
        out[name] = cur


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default="build")
    ap.add_argument("--road", default="tests/scenarios/story/whole_opening.txt")
    a = ap.parse_args()
    road = os.path.join(ROOT, a.road)
    frames = 0
    for line in open(road):
        if line.startswith("#frames"):
            frames = int(line.split()[1])
    with tempfile.TemporaryDirectory() as tmp:
        log = os.path.join(tmp, "rooms.jsonl")
        os.makedirs(os.path.join(tmp, "save"))
        subprocess.run([os.path.join(ROOT, a.build, "velmorise"), "--headless", "--seed", "1",
                        "--frames", str(frames), "--save-dir", "save", "--input", road,
                        "--rooms", log], cwd=tmp, check=True, stdout=subprocess.DEVNULL)
        lines = [json.loads(l) for l in open(log)]
    if not lines:
        sys.exit("no rooms logged")
    base = {k: v for k, v in lines[0]["globals"].items() if k in KEEP}
    rooms, transitions, prev = {}, [], None
    for l in lines:
        room, g = l["room"], l["globals"]
        if prev and prev != room and [prev, room] not in transitions:
            transitions.append([prev, room])
        prev = room
        plots = rooms.setdefault(room, {})
        if g["plot"] in plots:
            continue
        d = {}
        for k, v in g.items():
            if k not in base:
                continue
            diff(base[k], v, k, d)
        d["plot"] = g["plot"]
        plots[g["plot"]] = d
    out = {"base": {k: v for k, v in base.items() if not isinstance(v, list)},
           "rooms": {r: list(p.values()) for r, p in rooms.items()},
           "transitions": transitions}
    # Lists in the base go element by element, as the states do.
    for k, v in base.items():
        if isinstance(v, list):
            flat = {}
            diff([None] * len(v) if not v or not isinstance(v[0], list) else [[None] * len(x) for x in v],
                 v, k, flat)
            out["base"].update({n: x for n, x in flat.items() if x not in (0, None, "")})
    dest = os.path.join(ROOT, "tests/fixtures/world_check/road_states.json")
    os.makedirs(os.path.dirname(dest), exist_ok=True)
    with open(dest, "w") as f:
        json.dump(out, f, indent=0, sort_keys=True, separators=(",", ":"))
        f.write("\n")
    print(f"{len(lines)} rooms entered, {len(rooms)} rooms, "
          f"{sum(len(p) for p in rooms.values())} states -> {dest}")


if __name__ == "__main__":
    main()
