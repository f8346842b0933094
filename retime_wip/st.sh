#!/bin/bash
cd /tmp/rt/side
for f in log_*.txt; do n=${f#log_}; n=${n%.txt}
  if pgrep -f "road_retime.py tests/scenarios/[a-z]*/$n.txt" >/dev/null; then s=RUN; else s=$(grep "/$n.txt" done.txt | tail -1 | awk '{print $3}'); fi
  echo "$n $s | $(grep -v '^  ' $f | tail -1 | cut -c1-110) | $(grep -c '#expect fails' $f)"
done
echo "main: $(tail -1 /tmp/rt/retime5.log | cut -c1-150)"
