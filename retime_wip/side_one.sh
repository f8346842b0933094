#!/bin/bash
# side_one.sh ROAD_RELPATH: re-time one side road again (carrying on from its state)
cd /tmp/rt/side
r=$1; n=$(basename $r .txt)
python3 tools/road_retime.py tests/scenarios/$r --old-tree /tmp/rt/old --binary /tmp/rt/velmorise --old-binary /tmp/rt/velmorise \
    --state /tmp/rt/side/state_$n.json --jobs 2 --old-run /tmp/rt/side/oldrun_$n > /tmp/rt/side/log_$n.txt 2>&1
echo "done $r rc=$?" >> /tmp/rt/side/done.txt
