#!/usr/bin/env bash
# A run killed by SIGKILL leaves no process of its step, and the next run
# starts; a signal as the run starts, or as it removes its work folder, ends
# it with its summary and status, and leaves no rm running; a run piped to
# tee, stopped by Ctrl+C, ends with 130.
# shellcheck source=tests/ci/lib.sh
source "$(dirname -- "$0")/lib.sh"
add_step hold 'touch "$HOME/up" && exec flock -s "$HOME/held" sleep 300'
add_step quick true
mkdir -p "$tree/build/ci/home"
run_script '
    set -m # each run a process group of its own, which takes SIGINT
    tree=$1
    cd "$tree"
    # Until FILE is there, while the run PID is at work; where it has ended, what it said, LOG.
    up() {
        for _ in $(seq 600); do
            [ -e "$1" ] && return
            kill -0 "$2" 2>/dev/null || { cat "$3"; echo "ended before $1 was there"; exit 1; }
            sleep 0.05
        done
        echo "never up: $1"
        exit 1
    }
    # SIGKILL in a step: within seconds nothing of it holds its file, and the next run starts.
    rm -f build/ci/home/up
    env -u CI bash .ci/run hold </dev/null >../killed.log 2>&1 & run=$!
    up build/ci/home/up $run ../killed.log
    kill -KILL $run
    for _ in $(seq 50); do flock -n -x build/ci/home/held true && break; sleep 0.1; done
    flock -n -x build/ci/home/held true || echo "left running: the killed run'\''s step"
    env -u CI bash .ci/run quick </dev/null >/dev/null 2>&1 && echo "after SIGKILL: the next run passed"
    # A signal as the run begins, sent to its process alone once it is at work; the
    # step holds, so that however slow this test, the signal finds the run at work.
    for signal in TERM HUP; do
        rm -rf build/ci
        env -u CI bash .ci/run hold </dev/null >../start.log 2>&1 & run=$!
        up build/ci $run ../start.log
        kill -$signal $run
        wait $run
        echo "SIG$signal at the start: status $?, $(grep -c "^=== summary$" ../start.log) summary"
    done
    # A signal as it removes the work folder it begins with: the rm goes with the run.
    for signal in INT TERM; do
        mkdir -p build/ci/work/many && (cd build/ci/work/many && seq 1 150000 | xargs touch)
        env -u CI bash .ci/run quick </dev/null >../removal.log 2>&1 & run=$!
        for _ in $(seq 300); do
            [ "$(ls build/ci/work/many 2>/dev/null | wc -l)" -lt 150000 ] && break
            kill -0 $run 2>/dev/null || { cat ../removal.log; exit 1; }
            sleep 0.01
        done
        kill -$signal $run
        wait $run
        echo "SIG$signal in the removal: status $?, $(grep -c "^=== summary$" ../removal.log) summary"
        sleep 0.5
        ! pgrep -f "rm -rf --one-file-system -- $tree/build/ci/work" || echo "left running: rm"
    done
    # Piped to tee, as a terminal'\''s Ctrl+C stops both: its own status, not SIGPIPE'\''s.
    rm -f build/ci/home/up
    bash -c '\''trap true INT; env -u CI bash .ci/run hold </dev/null 2>&1 | cat >../piped.log; echo ${PIPESTATUS[0]} >../piped'\'' &
    piped=$!
    up build/ci/home/up $piped ../piped.log
    kill -INT -- -$piped
    wait $piped
    echo "piped, at Ctrl+C: status $(cat ../piped)"'
! has "left running|never up|ended before" && has "after SIGKILL: the next run passed\n" ||
    failed "A run killed by SIGKILL is to leave nothing of its step running, and the next run is to start:"
has "SIGTERM at the start: status 143, 1 summary\n.*SIGHUP at the start: status 129, 1 summary\n" ||
    failed "A signal as the run starts is to end it with its summary and status:"
has "SIGINT in the removal: status 130, 1 summary\n.*SIGTERM in the removal: status 143, 1 summary\n" ||
    failed "A signal as the run removes its work folder is to end it with its summary and status, and no rm left running:"
has "piped, at Ctrl[+]C: status 130\n" || failed "A run piped to a reader, both stopped by Ctrl+C, is to end with status 130:"
