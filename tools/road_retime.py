#!/usr/bin/env python3
"""Re-times a road script after a change in how the player moves or meets things.

    tools/road_retime.py SCRIPT --old-tree DIR [--old-script S] [--old-data D] [--new-data D]
                         [--old-binary B] [--binary B] [-o OUT] [--tries N] [--keep] [--state FILE]

DIR is a copy of the tree before the change (`git archive HEAD data tests/scenarios | tar -x -C DIR`):
its `data/` and its copy of SCRIPT (and of the road a side road branches off) are the old run.
The new run is this tree's data and SCRIPT (or OUT, as it is re-timed). Both play with `--trace`
(the room, the player's place and who steers him, frame by frame). The moments the two runs
meet something (a room entered, control taken or handed back, the story moving on, a battle)
are lined up in order; at the first that comes at another frame in the new run, the rest of the
script moves by the difference (tools/road_shift.py), from the key release that walked into it
when one comes shortly before it, so that the hold that got there lasts as long as it needs.
When the new run never meets it, the hold is stretched further and further until it does.
Repeated until every moment comes when it came before, then the script's `#expect` lines are
checked on the new run's dumps. A side road (`0 branch ROAD DUMP`) counts its frames from the
branch point in each run, so it is lined up against its own old run after the road it branches
off has been re-timed.

With --state, the moves made so far are written to FILE as they are made, and a later run with
the same FILE carries on from where the first was cut off, or from a line mended by hand past the
point it stopped at.

Prints what it moved, where the two runs still part (a place at a dump line that differs, a
moment that cannot be lined up) and the #expect lines that fail; exits 1 when any fail or when
the two runs could not be lined up.
"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LINE = re.compile(r"^(\d+)\s+(\S+)(.*)$")
DIRECTIONS = {"Left", "Right", "Up", "Down"}
# How far before a moment a key release counts as the hold that walked into it.
RELEASE_WINDOW = 60


def read_lines(path):
    with open(path, encoding="utf-8") as f:
        return f.read().splitlines()


def script_info(lines):
    """(#frames, (road, dump) when a side road, [(frame, command, args)])"""
    frames, branch, events = 120, None, []
    for s in lines:
        if s.startswith("#frames"):
            frames = int(s.split()[1])
            continue
        m = LINE.match(s)
        if not m:
            continue
        f, cmd, rest = int(m.group(1)), m.group(2), m.group(3).split("#")[0].split()
        if cmd == "branch" and f == 0 and not events:
            branch = (rest[0], rest[1])
        events.append((f, cmd, rest))
    return frames, branch, events


def expects(lines):
    out = []
    for s in lines:
        if s.startswith("#expect"):
            p = s.split(None, 3)
            if len(p) == 4:
                out.append((p[1], p[2], p[3].strip()))
    return out


def branch_start(script_path, branch):
    """The frame of the road's `dump NAME` line that a side road starts at (itself perhaps a side road)."""
    road = os.path.normpath(os.path.join(os.path.dirname(script_path), branch[0]))
    _, road_branch, events = script_info(read_lines(road))
    base = branch_start(road, road_branch) if road_branch else 0
    for f, cmd, args in events:
        if cmd == "dump" and args and args[0] == branch[1]:
            return base + f
    sys.exit("road_retime: %s has no line 'dump %s'" % (road, branch[1]))


class Run:
    """One headless run of a script: its trace and the dumps it wrote."""

    def __init__(self, binary, data_dir, script_path, workdir, until=None, reuse=False, road_from=None):
        lines = read_lines(script_path)
        frames, branch, _ = script_info(lines)
        if branch and road_from and not os.path.isabs(branch[0]):
            # A copy kept elsewhere (-o) names its road from the folder the side road lives in.
            script_path = workdir + "_input.txt"
            road = os.path.normpath(os.path.join(road_from, branch[0]))
            with open(script_path, "w", encoding="utf-8") as f:
                f.write("\n".join(re.sub(r"^(0\s+branch\s+)\S+", lambda m: m.group(1) + road, x) for x in lines) + "\n")
            branch = (road, branch[1])
        self.base = branch_start(script_path, branch) if branch else 0
        # A run cut short at `until` (the script's own frames) when only its start is needed.
        last = max((f for f, *_ in script_info(lines)[2]), default=0)
        self.cut = until is not None and until < (last if branch else frames)
        done = reuse and os.path.exists(os.path.join(workdir, "out.json"))
        if os.path.exists(workdir) and not done:
            shutil.rmtree(workdir)
        if not done:
            os.makedirs(os.path.join(workdir, "save"))
        for s in lines:  # files a script asks for in its save directory
            if s.startswith("#file "):
                _, name, text = s.split(None, 2)
                with open(os.path.join(workdir, "save", name), "w", encoding="utf-8") as f:
                    f.write(text.replace("\\n", "\n"))
        args_line = next((s[len("#args"):].split() for s in lines if s.startswith("#args")), [])
        cmd = [binary, "--headless", "--save-dir", "save", "--input", os.path.abspath(script_path),
               "--dump", "out.json", "--trace", "trace.txt", "--data-dir", data_dir] + args_line
        if self.cut:
            cmd += ["--frames", str(self.base + until)]
        elif not branch:
            cmd += ["--frames", str(frames)]
        if done:
            self.status, self.output, self.dir = 0, "", workdir
        else:
            p = subprocess.run(cmd, cwd=workdir, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            self.status, self.output, self.dir = p.returncode, p.stdout, workdir
        self.trace = []
        tp = os.path.join(workdir, "trace.txt")
        if os.path.exists(tp):
            for s in read_lines(tp):
                t = s.split()
                if len(t) < 7:
                    continue
                x = None if t[2] == "-" else float(t[2])
                y = None if t[3] == "-" else float(t[3])
                self.trace.append((int(t[0]) - self.base, t[1], x, y, t[4], t[5], t[6]))

    def moments(self):
        """(frame, what) each time the room, who steers, the story or the battle changes."""
        out, last = [], None
        for f, room, _x, _y, interact, plot, fighting in self.trace:
            if f < 0:
                continue
            key = (room, interact, plot, fighting)
            if key != last:
                out.append((f, key))
                last = key
        return out

    def place_at(self, frame):
        for f, room, x, y, *_ in self.trace:
            if f == frame:
                return room, x, y
        return None

    def dump(self, name):
        try:
            with open(os.path.join(self.dir, name), encoding="utf-8") as f:
                return json.load(f)
        except (OSError, ValueError):
            return None


def lookup(dump, path):
    m = re.match(r"^count\[(\w+)\]$", path)
    if m:
        return sum(1 for i in dump.get("instances", []) if i.get("type") == m.group(1))
    m = re.match(r"^instances\[(\w+)\]\.(\w+)(?:\[(\d+)\])?$", path)
    if m:
        for i in dump.get("instances", []):
            if i.get("type") != m.group(1):
                continue
            v = i.get(m.group(2), i.get("fields", {}).get(m.group(2)))
            if v is not None and m.group(3) is not None:
                v = v[int(m.group(3))] if isinstance(v, list) and int(m.group(3)) < len(v) else None
            return v
        return None
    cur = dump
    for part in path.split("."):
        key = part.split("[")[0]
        if not isinstance(cur, dict) or key not in cur:
            return None
        cur = cur[key]
        for k in re.findall(r"\[(\d+)\]", part):
            k = int(k)
            if not isinstance(cur, list) or k >= len(cur):
                return None
            cur = cur[k]
    return cur


def holds(got, op, want):
    if got is None:
        return False
    if isinstance(got, (int, float)) and not isinstance(got, bool):
        try:
            w = float(want)
        except ValueError:
            return False
        return {"==": got == w, "!=": got != w, "<": got < w, "<=": got <= w, ">": got > w,
                ">=": got >= w, "~=": abs(got - w) <= 0.01}.get(op, False)
    g = got if isinstance(got, str) else json.dumps(got, separators=(",", ":"))
    return {"==": g == want, "!=": g != want}.get(op, False)


def failing_expects(lines, run):
    bad = []
    for full, op, want in expects(lines):
        name, path = (full.split(":", 1) if ":" in full else ("out.json", full))
        d = run.dump(name)
        got = lookup(d, path) if d is not None else None
        if not holds(got, op, want):
            bad.append("%s %s %s (got %s)" % (full, op, want, json.dumps(got)))
    return bad


def script_digest(path):
    import hashlib
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def shift(path, at, by):
    subprocess.run([sys.executable, os.path.join(ROOT, "tools", "road_shift.py"), path, "--at", str(at),
                    "--by", str(by), "--stretch-holds"], check=True)


STRETCHES = (1, 2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 64)
# How many of the holds let go before a moment are tried when it is not met.
HOLDS_TRIED = 4


def direction_edges(events):
    keyed = []  # a `hold KEY T` is a press and, T frames on, a release
    for f, cmd, args in events:
        if cmd == "hold" and len(args) >= 2 and args[0] in DIRECTIONS:
            keyed += [(f, "press", args[0]), (f + int(args[1]), "release", args[0])]
        elif cmd in ("press", "release") and args and args[0] in DIRECTIONS:
            keyed.append((f, cmd, args[0]))
    keyed.sort(key=lambda e: e[0])
    return keyed


def cut_candidates(events, frame):
    """Where stretching may help a moment at `frame` come at all: at the moment while a key is
    held, then at each of the last few releases of a direction key before it, latest first."""
    held, releases = set(), []
    for f, cmd, key in direction_edges(events):
        if f > frame:
            break
        if cmd == "press":
            held.add(key)
        else:
            held.discard(key)
            releases.append(f)
    out = [frame] if held else []
    for f in reversed(releases):
        if f not in out and f >= 1:
            out.append(f)
        if len(out) >= HOLDS_TRIED:
            break
    return out


def try_stretches(a, new_data, out, trials, tmp, name, until):
    """The new run with the script moved by each (at, by), run side by side."""
    from concurrent.futures import ThreadPoolExecutor
    lines = read_lines(out)
    road_dir = os.path.dirname(os.path.abspath(a.script))

    def one(k):
        at, by = trials[k]
        path = os.path.join(tmp, "%s_trial%d.txt" % (name, k))
        fixed = []
        for s in lines:  # the copy lives elsewhere: its branch names its road in full
            m = re.match(r"^(0\s+branch\s+)(\S+)(\s.*)$", s)
            fixed.append(m.group(1) + os.path.join(road_dir, m.group(2)) + m.group(3) if m else s)
        with open(path, "w", encoding="utf-8") as f:
            f.write("\n".join(fixed) + "\n")
        shift(path, at, by)
        return Run(a.binary, new_data, path, os.path.join(tmp, "%s_trial%d" % (name, k)),
                   None if until is None else until + by)

    with ThreadPoolExecutor(max_workers=a.jobs) as pool:
        return list(pool.map(one, range(len(trials))))


def cut_for(events, frame):
    """Where the script moves from to make a moment at `frame` come later: the last release of a
    direction key shortly before it (the hold that walked into it), else the moment itself.
    Never at frame 0, which holds the script's seed or branch."""
    keyed = []  # a `hold KEY T` is a press and, T frames on, a release
    for f, cmd, args in events:
        if cmd == "hold" and len(args) >= 2 and args[0] in DIRECTIONS:
            keyed += [(f, "press", args), (f + int(args[1]), "release", args)]
        elif cmd in ("press", "release"):
            keyed.append((f, cmd, args))
    keyed.sort(key=lambda e: e[0])
    held, last_release = set(), None
    for f, cmd, args in keyed:
        if f > frame:
            break
        if args and args[0] in DIRECTIONS:
            if cmd == "press":
                held.add(args[0])
            else:
                held.discard(args[0])
                if f >= frame - RELEASE_WINDOW:
                    last_release = f
    if last_release is not None and not held:
        return max(1, last_release)
    return max(1, frame)


def to_new(moves, fo):
    """Where an old run's frame falls in the script as moved so far: moves are (old frame, by)."""
    return fo + sum(by for at, by in moves if at <= fo)


def first_parting(old, new, moves, before=None):
    """The first moment the runs meet at different frames (the script's moves allowed for):
    (old frame, new frame or None, what, whether the new run meets it next).
    With `before`, only the moments before that old frame count (the new run was cut short)."""
    om, nm = old.moments(), new.moments()
    if before is not None:
        om = [m for m in om if m[0] < before]
        nm = [m for m in nm if m[0] < to_new(moves, before) + 2 * RELEASE_WINDOW]
    for i, (fo, key) in enumerate(om):
        if i < len(nm) and nm[i] == (to_new(moves, fo), key):
            continue
        # The same moment further on in the new run (extra moments before it cannot be lined up).
        for j in range(i, len(nm)):
            if nm[j][1] == key:
                return fo, nm[j][0], key, j == i
        return fo, None, key, False
    if len(nm) > len(om) and om and before is None:
        return None, nm[len(om)][0], nm[len(om)][1], False
    return None


def retime(a):
    script = os.path.abspath(a.script)
    rel = os.path.relpath(script, ROOT)
    old_script = os.path.abspath(a.old_script) if a.old_script else os.path.join(os.path.abspath(a.old_tree), rel)
    old_data = os.path.abspath(a.old_data) if a.old_data else os.path.join(os.path.abspath(a.old_tree), "data")
    new_data = os.path.abspath(a.new_data) if a.new_data else os.path.join(ROOT, "data")
    out = os.path.abspath(a.out or a.script)
    if out != script:
        shutil.copyfile(script, out)
    tmp = tempfile.mkdtemp(prefix="retime_")
    name = os.path.splitext(os.path.basename(script))[0]
    old = Run(a.old_binary or a.binary, old_data, old_script,
              os.path.abspath(a.old_run) if a.old_run else os.path.join(tmp, name + "_old"), reuse=bool(a.old_run))
    print("old run: %d frames traced, %d moments" % (len(old.trace), len(old.moments())))
    moves = []  # (old frame, by): where the script was moved so far, and by how much
    lined_moves, no_line = {}, set()  # the moves made to line a moment up; moments not to line up
    new = None
    # The new run is played only so far past the last parting: what comes before it plays as
    # it did, so the next parting is near.
    horizon = a.chunk
    tries = 0
    # Set only when the last run played is the script as it now stands and every moment lines up.
    lined_up = False
    if a.state and os.path.exists(a.state):
        # Carry on from a re-timing cut off before: the moves it made stand in the script.
        with open(a.state, encoding="utf-8") as f:
            st = json.load(f)
        if st.get("script") != script_digest(out):
            # A line mended by hand past where it stopped keeps the moves made before it.
            print("the script changed since %s was kept: its moves stand for the lines before the change" % a.state)
        moves = [tuple(m) for m in st["moves"]]
        lined_moves = {int(k): [tuple(m) for m in v] for k, v in st["lined_moves"].items()}
        no_line = set(st["no_line"])
        horizon = st["horizon"]
        print("carrying on from frame %d, %d moves made" % (horizon, len(moves)))
    def keep_state():
        if a.state:
            with open(a.state, "w", encoding="utf-8") as f:
                json.dump({"script": script_digest(out), "moves": moves, "no_line": sorted(no_line),
                           "lined_moves": {str(k): v for k, v in lined_moves.items()}, "horizon": horizon}, f)
            # The script as the state stands for it: a run stopped mid-try is set back from this copy.
            shutil.copyfile(out, a.state + ".script")

    while tries < a.tries:
        keep_state()
        moved_so_far = sum(by for _, by in moves)
        until = None if a.chunk <= 0 else horizon + moved_so_far + 2 * RELEASE_WINDOW
        new = Run(a.binary, new_data, out, os.path.join(tmp, name + "_new"), until, road_from=os.path.dirname(script))
        part = first_parting(old, new, moves, horizon if new.cut else None)
        if part is None:
            if new.cut:  # lined up as far as it was played: play further
                horizon += a.chunk
                print("lined up to frame %d" % horizon)
                sys.stdout.flush()
                continue
            lined_up = True
            break
        tries += 1
        horizon = part[0] + a.chunk if part[0] is not None else horizon
        fo, fn, key, lined = part
        if fo is None:
            print("the new run meets more than the old one from frame %d: %s" % (fn, key))
            break
        # Where the old moment would fall in the script as re-timed so far.
        expected = to_new(moves, fo)
        events = script_info(read_lines(out))[2]
        if fn is not None and lined and fo in lined_moves:
            # Moved once and it comes as late again: what the new run met was a later one of the
            # same kind, brought on by the moved lines. Undo that move and stretch a hold instead.
            for at_, by_, old_at in reversed(lined_moves.pop(fo)):
                shift(out, at_, -by_)
                moves.remove((old_at, by_))
            print("frame %d: %s moved along with the lines: moved back" % (fo, key))
            no_line.add(fo)
            events = script_info(read_lines(out))[2]
            moved_so_far = sum(by for _, by in moves)
            expected = to_new(moves, fo)
        if fn is not None and lined and fo not in no_line:
            by = fn - expected
            at = cut_for(events, expected)
            if by < 0:
                # Moving back: nothing may lie in the frames the rest moves over.
                gap = [f for f, *_ in events if at + by <= f < at]
                if gap:
                    by = -(at - 1 - max(gap))
                    if by == 0:
                        print("frame %d: %s comes %d frames early and nothing can move back" % (fo, key, fn - expected))
                        break
                at += by
            print("frame %d: %s comes at %d, %+d: moving from %d" % (fo, key, fn, fn - expected, at))
            sys.stdout.flush()
            shift(out, at, by)
            moves.append((at - moved_so_far, by))
            lined_moves.setdefault(fo, []).append((at, by, at - moved_so_far))
            continue
        # Not met (or only after something else): one of the holds before it must last longer.
        # Each of the last few holds is tried stretched by growing amounts, all at once; the
        # first hold (latest first) and the least stretch that meet it are kept.
        found = None
        for at in cut_candidates(events, expected):
            trials = [(at, by) for by in STRETCHES if by <= a.stretch_most]
            runs = try_stretches(a, new_data, out, trials, tmp, name, until)
            for (at_, by), trial in zip(trials, runs):
                p2 = first_parting(old, trial, moves + [(at_ - moved_so_far, by)], horizon if trial.cut else None)
                if p2 is None or (p2[0] is not None and p2[0] > fo) or (p2[0] == fo and p2[3] and fo not in no_line):
                    found = (at_, by)
                    break
            if found:
                break
        if not found:
            print("frame %d: %s is not met in the new run, however long the holds before it last; "
                  "the new run %s" % (fo, key, "meets it at %d only after something else" % fn if fn is not None
                                      else "never meets it"))
            break
        at, by = found
        print("frame %d: %s not met: the hold let go at %d lasts %d longer" % (fo, key, at, by))
        sys.stdout.flush()
        shift(out, at, by)
        moves.append((at - moved_so_far, by))
    keep_state()
    if tries >= a.tries:
        print("gave up after %d runs" % a.tries)
    if new.cut or not lined_up:
        # A move undone, or a hold stretched, after the last run: check the script as it is now.
        new = Run(a.binary, new_data, out, os.path.join(tmp, name + "_new"), road_from=os.path.dirname(script))
    # Where the runs stand at the script's own dump lines.
    _, _, old_events = script_info(read_lines(old_script))
    _, _, new_events = script_info(read_lines(out))
    old_dumps = {args[0]: f for f, cmd, args in old_events if cmd == "dump" and args}
    elsewhere = []
    for f, cmd, args in new_events:
        if cmd != "dump" or not args or args[0] not in old_dumps:
            continue
        po, pn = old.place_at(old_dumps[args[0]]), new.place_at(f)
        if po and pn and po != pn:
            elsewhere.append("dump %s: old %s (%s, %s), new %s (%s, %s)" % ((args[0],) + po + pn))
    bad = failing_expects(read_lines(out), new)
    # The first few tell where it went wrong; the rest follow from them.
    for what, items in (("the player stands elsewhere at %d dump lines", elsewhere),
                        ("%d #expect lines fail", ["#expect fails: " + b for b in bad])):
        if items:
            print(what % len(items) + (", the first:" if len(items) > a.show else ":"))
            for item in items[:a.show]:
                print("  " + item)
    if new.status not in (0, 3):
        print("the new run ended with status %d:\n%s" % (new.status, new.output[-2000:]))
    if not lined_up:
        print("the two runs are not lined up: the script is not re-timed")
    if not a.keep:
        shutil.rmtree(tmp, ignore_errors=True)
    else:
        print("runs kept in " + tmp)
    return 1 if bad or not lined_up or new.status not in (0, 3) else 0


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("script")
    ap.add_argument("--old-tree", default=".", help="the tree before the change (its data/ and scripts)")
    ap.add_argument("--old-script", help="the script before the change, when not in --old-tree")
    ap.add_argument("--old-data", help="the data before the change, when not in --old-tree")
    ap.add_argument("--new-data", help="the data after the change (default: this tree's)")
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "velmorise"))
    ap.add_argument("--old-binary")
    ap.add_argument("-o", "--out")
    ap.add_argument("--tries", type=int, default=60)
    ap.add_argument("--stretch-most", type=int, default=64)
    ap.add_argument("--jobs", type=int, default=6, help="stretches tried side by side")
    ap.add_argument("--keep", action="store_true")
    ap.add_argument("--show", type=int, default=12, help="how many dump places and failing checks to print")
    ap.add_argument("--old-run", help="a folder to keep the old run in and take it from next time")
    ap.add_argument("--state", help="a file the moves made so far are kept in, to carry on from when cut off")
    ap.add_argument("--chunk", type=int, default=6000,
                    help="play the new run only this many frames past the last parting (0: always whole)")
    a = ap.parse_args()
    # The runs play in folders of their own: a binary named from here must still be found there.
    a.binary = os.path.abspath(a.binary)
    if a.old_binary:
        a.old_binary = os.path.abspath(a.old_binary)
    sys.exit(retime(a))


if __name__ == "__main__":
    main()
