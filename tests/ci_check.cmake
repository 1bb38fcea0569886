# CI's own script, .ci/run, as a black box in a copy of the tree: a step that
# fails makes the run fail, is named FAILED in the summary and makes the status
# non-zero; the format step fails on a misformatted source; the readme step runs
# the README's first commands as they stand, so that a README whose first
# command fails fails it. Run with -DSOURCE_DIR=... -DWORK_DIR=...
file(REMOVE_RECURSE "${WORK_DIR}")
find_program(GIT git)
find_program(CLANG_FORMAT clang-format)
if(NOT GIT OR NOT CLANG_FORMAT)
    message(STATUS "SKIPPED: CI's format and readme steps need git and clang-format")
    return()
endif()
set(tree "${WORK_DIR}/tree")
# The tree's own files: those git tracks where the tree is a checkout of its
# own, or all but its build folder (a source archive, or a copy in another
# checkout's build folder, as CI's readme step makes).
execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" rev-parse --show-toplevel
    OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" ls-files --cached --others --exclude-standard
    OUTPUT_VARIABLE files RESULT_VARIABLE status ERROR_QUIET)
file(REAL_PATH "${SOURCE_DIR}" source)
if(status EQUAL 0 AND top STREQUAL source)
    string(REPLACE "\n" ";" files "${files}")
    foreach(file IN LISTS files)
        if(NOT file STREQUAL "" AND EXISTS "${SOURCE_DIR}/${file}")
            get_filename_component(folder "${tree}/${file}" DIRECTORY)
            file(COPY "${SOURCE_DIR}/${file}" DESTINATION "${folder}")
        endif()
    endforeach()
else()
    file(COPY "${SOURCE_DIR}/" DESTINATION "${tree}" REGEX "/build$" EXCLUDE)
endif()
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
