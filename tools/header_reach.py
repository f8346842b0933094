#!/usr/bin/env python3
"""How many objects of a built ninja tree a change to each named header rebuilds.

    tools/header_reach.py build engine/render/draw.h engine/core/world.h

An object is rebuilt when the dependencies ninja recorded for it (ninja -t deps) list the
header, or when it is compiled on a precompiled header whose own dependencies list it. Read
after a build: an object not built yet has no dependencies recorded and counts as not reached.
"""
import re
import subprocess
import sys


def recorded_deps(build):
    out = subprocess.check_output(["ninja", "-C", build, "-t", "deps"], text=True)
    deps, cur = {}, None
    for line in out.splitlines():
        if line and not line.startswith(" "):
            cur = line.split(":")[0]
            deps[cur] = set()
        elif line.strip() and cur is not None:
            deps[cur].add(line.strip())
    return deps


def objects(build):
    """Each object the build compiles, with the precompiled header it is built on (or None)."""
    objs = {}
    with open(f"{build}/build.ninja") as f:
        for line in f:
            m = re.match(r"build (\S+\.o): CXX\S* ", line)
            if m:
                g = re.search(r"(\S+cmake_pch\.hxx\.gch)", line)
                objs[m.group(1)] = g.group(1) if g else None
    return objs


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__)
    build, headers = argv[1], argv[2:]
    deps, objs = recorded_deps(build), objects(build)
    unbuilt = sum(1 for o in objs if o not in deps)
    if unbuilt:
        print(f"{unbuilt} objects have no recorded dependencies (not built yet?)")
    for h in headers:
        def reads(target):
            return any(d == h or d.endswith("/" + h) for d in deps.get(target, ()))
        n = sum(1 for o, pch in objs.items() if reads(o) or (pch and reads(pch)))
        print(f"{h}: {n} of {len(objs)} objects, {100 * n / len(objs):.1f} %")


if __name__ == "__main__":
    main(sys.argv)
