#!/usr/bin/env bash
# SIGINT or SIGHUP in the middle of a step stops the run within seconds, with
# every process that the step started, even in a session of its own, and
# SIGTERM in the run's wrap-up stops it too; each with the status that
# CONTRIBUTING.md says.
# shellcheck source=tests/ci/lib.sh
source "$(dirname -- "$0")/lib.sh"
declare -A expected=([INT]=130 [TERM]=143 [HUP]=129)
flat=$(tr -s ' \n' '  ' <"$source_dir/CONTRIBUTING.md")
[[ $flat =~ Ctrl[+]C,\ SIGTERM\ or\ SIGHUP\ stops\ [^.]*,\ and\ the\ run\ exits\ ([0-9]+),\ ([0-9]+)\ or\ ([0-9]+), ]] ||
    failed "CONTRIBUTING.md no longer says, after \"Ctrl+C, SIGTERM or SIGHUP stops\", the statuses that the run exits with"
said="${BASH_REMATCH[1]} ${BASH_REMATCH[2]} ${BASH_REMATCH[3]}"
[ "$said" = "${expected[INT]} ${expected[TERM]} ${expected[HUP]}" ] ||
    failed "CONTRIBUTING.md:$(grep -n 'the run exits ' "$source_dir/CONTRIBUTING.md" | cut -d: -f1 | head -n 1): it says" \
        "the run exits $said on SIGINT, SIGTERM or SIGHUP, where it exits ${expected[INT]} ${expected[TERM]} ${expected[HUP]}"

# The README's first command starts a process in a session of its own and
# one in its own, each holding a shared lock on a file while it sleeps; the
# run is signalled as a terminal would, by its process group, once both are
# up. Once it has ended, an exclusive lock on that file is to be had at once:
# no process of the step holds it any more.
readme_commands "setsid flock -s \"\$HOME/held\" sh -c 'echo >>\"\$HOME/up\"; exec sleep 300' & flock -s \"\$HOME/held\" sh -c 'echo >>\"\$HOME/up\"; exec sleep 300'" true
git -C "$tree" add -A
for signal in INT HUP; do
    run_script '
        set -m
        up=$1/build/ci/home/up
        rm -f "$up"
        cd "$1"
        env -u CI bash .ci/run readme </dev/null & run=$!
        for _ in $(seq 600); do [ "$(wc -l 2>/dev/null <"$up")" = 2 ] && break; kill -0 $run 2>/dev/null || exit; sleep 0.1; done
        [ "$(wc -l 2>/dev/null <"$up")" = 2 ] || { echo "the README'\''s command never started"; kill -KILL -- -$run; exit 1; }
        start=$(date +%s)
        kill -$2 -- -$run
        status=0
        wait $run || status=$?
        echo "status $status after $(($(date +%s) - start)) s"
        flock -n -x "$1/build/ci/home/held" true || echo "left running: a process of the step"' "$signal"
    has "\nreadme +INTERRUPTED +[0-9]+ s[^\n]*\n" && has "status ${expected[$signal]} after ([0-9]+) s" &&
        [ "${BASH_REMATCH[1]}" -le 10 ] && ! has "left running" ||
        failed "SIG$signal in the readme step: the run is to stop within 10 s, name the step INTERRUPTED, exit" \
            "${expected[$signal]} and leave no process of it running:"
done
# SIGTERM as the run removes its work folder, after the summary: the run
# ends with its status all the same.
add_step many 'mkdir -p "$work/many" && cd "$work/many" && seq 1 100000 | xargs touch'
run_script '
    set -m
    cd "$1"
    env -u CI bash .ci/run many </dev/null >"$1/../run.log" 2>&1 & run=$!
    for _ in $(seq 3000); do grep -q "^=== summary" "$1/../run.log" && break; kill -0 $run 2>/dev/null || break; sleep 0.01; done
    kill -TERM -- -$run
    status=0
    wait $run || status=$?
    cat "$1/../run.log"
    echo "status $status"'
has "\n=== summary\nmany +passed +[0-9]+ s[^\n]*\n.*status ${expected[TERM]}\n$" ||
    failed "SIGTERM in the run's wrap-up: the run is to end with the summary and status ${expected[TERM]}:"
