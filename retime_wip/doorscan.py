import json,sys,os
trace=sys.argv[1]; lo=int(sys.argv[2]); data=sys.argv[3]
def boxes(room):
    p=os.path.join(data,'rooms',room+'.json')
    if not os.path.exists(p): return []
    d=json.load(open(p)); out=[]
    for L in d['layers']:
        if L.get('type')!='objectgroup': continue
        for o in L['objects']:
            t=o.get('type') or ''
            if not t.startswith('obj_door'): continue
            pr={q['name']:q['value'] for q in o.get('properties',[])}
            sx,sy=pr.get('image_xscale',1),pr.get('image_yscale',1)
            out.append((o.get('name'),o['x'],o['y'],o['x']+20*sx,o['y']+20*sy))
    return out
prev=None
for l in open(trace):
    p=l.split(); f=int(p[0])
    if f<lo: continue
    c=p[4]
    if c=='3' and prev!='3' and p[2]!='-':
        room=p[1]; x=float(p[2]); y=float(p[3])
        s=2 if room.startswith('room_dw') else 1
        whole=(x,y,x+19*s,y+38*s); feet=(x,y+24*s,x+19*s,y+38*s)
        ov=lambda a,b: a[0]<b[2] and b[0]<a[2] and a[1]<b[3] and b[1]<a[3]
        hits=[b for b in boxes(room) if ov(whole,b[1:])]
        if hits and not any(ov(feet,b[1:]) for b in hits):
            print(f,room,x,y,hits)
    prev=c
