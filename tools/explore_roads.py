#!/usr/bin/env python3
"""Every road's every state, played on by curious players, and every choice box the roads meet
answered each way: `make explore`.

The roads are the main road, the alternate route's road and every side road (a script that starts
`0 branch ...` and writes dumps). Each is played by the game with `--explore SEEDS --choice-sweep`
in a folder of its own under OUT; the game forks a player at each of the road's dump lines and an
answerer at each choice box. What they found is printed here, a finding a line with the input
script that shows it.

usage: tools/explore_roads.py BINARY [--seeds 1,2,3] [--frames 3000] [--jobs N] [--roads N]
                              [--out DIR] [ROAD ...]
"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SCENARIOS = ROOT / "tests/scenarios"


def roads():
    out = [SCENARIOS / "story/whole_opening.txt", SCENARIOS / "altroute/alt_route_road.txt"]
    for p in sorted(SCENARIOS.rglob("*.txt")):
        if p in out:
            continue
        text = p.read_text(errors="replace").splitlines()
        first = next((l for l in text if l and not l.startswith("#")), "")
        if first.startswith("0 branch ") and any(" dump " in l for l in text):
            out.append(p)
    return [p for p in out if p.exists()]


def play(binary, road, args, jobs):
    name = str(road.relative_to(SCENARIOS)).replace("/", "_")[:-4]
    work = Path(args.out) / name
    # A road starts from an empty save folder: saves an earlier run left would change its first screens.
    shutil.rmtree(work, ignore_errors=True)
    (work / "save").mkdir(parents=True)
    cmd = [binary, "--headless", "--save-dir", "save", "--input", str(road), "--layout-check",
           "--explore", args.seeds, "--explore-frames", str(args.frames), "--explore-jobs", str(jobs),
           "--choice-sweep", "--explore-markers", "--explore-out", "out"]
    with open(work / "run.log", "w") as log:
        subprocess.run(cmd, cwd=work, stdout=log, stderr=subprocess.STDOUT)
    try:
        return name, json.loads((work / "out/summary.json").read_text())
    except (OSError, ValueError):
        return name, None


def strip_places(message):
    """A layout message without its rectangles, as the explorer words its findings."""
    return re.sub(r"\((?:[\d ,.\-+e])+\)", "", message).replace("\\n", " ").replace(" ", "")


def replays(binary, finding):
    """Whether the finding's own script, played back under --layout-check, shows it again."""
    script = finding.get("script", "")
    if not script or not os.path.exists(script):
        return False
    work = Path(script).parent / ("replay-" + Path(script).stem)
    shutil.rmtree(work, ignore_errors=True)
    (work / "save").mkdir(parents=True)
    r = subprocess.run([binary, "--headless", "--save-dir", str(work / "save"), "--layout-check", "--input", script],
                       cwd=Path(script).parent, capture_output=True, text=True, errors="replace")
    shutil.rmtree(work, ignore_errors=True)
    want = finding.get("detail", "").replace(" ", "")
    return any(want == strip_places(l.split(": ", 3)[-1]) for l in r.stderr.splitlines() if "layout check:" in l)


