#!/usr/bin/env bash
# Two runs side by side, in two clones, share the cache: with the mirror's
# Release, mmdebstrap and npm standing in, a root and zig are each made once,
# by whichever run comes first, and both runs pass; an entry replaced by a
# link to a user's file, a good tarball or not, is made again, the user's
# file untouched.
# shellcheck source=tests/ci/lib.sh
source "$(dirname -- "$0")/lib.sh"
fake_npm
add_step cache 'mirror_release() { echo "Date: today"; }
mmdebstrap_of() { echo "made by $root" >>"$cache/../made"; sleep 1; tar -czf "$2" -T /dev/null; }
debian_tarball bookworm minbase tar.gz >/dev/null
use_zig
echo "zig $(zig version), the root $(tar -tzf "$cache/roots/minbase-bookworm.tar.gz" | wc -l) entries"'
bash "$tree/.ci/copy-tree" "$work_dir/second"
git -C "$work_dir/second" init -q
git -C "$work_dir/second" add -A
run_script '
    export PATH=$2:$PATH
    (cd "$1" && env -u CI bash .ci/run cache </dev/null >../first.log 2>&1; echo "first: status $?" >>../first.log) &
    (cd "$1/../second" && env -u CI bash .ci/run cache </dev/null >../second.log 2>&1; echo "second: status $?" >>../second.log) &
    wait
    cat "$1/../first.log" "$1/../second.log" "$3/../made"' "$work_dir" "$cache"
has "zig 0[.]11[.]0, the root 0 entries\n.*first: status 0\n.*zig 0[.]11[.]0, the root 0 entries\n.*second: status 0\n" &&
    [ "$(grep -c '^made by ' <<<"$out")" = 1 ] && [ "$(grep -c '^Fetching zig' <<<"$out")" = 1 ] ||
    failed "Two runs side by side are each to pass, the root made and zig fetched once between them:"
has "waiting for another run, or this run.s background, which makes or takes (minbase-bookworm|zig) in " ||
    failed "The second of two runs side by side is to wait for the first's entry, saying so:"
# The root and its record, then zig, links to a user's files.
printf 'Date: today\n' >"$work_dir/users-record"
tar -czf "$work_dir/users-root" -C "$work_dir" users-record
ln -sf "$work_dir/users-root" "$cache/roots/minbase-bookworm.tar.gz"
ln -sf "$work_dir/users-record" "$cache/roots/minbase-bookworm.tar.gz.release"
rm -rf "$cache/zig" && mkdir -p "$work_dir/users-zig" && ln -s "$work_dir/users-zig" "$cache/zig"
PATH=$work_dir:$PATH run cache
[ "$status" = 0 ] && has "minbase-bookworm[.]tar[.]gz is a link, not the cache's own: it is made again\n" &&
    has "/zig is a link, not the cache's own: it is made again\n" && has "the root 0 entries" &&
    [ "$(tar -tzf "$work_dir/users-root")" = users-record ] && [ "$(cat "$work_dir/users-record")" = "Date: today" ] &&
    [ -z "$(ls -A "$work_dir/users-zig")" ] && [ ! -L "$cache/zig" ] ||
    failed "Entries that are links to a user's files are to be made again, the user's files untouched:"
