# ctest names each test that it skipped, but not why: the reason is in the
# test's output, which it shows only for a failure. Included by a project's
# CMakeLists.txt, this has ctest run it after every run of that build's tests;
# run so, it prints each test that the run skipped, with the reason that the
# test gave, from the log that ctest is writing of the run.
if(NOT CMAKE_SCRIPT_MODE_FILE)
    if(PROJECT_IS_TOP_LEVEL) # a project that holds this one has its own
        file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/CTestCustom.cmake"
            CONTENT "set(CTEST_CUSTOM_POST_TEST [[\"${CMAKE_COMMAND}\" -P \"${CMAKE_CURRENT_LIST_FILE}\"]])\n")
    endif()
    return()
endif()
cmake_minimum_required(VERSION 3.25)
# ctest runs this in the build, its log still open under a temporary name.
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/literal.cmake)
literal(GLOB "${CMAKE_CURRENT_BINARY_DIR}/Testing/Temporary/LastTest.log.tmp" log)
file(GLOB log "${log}*")
list(LENGTH log logs)
if(NOT logs EQUAL 1)
    return() # no run, as ctest -N's, or one that this cannot tell apart
endif()
file(READ "${log}" text)
set(marker "\nSkip regular expression found in output.")
set(output_marker "\nOutput:\n----------------------------------------------------------\n")
set(reasons "")
string(FIND "${text}" "${marker}" at)
while(at GREATER -1)
    # The test's block ends at the marker: its output, and above it the line
    # "NAME" start time: ...
    string(SUBSTRING "${text}" 0 ${at} before)
    string(FIND "${before}" "${output_marker}" output_at REVERSE)
    if(output_at EQUAL -1)
        break() # not a log of the form that this reads
    endif()
    string(SUBSTRING "${before}" ${output_at} -1 output)
    string(SUBSTRING "${before}" 0 ${output_at} head)
    string(FIND "${head}" "\n" line_at REVERSE)
    string(SUBSTRING "${head}" ${line_at} -1 line)
    string(REGEX REPLACE "^\n\"(.*)\" start time:.*" "\\1" name "${line}")
    # A script's "SKIPPED: why", or GoogleTest's "file:line: Skipped" and the message's first line.
    if(output MATCHES "SKIPPED: ([^\n]*)")
        string(APPEND reasons "\n\t${name}: ${CMAKE_MATCH_1}")
    elseif(output MATCHES ": Skipped\n([^\n]*)")
        string(APPEND reasons "\n\t${name}: ${CMAKE_MATCH_1}")
    else()
        string(APPEND reasons
            "\n\t${name}: no reason in its output, in ${CMAKE_CURRENT_BINARY_DIR}/Testing/Temporary/LastTest.log")
    endif()
    math(EXPR at "${at} + 1")
    string(SUBSTRING "${text}" ${at} -1 text)
    string(FIND "${text}" "${marker}" at)
endwhile()
if(reasons)
    message("Why they were skipped:${reasons}")
endif()
