#!/usr/bin/env bash
# The first run's step keeps a file of its own in the work folder for 3 s;
# the second, started 0.2 s later, is to say that the first holds the tree,
# and leave that file and the first run alone.
# shellcheck source=tests/ci/lib.sh
source "$(dirname -- "$0")/lib.sh"
add_step slow 'echo mine >"$work/mine" && sleep 3 && [ "$(cat "$work/mine")" = mine ]'
run_script '
    cd "$1"
    env -u CI bash .ci/run slow </dev/null >../first.log 2>&1 & first=$!
    sleep 0.2
    # On a busy machine, not before the first is at work.
    for _ in $(seq 100); do [ -e build/ci/work/mine ] && break; kill -0 $first 2>/dev/null || break; sleep 0.1; done
    status=0
    env -u CI bash .ci/run slow </dev/null || status=$?
    echo "second: status $status"
    status=0
    wait $first || status=$?
    cat ../first.log
    echo "first: status $status, process $first"'
has "another run is at work in this tree: process ([0-9]+) [(][^\n]*\nsecond: status 1\n" &&
    has "all 1 steps passed\nfirst: status 0, process ${BASH_REMATCH[1]}\n" ||
    failed "Two runs 0.2 s apart in one tree: the second is to name the first's process and touch nothing, and the" \
        "first is to pass:"
