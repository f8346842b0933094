#!/usr/bin/env python3
"""upfix.py SCRIPT OFFSET FROM_OLD TO_OLD: play SCRIPT (new data) and compare with the old trace;
while the first parting is an Up hold that went further up than the old run (blocked there by a wall
the whole-sprite box met), shorten that hold so it stops where the old one did. Prints each fix."""
import subprocess, sys, re, math, os
script, off, lo, hi = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
OLD = '/tmp/rt/oldrun/trace.txt'
old = {}
for l in open(OLD):
    p = l.split(); f = int(p[0])
    if lo <= f <= hi: old[f] = p[1:6]
wd = '/tmp/rt/upfix'; os.makedirs(wd + '/save', exist_ok=True)
for it in range(20):
    subprocess.run(['/tmp/rt/velmorise', '--headless', '--save-dir', 'save', '--input', os.path.abspath(script),
                    '--frames', str(hi + off + 50), '--data-dir', '/work/wt/mask3/data', '--trace', 'tr.txt'],
                   cwd=wd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    new = {}
    for l in open(wd + '/tr.txt'):
        p = l.split(); f = int(p[0])
        if lo + off <= f <= hi + off: new[f - off] = p[1:6]
    part = next((f for f in sorted(old) if new.get(f) != old[f]), None)
    if part is None:
        print('no parting up to', hi); break
    o, n = old[part], new.get(part)
    print('parting at old', part, 'new', part + off, o, n)
    if not n or o[0] != n[0] or o[1] != n[1] or float(n[2]) >= float(o[2]):
        break
    lines = open(script).read().split('\n')
    # the Up hold covering the parting in the new script
    best = None
    for i, s in enumerate(lines):
        m = re.match(r'^(\d+) hold Up (\d+)$', s)
        if m and int(m.group(1)) <= part + off < int(m.group(1)) + int(m.group(2)) + 2:
            best = (i, int(m.group(1)), int(m.group(2)))
    if not best:
        print('no Up hold covers it'); break
    i, F, N = best
    # the hold's end point in the new run, and its speed
    ys = [float(new[f - off][2]) for f in range(F, F + N + 2) if (f - off) in new]
    yold = float(o[2])
    steps = [a - b for a, b in zip(ys, ys[1:]) if a - b > 0]
    sp = max(steps) if steps else 4
    yend = min(ys)
    cut = math.ceil((yold - yend) / sp - 1e-9)
    if cut <= 0 or cut >= N:
        print('cannot cut', cut, N); break
    lines[i] = '%d hold Up %d' % (F, N - cut)
    print('  %d hold Up %d -> %d (old stops at %g, new went to %g)' % (F, N, N - cut, yold, yend))
    open(script, 'w').write('\n'.join(lines))
