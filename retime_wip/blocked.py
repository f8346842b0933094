import sys,re
# list holds in a script during which the player stopped against something (control free), from a trace
script, trace = sys.argv[1], sys.argv[2]
lo = int(sys.argv[3]) if len(sys.argv)>3 else 0
keys = sys.argv[4].split(',') if len(sys.argv)>4 else ['Up']
tr = {}
for l in open(trace):
    p=l.split()
    if len(p)>=6: tr[int(p[0])]=(p[1],float(p[2]) if p[2]!='-' else None,float(p[3]) if p[3]!='-' else None,p[4],p[5])
for l in open(script):
    m=re.match(r'^(\d+) hold (\w+) (\d+)',l)
    if not m: continue
    f,k,n=int(m.group(1)),m.group(2),int(m.group(3))
    if f<lo or k not in keys: continue
    seq=[tr.get(i) for i in range(f,f+n+1)]
    if any(s is None or s[1] is None for s in seq): continue
    if len({s[0] for s in seq})>1 or any(s[3]!='0' for s in seq): continue
    ax=2 if k in('Up','Down') else 1
    vals=[s[ax] for s in seq]
    # frames at the end with no movement
    still=0
    for i in range(len(vals)-1,0,-1):
        if vals[i]==vals[i-1]: still+=1
        else: break
    if still>=3 and vals[0]!=vals[-1]:
        print(f,k,n,seq[0][0],'from',vals[0],'stopped at',vals[-1],'still',still)
