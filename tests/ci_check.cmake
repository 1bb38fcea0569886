# CI's own script, .ci/run, as a black box in a copy of the tree, one case of
# it in each run of this script, with -DSOURCE_DIR=... -DWORK_DIR=... -DCASE=...:
#   steps      a step that fails makes the run fail, is named FAILED in the
#              summary and makes the status non-zero; the format step fails on a
#              misformatted source; the readme step runs the README's first
#              commands as they stand, so that a README whose first command fails fails it;
#              a step that cannot run here is named skipped, and fails nothing;
#   interrupt  SIGINT in the middle of a step stops the run within seconds, with
#              every process that the step started, even in a session of its own;
#   mount      a mount that a killed run left in its work folder is never crossed:
#              the run unmounts it first, or stops and says why.
file(REMOVE_RECURSE "${WORK_DIR}")
find_program(GIT git)
find_program(CLANG_FORMAT clang-format)
if(NOT GIT OR NOT CLANG_FORMAT)
    message(STATUS "SKIPPED: CI's format and readme steps need git and clang-format")
    return()
endif()
set(tree "${WORK_DIR}/tree")
execute_process(COMMAND bash "${SOURCE_DIR}/.ci/copy-tree" "${tree}" COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${GIT}" init -q WORKING_DIRECTORY "${tree}" COMMAND_ERROR_IS_FATAL ANY)

# Runs .ci/run with the steps given, as a maintainer would: CI unset, so that
# it installs nothing. Where it is missing a package, the test is skipped.
function(run_ci expect)
    execute_process(COMMAND "${GIT}" add -A WORKING_DIRECTORY "${tree}" COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=CI bash .ci/run ${ARGN} WORKING_DIRECTORY "${tree}"
        INPUT_FILE /dev/null OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE status)
    if(out MATCHES "missing Debian packages: ([^\n]*)")
        message(STATUS "SKIPPED: .ci/run needs ${CMAKE_MATCH_1}")
        set(skipped TRUE PARENT_SCOPE)
        return()
    endif()
    list(LENGTH ARGN count)
    list(JOIN ARGN " " steps)
    foreach(step IN LISTS ARGN)
        if(expect STREQUAL "pass" AND NOT out MATCHES "\n${step} +passed +[0-9]+ s\n")
            message(FATAL_ERROR "bash .ci/run ${steps}: the ${step} step did not pass:\n${out}")
        elseif(expect STREQUAL "fail" AND NOT out MATCHES "\n${step} +FAILED +[0-9]+ s\n")
            message(FATAL_ERROR "bash .ci/run ${steps}: the summary does not name the ${step} step FAILED:\n${out}")
        endif()
    endforeach()
    if(expect STREQUAL "pass" AND NOT (status EQUAL 0 AND out MATCHES "all ${count} steps passed\n$"))
        message(FATAL_ERROR "bash .ci/run ${steps}: status ${status}, where every step passed:\n${out}")
    elseif(expect STREQUAL "fail" AND (status EQUAL 0 OR NOT out MATCHES "${count} of ${count} steps failed"))
        message(FATAL_ERROR "bash .ci/run ${steps}: status ${status}, where every step failed:\n${out}")
    endif()
endfunction()

if(CASE STREQUAL "interrupt")
    # The README's first command records its own process and one in a session
    # of its own, then sleeps; the run is interrupted as Ctrl+C would, by its
    # process group, once both are up.
    file(WRITE "${tree}/README.md" [=[
```sh
echo $$ >"$HOME/pids"; setsid sh -c 'echo $$ >>"$HOME/pids"; exec sleep 300' & sleep 300
true
```
]=])
    execute_process(COMMAND "${GIT}" add -A WORKING_DIRECTORY "${tree}" COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND bash -c [=[
        set -m
        pids=$1/build/ci/home/pids
        cd "$1" && env -u CI bash .ci/run readme </dev/null & run=$!
        for _ in $(seq 600); do [ "$(wc -l 2>/dev/null <"$pids")" = 2 ] && break; sleep 0.1; done
        [ "$(wc -l 2>/dev/null <"$pids")" = 2 ] || { echo "the README's command never started"; kill -KILL -- -$run; exit 1; }
        start=$(date +%s)
        kill -INT -- -$run
        status=0
        wait $run || status=$?
        echo "status $status after $(($(date +%s) - start)) s"
        for pid in $(cat "$pids"); do kill -0 "$pid" 2>/dev/null && echo "left running: $pid" && kill -KILL "$pid"; done
        true]=] interrupt "${tree}"
        OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(out MATCHES "missing Debian packages: ([^\n]*)")
        message(STATUS "SKIPPED: .ci/run needs ${CMAKE_MATCH_1}")
    elseif(NOT out MATCHES "\nreadme +INTERRUPTED +[0-9]+ s\n" OR NOT out MATCHES "status 130 after ([0-9]+) s"
            OR CMAKE_MATCH_1 GREATER 10 OR out MATCHES "left running")
        message(FATAL_ERROR "SIGINT in the readme step: the run is to stop within 10 s, name the step "
            "INTERRUPTED, exit 130 and leave no process of it running:\n${out}")
    endif()
    return()
elseif(CASE STREQUAL "mount")
    # As a killed run left its chroot: a tmpfs of sentinel files, mounted
    # elsewhere, bound into the work folder. First a process works inside it, so
    # that it cannot be unmounted; then none does.
    execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(namespace unshare --mount --propagation private)
    if(NOT uid STREQUAL "0")
        set(namespace unshare --user --map-root-user --mount --propagation private)
    endif()
    execute_process(COMMAND ${namespace} true RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
    if(NOT status EQUAL 0)
        message(STATUS "SKIPPED: mounting needs root, or a user namespace, which this machine does not give")
        return()
    endif()
    execute_process(COMMAND "${GIT}" add -A WORKING_DIRECTORY "${tree}" COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${namespace} bash -c [=[
        set -e
        tree=$1 sentinels=$2 dev=$1/build/ci/work/bookworm/dev
        mkdir -p "$sentinels" "$dev"
        mount -t tmpfs sentinels "$sentinels"
        mkdir "$sentinels/pts"
        echo "a device" >"$sentinels/null"
        echo "a terminal" >"$sentinels/pts/0"
        mount --bind "$sentinels" "$dev"
        cd "$tree"
        (cd "$dev" && exec sleep 60) & busy=$!
        sleep 0.2
        status=0
        env -u CI bash .ci/run format </dev/null || status=$?
        echo "busy: status $status"
        cat "$sentinels/null" "$sentinels/pts/0"
        kill $busy
        wait $busy || true
        status=0
        env -u CI bash .ci/run format </dev/null || status=$?
        echo "free: status $status"
        cat "$sentinels/null" "$sentinels/pts/0"
        ! mountpoint -q "$dev" || echo "still mounted"]=] mount "${tree}" "${WORK_DIR}/sentinels"
        OUTPUT_VARIABLE out ERROR_VARIABLE out)
    set(kept "a device\na terminal\n")
    if(out MATCHES "missing Debian packages: ([^\n]*)")
        message(STATUS "SKIPPED: .ci/run needs ${CMAKE_MATCH_1}")
    elseif(NOT out MATCHES "still mounted in it:\n[^\n]*/build/ci/work/bookworm/dev\n.*busy: status 1\n${kept}")
        message(FATAL_ERROR "With a mount it cannot unmount in build/ci/work, the run is to stop, name "
            "the mount and keep its files:\n${out}")
    elseif(NOT out MATCHES "unmounted [^\n]*/build/ci/work/bookworm/dev, .*free: status 0\n${kept}$")
        message(FATAL_ERROR "With a mount it can unmount in build/ci/work, the run is to unmount it, "
            "keep its files and pass:\n${out}")
    endif()
    return()
endif()

# A README whose first command writes what its example of the main job shows,
# and whose second does nothing, on a tree as clang-format has it: both pass.
file(READ "${SOURCE_DIR}/README.md" readme)
string(REGEX MATCH "\n\\$ countlist 3 \\| sumthree\n([^`$]*)" example "${readme}")
set(shown "${CMAKE_MATCH_1}")
string(REPLACE "\n" "\\n" printed "${shown}")
set(example "```\n$ countlist 3 | sumthree\n${shown}```\n")
file(WRITE "${tree}/README.md" "# A README\n\n```sh\nprintf '${printed}'\ntrue\n```\n\n${example}")
run_ci(pass format readme)
if(skipped)
    return()
endif()
# Then the first command fails, and a source is misformatted: both fail.
file(WRITE "${tree}/README.md" "# A README\n\n```sh\nexit 3\ntrue\n```\n\n${example}")
file(APPEND "${tree}/countlist/countlist.cpp" "int   misformatted  =  1 ;\n")
run_ci(fail format readme)

# A step that cannot run here says why, is named skipped, and fails nothing;
# nor is it counted as passed.
file(WRITE "${tree}/.ci/steps/99-elsewhere"
    "#: what runs elsewhere\nstep_elsewhere() { echo 'not run: it needs another machine'; return 77; }\n")
execute_process(COMMAND "${GIT}" add -A WORKING_DIRECTORY "${tree}" COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=CI bash .ci/run elsewhere WORKING_DIRECTORY "${tree}"
    INPUT_FILE /dev/null OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT out MATCHES "not run: it needs another machine\n.*\nelsewhere +skipped +[0-9]+ s\n"
        OR NOT out MATCHES "\n0 of 1 steps passed; 1 could not run here, as each said\n$")
    message(FATAL_ERROR "bash .ci/run elsewhere, a step that cannot run here: status ${status}, where it is to say "
        "why, be named skipped, and fail nothing:\n${out}")
endif()
