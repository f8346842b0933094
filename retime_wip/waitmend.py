#!/usr/bin/env python3
"""Loop the re-timer. An encounter the player waits for (control taken for a scene or battle while he
stands) comes later with the lower box and cannot be lined up by stretching a hold: when the
re-timer moves it back, stop it, undo its move and shift the rest from just after the expected frame."""
import json, hashlib, re, subprocess, sys, shutil, os, signal, time
# waitmend.py SCRIPT STATE OLD_RUN_DIR LOG_DIR [RUNS]   (from the worktree root; old tree /tmp/rt4/old,
# binaries /tmp/rt4/velmorise_new and _old: change them below)
W=os.getcwd(); S=os.path.abspath(sys.argv[1]); ST=os.path.abspath(sys.argv[2]); OLDRUN=os.path.abspath(sys.argv[3])
H=os.path.abspath(sys.argv[4]); name=os.path.splitext(os.path.basename(S))[0]
def shift(at,by,stretch=False):
    subprocess.run(["python3","tools/road_shift.py",S,"--at",str(at),"--by",str(by)]+(["--stretch-holds"] if stretch else []),cwd=W,check=True)
def save(st):
    st["script"]=hashlib.sha256(open(S,"rb").read()).hexdigest(); json.dump(st,open(ST,"w")); shutil.copyfile(S,ST+".script")
def mend(st,fo,by):
    exp=fo+sum(b for a,b in st["moves"] if a<=fo)
    cut=exp+1
    for line in open(S):
        mm=re.match(r"^(\d+) release (Left|Right|Up|Down|X)\b",line)
        if mm and exp-2<=int(mm.group(1))<=exp+3: cut=max(cut,int(mm.group(1))+1)
    shift(cut,by); st["moves"].append([fo,by]); st.setdefault("no_line",[])
    if fo not in st["no_line"]: st["no_line"].append(fo)
    save(st); print("mended: frame %d +%d from new frame %d"%(fo,by,cut),flush=True)
def enc(key): return key.split(",")[1].strip() in ("'1'","'2'")
for it in range(int(sys.argv[5]) if len(sys.argv)>5 else 30):
    log=H+"/log_%s_a2_%d.txt"%(name,it)
    f=open(log,"w")
    p=subprocess.Popen(["python3","tools/road_retime.py",S,"--old-tree","/tmp/rt4/old","--binary","/tmp/rt4/velmorise_new",
        "--old-binary","/tmp/rt4/velmorise_old","--state",ST,"--jobs","2","--old-run",OLDRUN],cwd=W,stdout=f,stderr=subprocess.STDOUT,start_new_session=True)
    back=None
    while p.poll() is None:
        time.sleep(2)
        cur=open(log).read()
        for m in re.finditer(r"frame (\d+): \((.*?)\) moved along with the lines: moved back",cur):
            c=re.search(r"frame %s: \(.*?\) comes at (\d+), \+(\d+): moving from"%m.group(1),cur)
            d=int(c.group(2)) if c else None
            if d is None:
                try: d=sum(b for _,b,_o in json.load(open(ST))["lined_moves"].get(m.group(1),[]))
                except Exception: d=999
            if enc(m.group(2)) and d<=80: back=int(m.group(1))
        if back is not None:
            os.killpg(p.pid,signal.SIGTERM); p.wait(); time.sleep(3); break
    f.close(); txt=open(log).read()
    if back is not None:
        shutil.copyfile(ST+".script",S); st=json.load(open(ST))
        lm=st["lined_moves"].pop(str(back))
        by=sum(b for at_,b,old_at in lm)
        if by>80:
            print("move back of",back,"by",by,"too far: stopped, the script as its state stands",flush=True); break
        for at_,b,old_at in reversed(lm):
            shift(at_,-b,True); st["moves"].remove([old_at,b])
        print("run",it,"stopped at the move back of",back,flush=True)
        mend(st,back,by); continue
    rc=p.returncode; print("run",it,"rc",rc,flush=True)
    if rc==0: break
    m=re.search(r"frame (\d+): \((.*?)\) is not met in the new run, however long the holds before it last; the new run meets it at (\d+) only after something else",txt)
    c=m and re.search(r"frame %s: \(.*?\) comes at (\d+), \+(\d+): moving from"%m.group(1),txt)
    if not m or not c or not enc(m.group(2)):
        print("stopped: other parting"); break
    if int(c.group(2))>80: print("stopped: too far"); break
    mend(json.load(open(ST)),int(m.group(1)),int(c.group(2)))
