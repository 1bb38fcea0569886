#!/usr/bin/env bash
# The background makes the cache's entries that the steps take, from the
# run's start: with the mirror's Release and mmdebstrap standing in, a step
# that needs a root waits for the background's, which is made once. After INT,
# TERM or KILL while the background makes a root, nothing of it runs 3 s
# later, and the next run makes again what was half made.
# shellcheck source=tests/ci/lib.sh
source "$(dirname -- "$0")/lib.sh"
cat >"$tree/.ci/steps/99-roots" <<'EOF2'
#: the test's own
mirror_release() { echo "Date: today"; }
# Made slowly, in two halves, where asked to: the second, an hour later.
mmdebstrap_of() {
    [ ! -e "$HOME/fail" ] || { echo "the mirror is gone, said to $BASHPID"; return 1; }
    echo "made" >>"$HOME/made"
    echo "half a root" >"$2"
    [ ! -e "$HOME/slow" ] || exec flock -s "$HOME/held" sleep 3600
    sleep 1
    tar -czf "$2" -T /dev/null
}
prepares_roots() { echo "debian_tarball bookworm minbase tar.gz"; }
step_roots() {
    [ ! -e "$HOME/slow" ] || exec sleep 3600
    # Once the background is at work on the root.
    for _ in $(seq 100); do [ -s "$HOME/made" ] || compgen -G "$work/mmdebstrap-*.log" >/dev/null && break; sleep 0.1; done
    debian_tarball bookworm minbase tar.gz >/dev/null
    echo "the root has $(tar -tzf "$cache/roots/minbase-bookworm.tar.gz" | wc -l) entries"
}
EOF2
git -C "$tree" add -A
mkdir -p "$tree/build/ci/home"
run roots
[ "$status" = 0 ] && has "waiting for another run, or this run's background, which makes or takes minbase-bookworm" &&
    has "the root has 0 entries\n" && [ "$(wc -l <"$tree/build/ci/home/made")" = 1 ] ||
    failed "A step that needs a root is to wait for the background's, made once:"
has "\n=== summary\nbackground +made +[0-9]+ s, [0-9]+ s user, [0-9]+ s system\nroots +passed " ||
    failed "The summary is to give the background's times a line of their own:"
for signal in INT TERM KILL; do
    rm -rf "$cache/roots" "$tree/build/ci/home"
    mkdir -p "$tree/build/ci/home"
    touch "$tree/build/ci/home/slow"
    run_script '
        set -m
        cd "$1"
        env -u CI bash .ci/run roots </dev/null >../run.log 2>&1 & run=$!
        for _ in $(seq 600); do [ -e build/ci/home/made ] && break; sleep 0.05; done
        [ -e build/ci/home/made ] || { cat ../run.log; echo "the background never began"; exit 1; }
        sleep 0.5
        kill -$2 $run
        wait $run
        echo "status $?"
        sleep 3
        flock -n -x build/ci/home/held true || echo "left running: the background"
        rm build/ci/home/slow
        env -u CI bash .ci/run roots </dev/null' "$signal"
    ! has "left running|never began" && has "the root has 0 entries\n.*all 1 steps passed\n" &&
        [ "$(wc -l <"$tree/build/ci/home/made")" -ge 2 ] ||
        failed "SIG$signal while the background makes a root: nothing of it is to run 3 s later, and the next run" \
            "is to make it again:"
done
# Where the background fails to make the root, the step tries too, and fails
# with both tries' words.
rm -rf "$cache/roots" "$tree/build/ci/home"
mkdir -p "$tree/build/ci/home"
touch "$tree/build/ci/home/fail"
run roots
[ "$status" != 0 ] && [ "$(grep -c '^the mirror is gone, said to ' <<<"$out")" = 2 ] ||
    failed "A root that neither the background nor the step could make is to fail the step, with both tries' words:"
