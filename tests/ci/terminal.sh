#!/usr/bin/env bash
# At a terminal with tostop, where a background process group that writes to
# it is stopped: the step writes, and the run ends. And with both its streams
# a pipe whose reader has gone, its summary reaches the terminal.
# shellcheck source=tests/ci/lib.sh
source "$(dirname -- "$0")/lib.sh"
add_step talk 'echo "the step speaks"'
add_step quiet true
run_script '
    cd "$1"
    timeout -s KILL 20 script -qec "stty tostop && env -u CI bash .ci/run talk </dev/null" /dev/null \
        </dev/null >../terminal.log 2>&1 || echo "status $?"
    timeout -s KILL 20 script -qec "env -u CI bash .ci/run quiet </dev/null 2>&1 | true" /dev/null \
        </dev/null >>../terminal.log 2>&1 || echo "status $?"
    cat ../terminal.log'
! has "posix_openpt|openpty|failed to create pseudo-terminal" || skip "this machine gives no pseudo-terminal, for script"
! has "status [0-9]+" && has $'the step speaks\r?\n.*talk +passed ' ||
    failed "At a terminal with tostop, the step is to write and the run to end:"
has $'=== summary\r?\nquiet +passed +[0-9]+ s[^\r\n]*\r?\n.*all 1 steps passed' ||
    failed "With both streams a dead pipe, the summary is to reach the terminal:"
