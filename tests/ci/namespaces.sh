#!/usr/bin/env bash
# The step says whether it is the first process of a PID namespace of its
# own. As root without CAP_SYS_ADMIN, as in a container, it is, through a
# user namespace, where one can be had (not in a chroot); in a chroot, whose
# root the run cannot make private, it is; where no namespace can be had at
# all, it runs without, and a step that cannot run fails the run.
# shellcheck source=tests/ci/lib.sh
source "$(dirname -- "$0")/lib.sh"
add_step where 'echo "the step is process $$"'
add_step elsewhere "echo 'not run: it needs another machine'; return 77"
user_namespaces=0
! unshare --user --map-root-user true 2>/dev/null || user_namespaces=1
mount_namespace
[ ${#namespace[@]} -gt 0 ] ||
    skip "dropping capabilities and making a chroot need root, or a user namespace, which this machine does not give"
run_script '
    tree=$1 user_namespaces=$2
    shift 2
    cd "$tree"
    # Root, where the test is not: in a user namespace of its own.
    as_root() { if [ "$user_namespaces" = 1 ]; then unshare --user --map-root-user "$@"; else "$@"; fi; }
    as_root setpriv --bounding-set -sys_admin --inh-caps -sys_admin \
        env -u CI bash .ci/run where </dev/null && echo "without CAP_SYS_ADMIN: passed"
    # No namespace at all: none left to the user, nor the capabilities for one.
    as_root sh -c '\''[ "$0" = 0 ] || echo 0 >/proc/sys/user/max_user_namespaces &&
        exec setpriv --bounding-set -all --inh-caps -all env -u CI bash .ci/run where elsewhere </dev/null'\'' \
        "$user_namespaces"
    echo "without namespaces: status $?"
    # A chroot whose root is a folder, not a mount: the machine'\''s folders bound in it.
    "$@" bash -c '\''
        chroot=$1/../chroot
        mkdir "$chroot"
        for d in /*; do
            if [ -L "$d" ]; then ln -s "$(readlink "$d")" "$chroot$d"
            elif [ -d "$d" ]; then mkdir "$chroot$d" && mount --rbind "$d" "$chroot$d"; fi
        done
        cd / && exec "$(PATH=$PATH:/usr/sbin:/sbin command -v chroot)" "$chroot" sh -c "cd \"\$0\" && unshare --mount true; env -u CI bash .ci/run where" "$1"'\'' \
        chroot "$tree" </dev/null && echo "in a chroot: passed"' "$user_namespaces" "${namespace[@]}"
without_cap='\nthe step is process 1\n=== where +passed [^\n]*\n'
[ "$user_namespaces" = 1 ] ||
    without_cap='Run without PID and mount namespaces[^\n]*\nthe step is process [0-9]+\n=== where +passed '
has "$without_cap.*\nall 1 steps passed\nwithout CAP_SYS_ADMIN: passed\n" ||
    failed "As root without CAP_SYS_ADMIN, the step is to run in a PID namespace of its own, or without where no" \
        "user namespace can be had:"
has 'no PID and mount namespaces [^\n]*: each step runs without[^\n]*\n' &&
    has 'Run without PID and mount namespaces[^\n]*\nthe step is process [0-9]+\n=== where +passed ' &&
    has '\nelsewhere +NOT RUN [^\n]*\n.*\n1 of 2 steps could not run here[^\n]*\nwithout namespaces: status 1\n' ||
    failed "Without namespaces, a step is to run without, saying so, and one that cannot run is to fail the run:"
has 'cannot change root filesystem propagation.*\nthe step is process 1\n.*\nall 1 steps passed\nin a chroot: passed\n' ||
    failed "In a chroot, the step is to run in a PID namespace of its own:"
