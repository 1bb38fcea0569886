#!/usr/bin/env bash
# A mount in the work folder or at the cache's zig is never crossed, with the
# tree reached through a link or build/ a link: the run names it and removes
# nothing; one made while it removes survives.
# shellcheck source=tests/ci/lib.sh
source "$(dirname -- "$0")/lib.sh"
mount_namespace
[ ${#namespace[@]} -gt 0 ] || skip "mounting needs root, or a user namespace, which this machine does not give"
fake_npm
add_step zig 'use_zig
zig version'
add_step quick true
# A tmpfs of sentinel files, mounted elsewhere, bound where a killed run's
# chroot would have left it, with the tree by its own path, through a link to
# it, and with build/ a link to another disk; then at the cache's zig, as a CI
# service mounts a cache.
capture "${namespace[@]}" bash -c '
    tree=$1 sentinels=$2 fake=$3
    mkdir -p "$sentinels" "$tree/../elsewhere"
    mount -t tmpfs sentinels "$sentinels"
    echo "another'\''s" >"$sentinels/file"
    ln -sfn "$tree" "$tree/../link"
    # The run, as given by $1 and $2; then whether the sentinel is still there.
    try() {
        mkdir -p "$2"
        mount --bind "$sentinels" "$2"
        status=0
        PATH=$fake:$PATH env -u CI bash "$1/.ci/run" "$3" </dev/null || status=$?
        echo "$4: status $status"
        cat "$sentinels/file"
        umount "$2"
    }
    try "$tree" "$tree/build/ci/work/bookworm/dev" quick "by its path"
    try "$tree/../link" "$tree/build/ci/work/bookworm/dev" quick "through a link"
    rm -rf "$tree/build"
    ln -s ../elsewhere "$tree/build"
    try "$tree" "$tree/build/ci/work/bookworm/dev" quick "build/ a link"
    try "$tree" "$4/zig" zig "at zig"
    # A bind mount of a folder of the same file system, made in the work
    # folder while the run removes it: the folder'\''s files stay.
    rm -f "$tree/build"
    for i in $(seq 40); do
        mkdir -p "$tree/build/ci/work/d$i" && (cd "$tree/build/ci/work/d$i" && seq 2000 | xargs touch)
    done
    mkdir -p "$fake/keep" && echo "the user'\''s" >"$fake/keep/file"
    env -u CI bash "$tree/.ci/run" quick </dev/null >"$fake/race.log" 2>&1 & run=$!
    mounted=""
    for _ in $(seq 2000); do
        kill -0 $run 2>/dev/null || break
        left=$(ls -U "$tree/build/ci/work" 2>/dev/null | grep "^d" || true)
        if [ "$(grep -c . <<<"$left")" -lt 40 ]; then
            for d in $(tac <<<"$left"); do
                mount --bind "$fake/keep" "$tree/build/ci/work/$d" 2>/dev/null && { mounted=$d; break; }
            done
            break
        fi
        sleep 0.005
    done
    wait $run
    echo "a mount during the removal: status $?, made at ${mounted:-nothing}"
    cat "$fake/keep/file"
    [ -z "$mounted" ] || umount "$tree/build/ci/work/$mounted" 2>/dev/null || true' \
    mount "$tree" "$work_dir/sentinels" "$work_dir" "$cache"
physical=$(realpath "$work_dir")
for how in "by its path|tree/build" "through a link|tree/build" "build/ a link|elsewhere"; do
    [[ $out == *"is left as it is, since these are mounted in it:"$'\n'"$physical/${how#*|}/ci/work/bookworm/dev"$'\n'* ]] &&
        has "\n${how%|*}: status 1\nanother's\n" ||
        failed "With a mount in build/ci/work, the tree ${how%|*}: the run is to name the mount by its physical path," \
            "remove nothing and fail:"
done
has "/cache/countlist-sumthree/ci/zig is left as it is, since these are mounted in it:.*\nzig +FAILED .*at zig: status 1\nanother's\n" ||
    failed "With a mount at the cache's zig: the run is to name it, remove nothing and fail:"
has "\na mount during the removal: status 0, made at d[0-9]+\nthe user's\n" ||
    failed "A mount made in the work folder while the run removes it is never crossed:"
