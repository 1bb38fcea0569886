#!/usr/bin/env bash
# In a mount namespace over a copy of /etc, whose subuid and subgid end
# without a newline: the range that sbuild's step adds for this user lies
# above every other, once however often it is asked, the others kept whole;
# by usermod, and then again where there is no usermod; asked twice at once, as
# the background and a step may, it adds one.
# shellcheck source=tests/ci/lib.sh
source "$(dirname -- "$0")/lib.sh"
mount_namespace
[ ${#namespace[@]} -gt 0 ] && [ "$(id -u)" = 0 ] ||
    skip "adding a subordinate range to a copy of /etc needs root and a mount namespace"
add_step ids 'install=true && { added_ids & other=$!; added_ids && wait $other; } && added_ids && echo "asked three times, two at once"
[ -z "${WITHOUT_USERMOD-}" ] || echo "without usermod: $(command -v usermod || echo none)"'
capture "${namespace[@]}" bash -c '
    cp -a /etc "$1" && mount --bind "$1" /etc && cd "$0" || exit
    for usermod in there none; do
        for file in /etc/subuid /etc/subgid; do printf "alice:100000:65536\nbob:165536:65536" >"$file"; done
        if [ $usermod = there ]; then
            env -u CI bash .ci/run ids </dev/null
        else # usermod is in /usr/sbin
            env -u CI WITHOUT_USERMOD=1 PATH=/usr/bin:/bin bash .ci/run ids </dev/null
        fi
        echo "status $?"
        cat /etc/subuid /etc/subgid
    done' "$tree" "$work_dir/etc"
kept='alice:100000:65536\nbob:165536:65536\nroot:231072:65536\n'
has "asked three times, two at once\n.*\nstatus 0\n$kept${kept}.*asked three times, two at once\nwithout usermod: none\n.*\nstatus 0\n$kept$kept$" ||
    failed "A range for root is to be added once, above alice's and bob's, keeping theirs:"
