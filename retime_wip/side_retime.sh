#!/bin/bash
# usage: side_retime.sh ROAD_RELPATH...   (relative to tests/scenarios), runs in /tmp/rt/side
cd /tmp/rt/side
for r in "$@"; do
  n=$(basename $r .txt)
  python3 tools/road_retime.py tests/scenarios/$r --old-tree /tmp/rt/old --binary /tmp/rt/velmorise --old-binary /tmp/rt/velmorise \
    --state /tmp/rt/side/state_$n.json --jobs 2 --old-run /tmp/rt/side/oldrun_$n > /tmp/rt/side/log_$n.txt 2>&1
  echo "done $r rc=$?" >> /tmp/rt/side/done.txt
done
