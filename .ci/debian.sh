# Debian's helpers that CI's steps share. Sourced by .ci/run after lib.sh, never run.

# The suites of .ci/debians.txt whose root is for USE, in its order.
debians() { awk -v use="$1" '!/^#/ && ("," $3 ",") ~ ("," use ",") { print $1 }' "$root/.ci/debians.txt" | paste -sd' '; }
# The release, as cmake/arches.txt's toolchains name it (debian13), of SUITE.
debian_release_of() { awk -v suite="$1" '!/^#/ && $1 == suite { print $2 }' "$root/.ci/debians.txt"; }
# The machine's own Debian mirror, as its apt has it.
debian_mirror() {
    { cat /etc/apt/sources.list /etc/apt/sources.list.d/* 2>/dev/null || true; } |
        awk '/^deb / { print $2; found = 1; exit } /^URIs:/ { print $2; found = 1; exit } END { exit !found }' ||
        fail "no Debian mirror in apt's sources"
}
# mmdebstrap in its unshare mode of Debian SUITE into TARGET from the machine's mirror, with OPTION... more.
mmdebstrap_of() {
    local suite=$1 target=$2 options=()
    shift 2
    [[ " $(debians stale-ok) " != *" $suite "* ]] || options=(--aptopt='Acquire::Check-Valid-Until "false"')
    mmdebstrap --mode=unshare "${options[@]}" "$@" "$suite" "$target" "$(debian_mirror)"
}
# The date of the mirror's Release of SUITE, as its InRelease gives it.
mirror_release() {
    local file=$work/tmp/InRelease-$1.$BASHPID
    rm -f "$file"
    /usr/lib/apt/apt-helper download-file "$(debian_mirror)/dists/$1/InRelease" "$file" >/dev/null 2>&1 &&
        grep -m 1 '^Date: ' "$file" || fail "the Debian mirror $(debian_mirror) gives no Release of $1"
}
# Whether the cache's tarball BASE unpacks and its RECORD says MADE-FROM; one that does not unpack goes.
cached() {
    if [ -f "$1" ] && ! tar -tf "$1" >/dev/null 2>&1; then
        echo "$1 does not unpack: it is made again" >&2
        rm -f "$1"
    fi
    [ -f "$1" ] && [ "$(cat "$2" 2>/dev/null)" = "$3" ]
}
# NEW moved in as BASE, and MADE-FROM into its RECORD, beside its place: never written through a link there.
keep() { mv "$1" "$2" && echo "$4" >"$3.new" && mv -f "$3.new" "$3"; }
# The tarball, EXT, of a clean Debian SUITE of mmdebstrap's VARIANT, kept in the cache while the
# mirror's Release of the suite is its own.
debian_tarball() {
    local suite=$1 variant=$2 ext=$3 release log
    local base=$cache/roots/$variant-$suite.$ext new=$cache/roots/$variant-$suite.new.$ext
    release=$(mirror_release "$suite") || exit
    mkdir -p "$cache/roots"
    hold_entry "$variant-$suite" "$base" "$base.release"
    if ! cached "$base" "$base.release" "$release"; then
        rm -f "$new"
        # A log of each try's own, the background's among them, all of which a failure shows.
        log=$(mktemp "$work/mmdebstrap-$variant-$suite.XXXXXX.log")
        mmdebstrap_of "$suite" "$new" --variant="$variant" >"$log" 2>&1 || {
            tail -n 20 "$work/mmdebstrap-$variant-$suite".*.log >&2
            fail "mmdebstrap could not make a $variant root of Debian $suite"
        }
        keep "$new" "$base" "$base.release" "$release"
    fi
    release_entry
    echo "$base"
}
# Whether this run can make and enter a root of another Debian, as piuparts does; says why not, where not.
can_make_root() {
    [ "$(id -u)" = 0 ] || { echo "$1: it needs root, as piuparts does, and as the steps of a run that is not" \
        "root's run in a user namespace of their own, where mmdebstrap cannot map a root's users' ids"; return 1; }
    ! $offline || { echo "$1: --offline forbids fetching a Debian root"; return 1; }
}
# CI's readme step, and arches ARCH... where given, from mmdebstrap's hooks in a root of Debian SUITE with
# the README's packages, kept in the cache, but the clone, while the Release and those packages are its own.
# The root is a mount of its own, as a system's, for the steps' namespaces; one runs at a time (flock).
debian_release() {
    local suite=$1 clone=$work/$1/clone apt_cache=$cache/apt-$1 release packages from=() target=/dev/null end=()
    local base=$cache/roots/readme-$1.tar.zst new=$cache/roots/readme-$1.new.tar.zst made_from
    shift
    release=$(mirror_release "$suite") && packages=$(readme_packages) || exit
    made_from="$release; $packages"
    bash .ci/copy-tree "$clone"
    mkdir -p "$cache/roots"
    hold_entry "readme-$suite" "$base" "$base.made-from" "$apt_cache"
    if cached "$base" "$base.made-from" "$made_from"; then
        echo "the root of Debian $suite with the README's packages, from the cache: $base"
        from=(--variant=custom --skip=update
            --setup-hook="zstd -dc $(printf %q "$base") | mmtarfilter --path-exclude='/dev/*' | tar -C \"\$1\" -x")
    else
        echo "the root of Debian $suite with the README's packages, made anew for the cache: $base"
        rm -f "$new"
        mkdir -p "$apt_cache"
        target=$new
        from=(--variant=minbase --include="$packages" --setup-hook='mkdir -p "$1/var/cache/apt/archives"'
            --setup-hook="sync-in $(printf %q "$apt_cache") /var/cache/apt/archives")
        end=(--customize-hook="sync-out /var/cache/apt/archives $(printf %q "$apt_cache")"
            --customize-hook='rm -rf "$1/root/clone" "$1/root/.cache" "$1"/tmp/*')
    fi
    mmdebstrap_of "$suite" "$target" "${from[@]}" --customize-hook="copy-in $(printf %q "$clone") /root" \
        --customize-hook='chroot "$1" sh -c "echo \"Debian \$(cat /etc/debian_version):\"; g++ --version | head -n 1;
            cmake --version | head -n 1; groff --version | head -n 1; ldd --version | head -n 1"' \
        --customize-hook="flock $(printf %q "$work") unshare --mount sh -c 'mount --rbind \"\$0\" \"\$0\" &&
            exec chroot \"\$0\" env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
            CI=true bash /root/clone/.ci/run readme ${*:+arches $*}' \"\$1\" </dev/null" "${end[@]}" ||
        fail "CI's readme step${*:+ and the architectures $*} failed in a root of Debian $suite"
    [ "$target" != "$new" ] || keep "$new" "$base" "$base.made-from" "$made_from"
    release_entry
}
# The source archive, as a packager gets it, made in build/ci/FOLDER: its path into tarball, its version into version.
source_archive() {
    configure release "$1" -DBUILD_TESTING=OFF
    cmake --build "$ci/$1" --target package_source >/dev/null
    tarball=$(ls "$ci/$1"/countlist_sumthree-*-Source.tar.gz)
    version=${tarball##*/countlist_sumthree-}
    version=${version%-Source.tar.gz}
}
# The packager's settings of CONTRIBUTING.md that debian/rules gives CMake:
# the documents in the package's own folder, Debian's changelog and copyright.
debian_settings() { echo -DINSTALL_CHANGELOG=OFF -DINSTALL_LICENSEDIR= -DCMAKE_INSTALL_DOCDIR=share/doc/countlist-sumthree; }
# A packager's first debian/, never part of the project, in the unpacked source archive DIR, for VERSION
# and Debian SUITE (unstable unless given): dh with CMake, every hardening feature, the tests unless nocheck.
write_debian() {
    local dir=$1 version=$2 suite=${3:-unstable}
    local who="The countlist and sumthree maintainers <maintainers@countlist-sumthree.invalid>" depends
    # The README's packages but the compiler (build-essential's) and Ninja (dh builds with make); the tests' but cmake.
    depends=$(readme_packages | tr ' ' '\n' | awk '!/^(g[+][+]|ninja-build)?$/ { printf ", %s%s", $0, $0 == "cmake" ? "" : " <!nocheck>" }')
    mkdir -p "$dir/debian/source"
    echo '3.0 (quilt)' >"$dir/debian/source/format"
    cat >"$dir/debian/control" <<EOF
Source: countlist-sumthree
Section: utils
Priority: optional
Maintainer: $who
Build-Depends: debhelper-compat (= 13)$depends
Standards-Version: 4.6.2
Rules-Requires-Root: no

Package: countlist-sumthree
Architecture: any
Depends: \${shlibs:Depends}, \${misc:Depends}
Description: integer listing and three-integer sum console programs
 countlist writes the integers from 0 up to one below a count on one line;
 sumthree reads three integers and writes their sum.
EOF
    cat >"$dir/debian/rules" <<EOF
#!/usr/bin/make -f
export DEB_BUILD_MAINT_OPTIONS = hardening=+all
%:
	dh \$@ --buildsystem=cmake

override_dh_auto_configure:
	dh_auto_configure -- -DBUILD_TESTING=\$(if \$(filter nocheck,\$(DEB_BUILD_OPTIONS)),OFF,ON) $(debian_settings)

override_dh_installchangelogs:
	dh_installchangelogs CHANGELOG.md

# What ran, failed and was skipped, in ctest's own report, which CI reads;
# into the build log too, for a build whose tree goes with its root.
override_dh_auto_test:
	dh_auto_test -- ARGS+=--output-junit ARGS+=junit.xml
	for report in obj-*/junit.xml; do [ ! -e "\$\$report" ] || \\
		{ echo "=== ctest's report"; cat "\$\$report"; echo; echo "=== end of ctest's report"; }; done
EOF
    chmod 755 "$dir/debian/rules"
    cat >"$dir/debian/changelog" <<EOF
countlist-sumthree ($version-1) $suite; urgency=medium

  * A packager's build of the source archive.

 -- $who  $(date -R -u -d "$(sed -n 's/^set(PROJECT_RELEASE_DATE \([0-9-]*\))$/\1/p' "$dir/CMakeLists.txt")")
EOF
    {
        printf 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n'
        printf 'Upstream-Name: countlist_sumthree\n\nFiles: *\nCopyright: The countlist and sumthree authors\nLicense: MIT\n'
        sed -e 's/^$/./' -e 's/^/ /' "$dir/LICENSE"
    } >"$dir/debian/copyright"
}
# The .deb DEB holds the documents that the install rules give with those
# settings, compressed or not, and Debian's changelogs and copyright.
debian_documents() {
    local docs expected doc=usr/share/doc/countlist-sumthree stage=$work/debian-documents
    remove_tree "$stage"
    # shellcheck disable=SC2046 # the settings, a word each
    cmake -S "$root" -B "$stage/build" -DBUILD_TESTING=OFF $(debian_settings) >/dev/null &&
        cmake --install "$stage/build" --component documents --prefix "$stage/usr" >/dev/null ||
        fail "the install rules' documents could not be installed alone, with debian/rules' settings"
    expected=$({ (cd "$stage/$doc" && find . -type f | sed 's|^\./||'); printf '%s\n' changelog changelog.Debian copyright; } |
        sort | paste -sd' ')
    docs=$(dpkg-deb --contents "$1" | awk '{ print $6 }' | grep -v '/$' | sed -n "s|^\./$doc/||p" | sed 's/\.gz$//' |
        sort | paste -sd' ')
    [ "$docs" = "$expected" ] ||
        fail "${1##*/}'s documents, as dh built it with CONTRIBUTING.md's settings, are $docs, not $expected"
    echo "${1##*/} holds the documents that the install rules give: $docs"
}
# ctest's report that debian/rules wrote into sbuild's LOG, whose <<PKGBUILDDIR>> XML would take for markup.
report_in_log() {
    sed -n "/^=== ctest's report\$/,/^=== end of ctest's report\$/p" "$1" | sed '1d;$d; s/<<\([A-Z]*\)>>/\1/g'
}
# dh's build LOG: every compile and link hardened, as blhc judges, and no build of the suite's took make's jobs.
built_as_debian_builds() {
    blhc --all "$1" || fail "blhc finds the above in $1"
    ! grep -m 5 'jobserver unavailable\|warning: -j[0-9]* forced in submake' "$1" ||
        fail "a build of the suite's took the outer make's flags: $1"
}
# sbuild's LOG of a nocheck build of the source DIR in SUITE: it linked the
# programs alone, and asked for no package of the tests' (<!nocheck>).
built_without_tests() {
    local log=$1 dir=$2 suite=$3 linked name asked
    linked=$(grep -oE 'Linking CXX executable [^ ]+$' "$log" | awk '{ print $4 }' | sort | paste -sd' ')
    [ "$linked" = "countlist sumthree" ] || fail "nocheck, in $suite, linked ${linked:-nothing}, not the programs alone"
    asked=" $(grep -m 1 '^Merged Build-Depends: ' "$log" | sed 's/^[^:]*://; s/([^)]*)//g' | tr -d ',') "
    [ "$asked" != "  " ] || fail "sbuild's log of nocheck, in $suite, names no build dependencies: $log"
    for name in $(sed -n 's/^Build-Depends: //p' "$dir/debian/control" | tr ',' '\n' |
        sed -n 's/^ *\([^ ]*\) .*<!nocheck>.*/\1/p'); do
        [[ $asked != *" $name "* ]] || fail "nocheck, in $suite, asked for $name, which the tests alone need:$asked"
    done
}
# piuparts' install, removal and purge of each .deb in a clean Debian SUITE; with --readme, after the
# README's lines, its pre_test script, in a clone's folder bound there. Debian 12's does not know debconf's tmp.ci.
judged_by_piuparts() {
    local suite=$1 readme=false base deb clone=$work/piuparts-$1-clone log=$work/piuparts-$1.log options=()
    shift
    [ "${1-}" != --readme ] || { readme=true && shift; }
    base=$(debian_tarball "$suite" minbase tar.gz)
    for deb; do
        if $readme; then
            remove_tree "$clone"
            readme_lines "$clone" "$deb"
            options=(--bindmount="$clone" --scriptsdir="$clone/scripts")
        fi
        piuparts -d "$suite" --basetgz="$base" --mirror "$(debian_mirror)" --ignore=/var/cache/debconf/tmp.ci/ \
            "${options[@]}" "$deb" >"$log" 2>&1 ||
            { tail -n 40 "$log"; fail "piuparts failed on ${deb##*/} in $suite"; }
        ! $readme || readme_lines_ran "$log" || fail "piuparts did not run the README's lines on ${deb##*/} in $suite: $log"
        echo "${deb##*/}: piuparts in Debian $suite says $(grep -o 'PASS: All tests\.' "$log")"
    done
}
# Whether piuparts' LOG shows the README's lines run as its pre_test script, saying so.
readme_lines_ran() { grep -o "The README's lines: .*" "$1"; }
# piuparts' script of the README's lines in the clone's folder CLONE, in CLONE/scripts, and DEB where they find it.
readme_lines() {
    local install purge shown folder
    install=$(grep -m 1 '^apt-get install \./' README.md) && purge=$(grep -m 1 '^apt-get purge ' README.md) ||
        fail "README.md shows no apt-get install ./ and apt-get purge lines"
    folder=${install#apt-get install ./}
    mkdir -p "$1/scripts" "$1/${folder%/*}"
    cp "$2" "$1/${folder%/*}/"
    install=${install/_amd64.deb/_$(dpkg --print-architecture).deb}
    shown="$(readme_pipe)"$'\n/usr/share/man/man1/countlist.1.gz\n/usr/share/man/man1/sumthree.1.gz'
    {
        echo '#!/bin/bash'
        printf 'clone=%q install=%q purge=%q shown=%q\n' "$1" "$install" "$purge" "$shown"
        cat <<'EOF2'
set -euo pipefail
cd "$clone"
bash -c "$install"
out=$(countlist 3 | sumthree && ls /usr/share/man/man1/countlist.1.gz /usr/share/man/man1/sumthree.1.gz)
[ "$out" = "$shown" ] || { printf '%s\n' "installed by $install, countlist 3 | sumthree and the pages gave:" "$out" \
    "where README.md shows countlist 3 | sumthree writing, and the pages would be:" "$shown"; exit 1; }
bash -c "$purge"
echo "The README's lines: $install installed it, ran it and purged it"
EOF2
    } >"$1/scripts/pre_test_readme"
    chmod 755 "$1/scripts/pre_test_readme"
}
