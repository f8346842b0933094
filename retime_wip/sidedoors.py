import json,glob,os,sys
data=sys.argv[1]; fix='--fix' in sys.argv
for p in sorted(glob.glob(data+'/rooms/room_*.json')):
    d=json.load(open(p))
    if 'width' not in d: continue
    W=d['width']*d['tilewidth']; room=os.path.basename(p)[:-5]
    s=2 if room.startswith('room_dw') else 1
    doors=[];marks=[]
    for L in d['layers']:
        if L.get('type')!='objectgroup': continue
        for o in L['objects']:
            t=o.get('type') or ''
            pr={q['name']:q['value'] for q in o.get('properties',[])}
            if t.startswith('obj_door'):
                sx,sy=pr.get('image_xscale',1),pr.get('image_yscale',1)
                doors.append((o,o['x'],o['y'],o['x']+20*sx,o['y']+20*sy,sy))
            if t.startswith('obj_marker'): marks.append((o['x'],o['y']))
    changed=False
    for o,x0,y0,x1,y1,sy in doors:
        if not (x0<=40 or x1>=W-40): continue
        for mx,my in marks:
            if abs(mx-(x0 if x0>40 else x1))>260: continue
            whole=(my,my+38*s); feet=(my+24*s,my+38*s)
            ovw=y0<whole[1] and whole[0]<y1; ovf=y0<feet[1] and feet[0]<y1
            if ovw and not ovf:
                import math; need=math.ceil((feet[1]-y0)/20.0)
                print(room,o.get('name'),(x0,y0,x1,y1),'marker',(mx,my),'yscale',sy,'->',round(need,2))
                if fix and need>sy:
                    for q in o['properties']:
                        if q['name']=='image_yscale': q['value']=round(need,2); changed=True; sy=need
    if changed:
        txt=open(p).read()
        indent = 1 if txt.startswith('{\n "') else (2 if txt.startswith('{\n  "') else None)
        open(p,'w').write(json.dumps(d,indent=indent,ensure_ascii=False)+('\n' if txt.endswith('\n') else ''))
