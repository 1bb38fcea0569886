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

# The root with the README's packages that the newer-debians step keeps:
# taken while the Release and the README's packages are those it was made
# from, made again once either is another, or once it does not unpack.
add_step readme_roots 'mirror_release() { cat "$HOME/release"; }
mmdebstrap_of() {
    if [[ " $* " == *" --variant=custom "* ]]; then echo "taken" >>"$HOME/roots"
    else echo "made" >>"$HOME/roots" && tar -cf - -T /dev/null | zstd -q >"$2"; fi
}
readme_packages() { cat "$HOME/packages"; }
debian_release sid
echo "the root of sid was $(paste -sd" " "$HOME/roots")"'
printf 'Date: first\n' >"$tree/build/ci/home/release"
printf 'g++ cmake\n' >"$tree/build/ci/home/packages"
for change in "" "" release packages corrupted; do
    case $change in
    release) printf 'Date: later\n' >"$tree/build/ci/home/release" ;;
    packages) printf 'g++ cmake ninja-build\n' >"$tree/build/ci/home/packages" ;;
    corrupted) echo "cut short" >"$cache/roots/readme-sid.tar.zst" ;;
    esac
    run readme_roots
done
[ "$status" = 0 ] && has "the root of sid was made taken made made made\n" &&
    has "readme-sid[.]tar[.]zst does not unpack: it is made again\n" ||
    failed "The root with the README's packages is to be made once, taken while its Release and packages are the" \
        "same, and made again once either is another or it does not unpack:"
