#!/usr/bin/env python3
"""Plays the main road once and writes the story states it meets each room in, for the world
check (tests/game/overworld/world_check_test.cpp).

    tools/road_states.py [--build build] [--road tests/scenarios/story/whole_opening.txt]

The game's `--rooms FILE` writes the globals on entering each room. Kept: the globals of the
first room as the base, and for each room one state per story value (the first met), as the
globals that differ from the base (a list's elements one by one); plus the road's room-to-room
steps, which count as ways in, and for each the story value it came into the room at on the stay
in which it first takes it. Written to tests/fixtures/world_check/road_states.json.

The roads that walk rooms off the main road (the secret route's) add those rooms too: one state
for each different value of what the routed doors and the rooms' set-up read there (the story
value and the route flags), since a room off the main road can change its doors along such a
road while the story value stands still. Their steps count as ways in as well.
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
# Roads besides the main one whose rooms off the main road are kept, and the flags that tell
# their states apart: the secret route's progress, the city's odd-room flags, the alternate
# route's progress and failure.
EXTRA_ROADS = ["tests/scenarios/side/secret_basement.txt", "tests/scenarios/secret/secret_road.txt"]
ROUTE_FLAGS = (309, 915, 916, 917, 918)


def play(build, road):
    """Plays a road once; the rooms it enters with their globals, in order."""
    frames = 0
    for line in open(road):
        if line.startswith("#frames"):
            frames = int(line.split()[1])
    with tempfile.TemporaryDirectory() as tmp:
        log = os.path.join(tmp, "rooms.jsonl")
        os.makedirs(os.path.join(tmp, "save"))
        cmd = [os.path.join(ROOT, build, "velmorise"), "--headless", "--seed", "1",
               "--save-dir", "save", "--input", road, "--rooms", log]
        if frames:
            cmd[2:2] = ["--frames", str(frames)]
        subprocess.run(cmd, cwd=tmp, check=True, stdout=subprocess.DEVNULL)
        return [json.loads(l) for l in open(log)]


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
    ap.add_argument("--extra", action="append", help="another road (default: EXTRA_ROADS)")
    a = ap.parse_args()
    lines = play(a.build, os.path.join(ROOT, a.road))
    if not lines:
        sys.exit("no rooms logged")
    base = {k: v for k, v in lines[0]["globals"].items() if k in KEEP}
    rooms, transitions, prev = {}, [], None
    # "A>B": the story value at which the main road came into A on the stay in which it first
    # went on from A into B (what the room itself raises the story to on the way is its own).
    through, came_in = {}, None
    for l in lines:
        room, g = l["room"], l["globals"]
        if prev and prev != room and [prev, room] not in transitions:
            transitions.append([prev, room])
        if prev and prev != room:
            through.setdefault(f"{prev}>{room}", came_in)
        if prev != room:
            came_in = g["plot"]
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
    main_rooms = set(rooms)
    for extra in a.extra or EXTRA_ROADS:
        prev = None
        # A stretch's first frames stand in for the road before it: where they go is no way in.
        branches = next((l for l in open(os.path.join(ROOT, extra)) if l[:1].isdigit()), "").split()[1:2] == ["branch"]
        for l in play(a.build, os.path.join(ROOT, extra)):
            room, g = l["room"], l["globals"]
            if not branches and l.get("frame", 0) <= 5:
                continue
            if prev and prev != room and [prev, room] not in transitions:
                transitions.append([prev, room])
            prev = room
            if room in main_rooms:
                continue
            flags = g.get("flag") or []
            key = (g["plot"],) + tuple(flags[f] if f < len(flags) else 0 for f in ROUTE_FLAGS)
            states = rooms.setdefault(room, {})
            if key in states:
                continue
            d = {}
            for k, v in g.items():
                if k in base:
                    diff(base[k], v, k, d)
            d["plot"] = g["plot"]
            states[key] = d
    out = {"base": {k: v for k, v in base.items() if not isinstance(v, list)},
           "rooms": {r: list(p.values()) for r, p in rooms.items()},
           "transitions": transitions, "through": through}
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
