#!/usr/bin/env bash
# What the steps check on their own, each function of theirs run against a
# stand-in (a log, a report, a tool on PATH) that it must pass, and against
# one with the fault that it is there to find, which it must fail, naming it.
# shellcheck source=tests/ci/lib.sh
source "$(dirname -- "$0")/lib.sh"
fakes=$work_dir/fakes
mkdir -p "$fakes" "$work_dir/work/tmp"
# Runs COMMAND... with .ci/run's functions, in the tree, as a step would,
# with the fake tools first on PATH.
with_steps() {
    (
        cd "$tree" || exit
        # shellcheck disable=SC2034 # what the functions read
        root=$tree ci=$tree/build/ci work=$work_dir/work offline=false install=false only_arches=() propagation=none namespaces=()
        source .ci/lib.sh
        source .ci/debian.sh
        for file in .ci/steps/[0-9]*; do source "$file"; done
        PATH=$fakes:$PATH
        "$@"
    )
}
# COMMAND... is to pass, or to fail saying what matches the pattern given.
passes() { capture with_steps "$@" && [ "$status" = 0 ] || failed "$* is to pass:"; }
fails() {
    local said=$1
    shift
    capture with_steps "$@"
    [ "$status" != 0 ] && has "$said" || failed "$* is to fail, saying \"$said\":"
}
# A tool of this name on PATH, whose body is the shell code given.
fake() { printf '#!/bin/sh\n%s\n' "$2" >"$fakes/$1" && chmod +x "$fakes/$1"; }

# blhc judges dh's build log, and the suite's builds keep their jobs.
log=$work_dir/build.log
echo "g++ -O2 -c countlist.cpp" >"$log"
fake blhc 'echo "LDFLAGS missing (-Wl,-z,relro): g++ countlist.o"; exit 1'
fails "LDFLAGS missing.*blhc finds the above in $log" built_as_debian_builds "$log"
fake blhc true
passes built_as_debian_builds "$log"
echo "make[3]: warning: jobserver unavailable: using -j1." >>"$log"
fails "took the outer make's flags" built_as_debian_builds "$log"

# lintian, with the options that sbuild's step gives it, fails on a .deb with a warning.
if command -v lintian >/dev/null && command -v dpkg-deb >/dev/null; then
    mkdir -p "$work_dir/bad/DEBIAN" "$work_dir/bad/usr/bin"
    printf '%s\n' "Package: bad" "Version: 1.0" "Architecture: all" "Maintainer: A <a@b.invalid>" \
        "Description: a package with a warning" >"$work_dir/bad/DEBIAN/control"
    printf '#!/bin/sh\n' >"$work_dir/bad/usr/bin/bad" && chmod 755 "$work_dir/bad/usr/bin/bad"
    dpkg-deb --root-owner-group -b "$work_dir/bad" "$work_dir/bad.deb" >/dev/null
    # shellcheck disable=SC2154 # the sbuild step's
    lint() { lintian "${lintian_options[@]}" "$1"; }
    capture with_steps lint "$work_dir/bad.deb"
    [ "$status" != 0 ] && has "W: bad: " || failed "lintian with sbuild's step's options is to fail on a warning:"
fi

# sbuild built as its own user, in a root unpacked in the work folder, and lintian ran.
mkdir -p "$work_dir/roots"
sbuild_log() {
    printf '%s\n' "Unpacking /cache/buildd-sid.tar to $1/tmp.sbuild.ABCDEF..." "LOGNAME=$2" "Running lintian..." "$3"
}
sbuild_log "$work_dir/roots" sbuild "I: Lintian run was successful." >"$log"
passes built_by_sbuild "$log" "$work_dir/roots"
sbuild_log "$work_dir/roots" root "I: Lintian run was successful." >"$log"
fails "sbuild built as another user than its own" built_by_sbuild "$log" "$work_dir/roots"
sbuild_log /tmp sbuild "I: Lintian run was successful." >"$log"
fails "sbuild unpacked its root in /tmp, not in $work_dir/roots" built_by_sbuild "$log" "$work_dir/roots"
sbuild_log "$work_dir/roots" sbuild "" >"$log"
fails "lintian did not run after sbuild" built_by_sbuild "$log" "$work_dir/roots"

# piuparts' log shows the README's lines run in its root.
printf '%s\n' "Running pre_test_readme" "The README's lines: apt-get install ./x.deb installed it, ran it and purged it" \
    "PASS: All tests." >"$log"
passes readme_lines_ran "$log"
sed -i '2d' "$log"
fails "" readme_lines_ran "$log"

# The .deb holds the documents that the install rules give, and Debian's own.
docs=usr/share/doc/countlist-sumthree
mkdir -p "$work_dir/deb/DEBIAN" "$work_dir/deb/$docs"
printf '%s\n' "Package: countlist-sumthree" "Version: 1.0" "Architecture: all" "Maintainer: A <a@b.invalid>" \
    "Description: documents" >"$work_dir/deb/DEBIAN/control"
for doc in README.md changelog.gz changelog.Debian.gz copyright; do touch "$work_dir/deb/$docs/$doc"; done
dpkg-deb --root-owner-group -b "$work_dir/deb" "$work_dir/docs.deb" >/dev/null
passes debian_documents "$work_dir/docs.deb"
touch "$work_dir/deb/$docs/LICENSE"
dpkg-deb --root-owner-group -b "$work_dir/deb" "$work_dir/docs.deb" >/dev/null
fails "documents, as dh built it with CONTRIBUTING.md's settings, are LICENSE README.md changelog changelog.Debian copyright, not README.md" \
    debian_documents "$work_dir/docs.deb"

