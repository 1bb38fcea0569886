#!/usr/bin/env bash
# A step that fails makes the run fail, is named FAILED in the summary and
# makes the status non-zero; so does one that cannot run here, unless
# --allow-skips lets it; the readme step runs the README's two commands as
# they stand, in turn, and fails where the first fails or the second's suite
# runs fewer tests than its build lists or skips one; the format step fails on
# a misformatted source or header, or a script that shellcheck warns of, the
# warnings step on a warning.
# shellcheck source=tests/ci/lib.sh
source "$(dirname -- "$0")/lib.sh"
command -v clang-format >/dev/null || skip "CI's format step, which this case runs, needs clang-format"
# The README's first command writes what its example of the main job shows,
# and its second runs a suite of its own, of tests one, two and maybe: each
# leaves a mark, and the readme step runs both, in turn, and counts the suite.
shown=$(awk '/^\$ / { on = $0 == "$ countlist 3 | sumthree"; next } /^```/ { on = 0 } on' "$source_dir/README.md")
mkdir -p "$tree/suite"
cat >"$tree/suite/CMakeLists.txt" <<'EOF2'
cmake_minimum_required(VERSION 3.25)
project(suite NONE)
enable_testing()
add_test(NAME one COMMAND true)
add_test(NAME two COMMAND true)
add_test(NAME maybe COMMAND sh -c "exit ${MAYBE}")
set_tests_properties(maybe PROPERTIES SKIP_RETURN_CODE 77)
EOF2
# The run's own HOME, which it keeps, holds the marks.
marks=$tree/build/ci/home/marks
readme() { readme_commands "$@" && rm -f "$marks"; }
suite="cmake -S suite -B build/suite"
ctest="ctest --test-dir build/suite --output-junit junit.xml"
readme "echo first >>\"\$HOME/marks\" && printf '%s\n' $(printf '%q' "$shown")" \
    "echo second >>\"\$HOME/marks\" && $suite -DMAYBE=0 >/dev/null && $ctest"
run_ci pass format readme
[ "$(cat "$marks")" = $'first\nsecond' ] && has "\nThe README's test command ran the 3 tests that [^\n]* lists, 0 of them skipped\n" ||
    failed "The readme step is to run the README's two commands in turn, and count 3 tests of 3; they left" \
        "[$(cat "$marks")]:"
# Then the second runs fewer than its build lists, or one skips, or one fails,
# even where ctest's status is lost: each fails.
for second in "$suite -DMAYBE=0 && $ctest -E two=>left out these tests, which [^\n]* lists: two\n" \
    "$suite -DMAYBE=77 && $ctest=>skipped these tests, whose tools this run has: maybe\n" \
    "$suite -DMAYBE=1 && { $ctest || true; }=>these tests failed: maybe\n"; do
    readme "printf '%s\n' $(printf '%q' "$shown")" "${second%%=>*}"
    run_ci fail readme
    has "${second#*=>}" || failed "The readme step, whose README runs ${second%%=>*}, is to fail saying so:"
done
# And the first fails: it fails.
readme "exit 3" true
run_ci fail readme

# A misformatted source, and then a header, each fail the format step.
for file in countlist/countlist.cpp tests/programs.hpp; do
    cp "$tree/$file" "$work_dir/kept"
    echo "int   misformatted  =  1 ;" >>"$tree/$file"
    run_ci fail format
    has "$file:[0-9]+:[0-9]+: error: code should be clang-formatted" || failed "The format step is to name $file, misformatted:"
    cp "$work_dir/kept" "$tree/$file"
done
# And so does a script of CI's own that shellcheck warns of, named, and one of the tests'.
add_step sloppy "cd build"
run_ci fail format
has '99-sloppy line 3:\ncd build\n[^\n]*SC2164 \(warning\)' ||
    failed "The format step is to name the line of CI's own scripts that shellcheck warns of:"
rm "$tree/.ci/steps/99-sloppy"
printf '#!/usr/bin/env bash\ncd build\n' >"$tree/tests/ci/sloppy.sh"
run_ci fail format
has 'sloppy.sh line 2:\ncd build\n[^\n]*SC2164 \(warning\)' ||
    failed "The format step is to name the line of a test's script that shellcheck warns of:"
rm "$tree/tests/ci/sloppy.sh"

# A step that cannot run here says why and fails the run, named NOT RUN; with
# --allow-skips it is named skipped, and fails nothing; nor is it counted as passed.
add_step elsewhere "echo 'not run: it needs another machine'; return 77"
run elsewhere
[ "$status" != 0 ] && has "not run: it needs another machine\n.*\nelsewhere +NOT RUN +[0-9]+ s[^\n]*\n" &&
    has "\n1 of 1 steps could not run here, as each said: elsewhere;" ||
    failed "bash .ci/run elsewhere, a step that cannot run here: status $status, where it is to say why and fail the run:"
run --allow-skips elsewhere
[ "$status" = 0 ] && has "not run: it needs another machine\n.*\nelsewhere +skipped +[0-9]+ s[^\n]*\n" &&
    has "\n0 of 1 steps passed; skipped, as --allow-skips lets them be, since they could not run here: elsewhere\n$" ||
    failed "bash .ci/run --allow-skips elsewhere, a step that cannot run here: status $status, where it is to say why," \
        "be named skipped, and fail nothing:"

# A step that passes but for a warning of CMake's in its output fails.
add_step warns "echo 'CMake Warning at CMakeLists.txt:1 (message):'"
run_ci fail warns
has "CMake warned in the warns step" || failed "A step whose output holds a CMake warning is to fail, saying so:"

# A warning fails the warnings step. Its build takes its temporary files in
# the tree, where GCC cannot take a space or a quote in their path.
if [[ $tree == *[\ \'\"]* ]]; then
    echo "Not built here: the warnings step's case, as GCC takes no space or quote in TMPDIR"
    exit 0
fi
cp "$tree/countlist/countlist.cpp" "$work_dir/kept"
sed -i 's/^int main(/static void planted() { int unused; }\nint main(/' "$tree/countlist/countlist.cpp"
run_ci fail warnings
has "unused variable [^ ]*unused" || failed "The warnings step is to fail on the warning planted in countlist.cpp:"
cp "$work_dir/kept" "$tree/countlist/countlist.cpp"
# And so does a warning of CMake's, at configure.
cp "$tree/CMakeLists.txt" "$work_dir/kept"
echo 'message(AUTHOR_WARNING "planted")' >>"$tree/CMakeLists.txt"
run_ci fail warnings
has "CMake Error \(dev\)[^\n]*\n *planted" || failed "The warnings step is to fail on the CMake warning planted in CMakeLists.txt:"
cp "$work_dir/kept" "$tree/CMakeLists.txt"
