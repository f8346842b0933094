#!/usr/bin/env python3
"""Finds calls that go up the order of LAYERS at link time: a symbol an object file of one
folder uses and only folders listed above it define (a declaration in a lower header whose
definition lives higher up). The include check in tests/layers_test.cpp cannot see those.

    tools/layers_link_check.py [BUILD]      (default: build; needs nm)

Prints one line per call and exits 1 when there is any.
"""
import collections
import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def read_order():
    order = []
    with open(os.path.join(ROOT, "LAYERS")) as f:
        for line in f:
            words = line.split("#", 1)[0].split()
            if words:
                order.append(words[0])
    return order


def symbols(obj, *flags):
    out = subprocess.run(["nm", "-C", *flags, obj], capture_output=True, text=True).stdout
    for line in out.splitlines():
        parts = line.strip().split(" ", 2)
        if len(parts) == 3:
            yield parts[1], parts[2]
        elif len(parts) == 2:
            yield parts[0], parts[1]


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build")
    order = read_order()
    rank = {f: i for i, f in enumerate(order)}

    def folder(path):
        return next((f for f in order if path.startswith(f)), None)

    defined = collections.defaultdict(set)  # symbol -> folders that define it
    used = {}  # source -> undefined symbols
    for target in ("velmorise_engine", "velmorise_game", "velmorise"):
        top = os.path.join(build, "CMakeFiles", target + ".dir")
        for dirpath, _, names in os.walk(top):
            for name in names:
                if not name.endswith(".o"):
                    continue
                src = os.path.relpath(os.path.join(dirpath, name), top)[:-2]
                # Objects of sources moved away stay in the build folder; skip them.
                if not os.path.exists(os.path.join(ROOT, src)) or folder(src) is None:
                    continue
                obj = os.path.join(dirpath, name)
                for kind, sym in symbols(obj, "--defined-only", "-g"):
                    if kind in "TDBRVW":
                        defined[sym].add(folder(src))
                used[src] = [sym for kind, sym in symbols(obj, "-u") if kind == "U"]
    if not used:
        sys.exit("no object files under " + build)
    problems = []
    for src, syms in sorted(used.items()):
        here = rank[folder(src)]
        for sym in syms:
            where = defined.get(sym)
            if where and all(rank[f] > here for f in where):
                problems.append(f"{src} uses {sym} of {min(where, key=rank.get)}")
    for p in problems:
        print(p)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
