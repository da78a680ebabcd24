#!/bin/sh
# A terminal case on a machine that cannot open a pseudo-terminal is skipped with its
# reason, and a run of nothing but skipped cases exits with 77. Five descriptors leave room
# for the runner's pipes but not for a terminal.
# Usage: terminal_skip.sh RUNNER [RUNNER OPTIONS...] TERMINAL-CASE
out=$(exec 3>&- 4>&- 5>&- 6>&- 7>&- 8>&- 9>&-; ulimit -n 5 && exec "$@")
rc=$?
printf '%s\n' "$out"
fail() { echo "terminal_skip: $1"; exit 1; }
[ "$rc" -eq 77 ] || fail "exit code $rc, expected 77"
printf '%s\n' "$out" | grep -q '^SKIP ' || fail "no SKIP line"
printf '%s\n' "$out" | grep -q 'needs a pseudo-terminal and none can be opened here' || fail "no reason"
[ "$(printf '%s\n' "$out" | tail -n 1)" = "0 passed, 0 failed, 1 skipped" ] || fail "wrong summary line"
