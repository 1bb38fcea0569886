#!/usr/bin/env bash
# A root's tarball in the cache, with the mirror's Release and mmdebstrap
# standing in: one that does not unpack made again, then kept while the
# Release is the same, made again once it is another; its record of the
# Release a link to a user's file at first, which is replaced, never
# written through.
# shellcheck source=tests/ci/lib.sh
source "$(dirname -- "$0")/lib.sh"
add_step roots 'mirror_release() { cat "$HOME/release"; }
mmdebstrap_of() { echo "made $1" >>"$HOME/made"; tar -czf "$2" -T /dev/null; }
for release in first first later; do
    echo "Date: $release" >"$HOME/release"
    debian_tarball bookworm minbase tar.gz >/dev/null
done
echo "made $(wc -l <"$HOME/made") times, the record $(cat "$cache/roots/minbase-bookworm.tar.gz.release")"'
mkdir -p "$cache/roots" "$tree/build/ci/home"
echo "the user's" >"$work_dir/users"
echo "an old root" >"$cache/roots/minbase-bookworm.tar.gz"
ln -s "$work_dir/users" "$cache/roots/minbase-bookworm.tar.gz.release"
run roots
out+=$(cat "$work_dir/users")
[ "$status" = 0 ] && has "minbase-bookworm[.]tar[.]gz does not unpack: it is made again\n" &&
    has "made 2 times, the record Date: later\n.*\nall 1 steps passed\nthe user's$" ||
    failed "A root's tarball that does not unpack is to be made again, and then once for a Release, again for" \
        "another, and its record of it written through no link:"
