#!/usr/bin/env bash
# CDPATH that leads to another tree with a .ci and a work folder of its own
# does not move the run; a link at build/ci/lock to a user's file is not
# written through; a copy of the tree leaves out build/ when it is a link,
# and a copy of a tree without git every build folder but no other file.
# shellcheck source=tests/ci/lib.sh
source "$(dirname -- "$0")/lib.sh"
add_step quick true
echo "the user's" >"$work_dir/victim"
run_script '
    tree=$1 here=$1/..
    mkdir -p "$here/other/build/ci/work" "$tree/build/ci"
    cp -r "$tree/.ci" "$here/other/"
    echo "the other tree'\''s" >"$here/other/build/ci/work/sentinel"
    ln -s "$here/victim" "$tree/build/ci/lock"
    cd "$tree"
    CDPATH=$here/other env -u CI bash .ci/run quick </dev/null && echo "with CDPATH: passed"
    cat "$here/other/build/ci/work/sentinel" "$here/victim"
    rm -rf build
    mkdir -p "$here/elsewhere"
    ln -s ../elsewhere build
    bash .ci/copy-tree "$here/copy"
    [ ! -e "$here/copy/build" ] && [ ! -L "$here/copy/build" ] && echo "the copy holds no build"
    # And a tree without git, as a source archive unpacked: every file but the builds'\''.
    mkdir "$here/plain" && git ls-files -z | tar --null -T - -cf - | tar -xf - -C "$here/plain"
    mkdir -p "$here/plain/build/ci/cache" "$here/plain/obj-x86_64-linux-gnu"
    touch "$here/plain/build/ci/cache/kept" "$here/plain/obj-x86_64-linux-gnu/CMakeCache.txt" "$here/plain/untracked"
    bash "$here/plain/.ci/copy-tree" "$here/plain-copy"
    (cd "$here/plain-copy" && find . -path ./build -o -path ./obj-x86_64-linux-gnu -o -name untracked) |
        sed "s/^/copied without git: /"
    [ -e "$here/plain-copy/README.md" ] && echo "the copy without git holds the sources"'
has "all 1 steps passed\nwith CDPATH: passed\nthe other tree's\nthe user's\n" ||
    failed "With CDPATH set and build/ci/lock a link, the run is to run in its own tree, and touch neither the other" \
        "tree nor the link's file:"
has "the copy holds no build\n" || failed "A copy of the tree is to leave out build/, a link:"
has "copied without git: [.]/untracked\nthe copy without git holds the sources\n" && ! has "copied without git: [.]/(build|obj)" ||
    failed "A copy of a tree without git is to hold every file but its build folders':"
