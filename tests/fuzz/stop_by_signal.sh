#!/bin/bash
# `make fuzz` stopped by a signal to its whole process group (Ctrl-C, a closed terminal, a
# scheduler's TERM) leaves no scratch folder and no fuzzer behind: while its fuzzers run, and
# as one run ends and the next begins. Uses the fuzz build's binary (make fuzz-build) in a
# folder of its own, so the build's corpus and logs stay as they are and a long run may go on
# beside it. About a minute. Usage: tests/fuzz/stop_by_signal.sh [FUZZ_BUILD]
set -u
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$top/build-fuzz}" 2>/dev/null && pwd) || build=
if [ -z "$build" ] || [ ! -x "$build/velmorise_fuzz" ]; then
  echo "stop_by_signal: no fuzz build (make fuzz-build first)"; exit 77
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/velmorise_stopfuzz.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/build" "$work/tmp"
ln -s "$build/velmorise_fuzz" "$work/build/velmorise_fuzz"
set -m  # each make in a process group of its own, with the signals a terminal would send

fails=0
# One `make fuzz` of TARGETS for SECONDS each, given SIG DELAY seconds after its first scratch
# folder appears; then nothing of it may remain.
one() {
  local sig=$1 delay=$2 seconds=$3 targets=$4
  TMPDIR="$work/tmp" make -s -C "$top" -o fuzz-build fuzz FUZZ_BUILD="$work/build" FUZZ_SECONDS="$seconds" FUZZ_JOBS=2 \
    FUZZ_TARGETS="$targets" >"$work/make.log" 2>&1 &
  local pg=$! t=0
  until compgen -G "$work/tmp/velmorise_fuzz_*" >/dev/null; do
    sleep 0.05; t=$((t + 1))
    if [ $t -gt 1200 ]; then echo "FAIL $sig: no fuzz run started"; cat "$work/make.log"; kill -KILL -- -$pg; return 1; fi
  done
  sleep "$delay"
  kill -"$sig" -- -"$pg" 2>/dev/null
  wait "$pg" 2>/dev/null
  for t in $(seq 300); do pgrep -g "$pg" >/dev/null || break; sleep 0.1; done
  local left; left=$(pgrep -g "$pg" -a)
  if [ -n "$left" ]; then echo "FAIL $sig after ${delay}s: still running: $left"; kill -KILL -- -"$pg"; fails=$((fails + 1)); fi
  left=$(ls -d "$work"/tmp/velmorise_fuzz_* 2>/dev/null)
  if [ -n "$left" ]; then echo "FAIL $sig after ${delay}s: left behind: $left"; rm -rf "$work"/tmp/velmorise_fuzz_*; fails=$((fails + 1))
  else echo "ok   $sig after ${delay}s ($seconds s runs): no scratch folder left"; fi
}

for sig in INT TERM HUP; do
  one "$sig" 1 60 "ini lang"                       # while the fuzzers run
  for d in 0.9 1.0 1.1 1.25; do                    # about when the first runs end and the next start
    one "$sig" "$d" 1 "ini lang slot journal keyconfig true_config"
  done
done
[ $fails = 0 ] && echo "stop_by_signal: all clean" || echo "stop_by_signal: $fails failures"
[ $fails = 0 ]