# A nocheck build links the programs alone, and asks for none of the tests' packages.
with_steps write_debian "$tree" 1.2.0 >/dev/null
printf '%s\n' "Merged Build-Depends: debhelper-compat (= 13), cmake" "Linking CXX executable countlist" \
    "Linking CXX executable sumthree" >"$log"
passes built_without_tests "$log" "$tree" bookworm
sed -i 's/cmake$/cmake, libgtest-dev, groff-base/' "$log"
fails "asked for libgtest-dev, which the tests alone need" built_without_tests "$log" "$tree" bookworm
printf '%s\n' "Merged Build-Depends: cmake" "Linking CXX executable countlist" "Linking CXX executable sumthree" \
    "Linking CXX executable countlist_test" >"$log"
fails "linked countlist countlist_test sumthree, not the programs alone" built_without_tests "$log" "$tree" bookworm

# reprotest varied all that it knows but what it was told to hold.
printf 'build "experiment-1": %s\n' "vary environment, vary build_path, FIX user_group, vary fileordering" >"$log"
passes varied_all_but "$log" user_group
printf 'build "experiment-1": %s\n' "FIX environment, FIX build_path, FIX user_group, FIX fileordering" >"$log"
fails "varied all but build_path environment fileordering user_group, where it is to vary all but user_group" \
    varied_all_but "$log" user_group

# A suite's report, read as sbuild's is: a skip that the table does not name fails, naming the test.
report=$work_dir/junit.xml
junit() {
    echo '<testsuite>'
    printf '<testcase name="%s" classname="%s" time="0.1" status="%s"/>\n' "$@"
    echo '</testsuite>'
}
junit Countlist.One Countlist.One run ManualPages.PassMandocsLintWithoutAWarning \
    ManualPages.PassMandocsLintWithoutAWarning notrun >"$report"
passes counted - "$report" "the suite" "$(with_steps may_skip buildd)"
junit Countlist.One Countlist.One run Documents.RenderAsGroff Documents.RenderAsGroff notrun >"$report"
fails "skipped these tests, whose tools this run has: Documents.RenderAsGroff" \
    counted - "$report" "the suite" "$(with_steps may_skip buildd)"

fails "tests are left out by exact labels alone" counted - "$report" "the suite" "" -LE 'build|documents'
echo '<testsuite><testcase name="Countlist.One" status="run">' >"$report"
fails "ctest wrote no report that an XML parser reads" counted - "$report" "the suite" ""

# The report that debian/rules writes into sbuild's log, whose folders sbuild names <<PKGBUILDDIR>>.
printf '%s\n' "Build started" "=== ctest's report" >"$log"
junit Countlist.One Countlist.One run | sed 's|/>$|><system-out>in /<<PKGBUILDDIR>>/obj</system-out></testcase>|' >>"$log"
printf '%s\n' "=== end of ctest's report" "Build finished" >>"$log"
with_steps report_in_log "$log" >"$report"
passes counted - "$report" "the suite in sbuild's log" ""

# valgrind's launcher recorded both programs.
printf '%s\n' countlist sumthree countlist >"$work_dir/ran"
passes ran_under_valgrind "$work_dir/ran"
echo countlist >"$work_dir/ran"
fails "ran sumthree under valgrind not once" ran_under_valgrind "$work_dir/ran"

# The inner run of the newer-debians step ran the README's suite and each architecture's tests.
printf '%s\n' "The README's test command ran the 43 tests that /root lists, 0 of them skipped" \
    "sh4 ran the 11 tests that /x lists" >"$log"
passes ran_inside "$log" trixie sh4
fails "the tests of loong64 did not run in the root of Debian trixie" ran_inside "$log" trixie sh4 loong64

# piuparts' script of the README's lines: it installs, runs the programs, finds
# their pages and purges; where what the programs write is not the README's, it fails.
clone=$work_dir/clone
touch "$work_dir/countlist-sumthree_1_amd64.deb"
with_steps readme_lines "$clone" "$work_dir/countlist-sumthree_1_amd64.deb"
with_steps readme_pipe >"$work_dir/shown"
fake apt-get 'echo "apt-get $*" >>"$0.ran"'
fake ls 'printf "%s\n" "$@"'
fake countlist 'echo "0 1 2 "'
fake sumthree "cat >/dev/null; cat $(printf %q "$work_dir/shown")"
capture env PATH="$fakes:$PATH" "$clone/scripts/pre_test_readme"
[ "$status" = 0 ] && has "The README's lines: apt-get install [^\n]* installed it, ran it and purged it" &&
    [ "$(cut -d' ' -f2 "$fakes/apt-get.ran" | paste -sd' ')" = "install purge" ] ||
    failed "piuparts' script of the README's lines is to install, run and purge the package:"
fake sumthree 'cat >/dev/null; echo "3 of 3 integers read"'
capture env PATH="$fakes:$PATH" "$clone/scripts/pre_test_readme"
[ "$status" != 0 ] && has "where README.md shows countlist 3 [|] sumthree writing" ||
    failed "piuparts' script of the README's lines is to fail where the programs write what the README does not show:"