def rooms_of(binary, road, out):
    work = Path(out) / ("rooms_" + str(road.relative_to(SCENARIOS)).replace("/", "_")[:-4])
    shutil.rmtree(work, ignore_errors=True)
    (work / "save").mkdir(parents=True)
    subprocess.run([binary, "--headless", "--save-dir", "save", "--input", str(road), "--rooms", "rooms.txt"],
                   cwd=work, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    first = {}
    for line in (work / "rooms.txt").read_text().splitlines() if (work / "rooms.txt").exists() else []:
        j = json.loads(line)
        p = j["globals"].get("plot")
        if isinstance(p, (int, float)):
            first[j["room"]] = min(p, first.get(j["room"], p))
    return first


def write_room_fixture(args, chosen):
    """The story value at which any road first enters each room: the explorer's story-order check
    counts a room entered from then on as in order."""
    first = {}
    with ThreadPoolExecutor(args.jobs) as pool:
        for rooms in pool.map(lambda r: rooms_of(args.binary, r, args.out), chosen):
            for room, p in rooms.items():
                first[room] = min(p, first.get(room, p))
    path = ROOT / "tests/fixtures/explore/road_rooms.json"
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(dict(sorted(first.items())), indent=1) + "\n")
    print(f"{path}: {len(first)} rooms from {len(chosen)} roads")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binary")
    ap.add_argument("--seeds", default="1,2,3")
    ap.add_argument("--frames", type=int, default=3000)
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    ap.add_argument("--roads", type=int, default=3, help="roads played at once")
    ap.add_argument("--out", default="build/explore")
    ap.add_argument("--write-room-fixture", action="store_true",
                    help="play every road once and keep the story value at which each first enters each room")
    ap.add_argument("road", nargs="*")
    args = ap.parse_intermixed_args()
    args.binary = str(Path(args.binary).resolve())
    chosen = [Path(r).resolve() for r in args.road] or roads()
    if args.write_room_fixture:
        write_room_fixture(args, chosen)
        return 0
    per_road = max(1, args.jobs // args.roads)
    total = {"dumps": 0, "copies": 0, "frames": 0, "choices": 0, "answers": 0}
    census = {"states": 0, "rooms": 0, "spots": 0, "doors": 0, "walked": 0, "through": 0}
    findings = []
    with ThreadPoolExecutor(args.roads) as pool:
        for name, s in pool.map(lambda r: play(args.binary, r, args, per_road), chosen):
            if s is None:
                print(f"{name}: no summary (see {args.out}/{name}/run.log)")
                findings.append({"kind": "no_summary", "room": "-", "road": name, "detail": "the run left no summary"})
                continue
            for k in total:
                total[k] += int(s.get(k, 0))
            for k in census:
                census[k] += int(s.get("census", {}).get(k, 0))
            print(f"{name}: {s['dumps']} dumps, {s['copies']} players, {s['frames']} frames, "
                  f"{s['choices']} choice boxes, {s['answers']} answers, {len(s['findings'])} findings")
            for f in s["findings"]:
                f["road"] = name
                findings.append(f)
    print(f"explore: {len(chosen)} roads, {total['dumps']} dumps, seeds {args.seeds}, {total['copies']} players, "
          f"{total['frames']} frames; {total['choices']} choice boxes, {total['answers']} answers")
    print(f"explore: census of {census['states']} road states (rooms counted by road: {census['rooms']}): "
          f"{census['spots']} spots the player's own step reaches, {census['doors']} doors it touches, "
          f"{census['walked']} walked to by input, {census['through']} of them passed through")
    # Each distinct layout finding is played back from its script: one the replay does not show
    # means the explorer's copy and its script disagree.
    distinct = {}
    for f in findings:
        if f["kind"] == "layout":
            distinct.setdefault((f.get("room"), f.get("detail")), f)
    with ThreadPoolExecutor(args.jobs) as pool:
        shown = list(pool.map(lambda f: replays(args.binary, f), distinct.values()))
    for f, ok in zip(distinct.values(), shown):
        f["replays"] = ok
    if distinct:
        print(f"explore: {sum(shown)} of {len(distinct)} distinct layout findings show again when their script is played")
    kinds = {}
    for f in findings:
        kinds[f["kind"]] = kinds.get(f["kind"], 0) + 1
    print(f"explore: {len(findings)} findings: " + ", ".join(f"{k} {n}" for k, n in sorted(kinds.items())))
    for f in findings:
        again = "" if "replays" not in f else " (plays back)" if f["replays"] else " (NOT shown when played back)"
        print(f"{f['kind']} in {f.get('room', '-')} ({f['road']}, frame {f.get('frame', '-')}): {f.get('detail', '')}{again}")
        if f.get("script"):
            print(f"    {f['script']}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
