import json,glob,os,sys
A,B=sys.argv[1],sys.argv[2]
def key(d):
    g=d.get('globals',{}); p=[i for i in d.get('instances',[]) if i['type']=='obj_mainchara']
    return (d.get('room'), {k:g.get(k) for k in ('plot','flag','hp','maxhp','gold','item','keyitem','weapon','armor','char','tension','interact')}, [(i['x'],i['y']) for i in p], d.get('random'))
bad=0
for f in sorted(glob.glob(A+'/*.json')):
    n=os.path.basename(f); g=os.path.join(B,n)
    if not os.path.exists(g): print('missing',n); bad+=1; continue
    a,b=key(json.load(open(f))),key(json.load(open(g)))
    if a!=b:
        bad+=1
        if bad<6:
            for i,(x,y) in enumerate(zip(a,b)):
                if x!=y: print(n,'differs in part',i, str(x)[:200] if i!=1 else [k for k in x if x[k]!=y[k]])
print('dumps',len(glob.glob(A+'/*.json')),'differ',bad)
