# A build whose tests skip as the suite's do, by GoogleTest's GTEST_SKIP and
# by a script's "SKIPPED: why", beside one that gives no reason and two that
# pass: its ctest shows, after its summary, each skipped test with its reason,
# and nothing of those that ran, from a folder of characters that a glob reads.
# Run with -DWORK_DIR=... -DGENERATOR=... -DTOOLCHAIN=... -DSKIP_REASONS=...
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/nested_build.cmake)
file(REMOVE_RECURSE "${WORK_DIR}")
# By its physical path, as ctest names it, where the build is reached through a link.
file(MAKE_DIRECTORY "${WORK_DIR}")
file(REAL_PATH "${WORK_DIR}" WORK_DIR)
set(project "${WORK_DIR}/a [1]*")
file(CONFIGURE OUTPUT "${project}/CMakeLists.txt" @ONLY CONTENT [=[
cmake_minimum_required(VERSION 3.25)
project(skips CXX)
enable_testing()
include("@SKIP_REASONS@")
find_package(GTest REQUIRED)
include(GoogleTest)
add_executable(terminal terminal.cpp)
target_link_libraries(terminal PRIVATE GTest::gtest_main)
gtest_discover_tests(terminal DISCOVERY_MODE PRE_TEST)
add_test(NAME Packaging.Lint COMMAND ${CMAKE_COMMAND} -E echo "-- SKIPPED: the packages need lintian")
add_test(NAME Packaging.Quiet COMMAND ${CMAKE_COMMAND} -E echo "SKIPPED")
set_tests_properties(Packaging.Lint Packaging.Quiet PROPERTIES SKIP_REGULAR_EXPRESSION "SKIPPED")
]=])
file(WRITE "${project}/terminal.cpp" [=[
#include <gtest/gtest.h>
TEST(Terminal, Rows) { GTEST_SKIP() << "this machine gives no pseudo-terminal: none\nand a second line"; }
TEST(Terminal, Runs) {}
]=])
execute_process(COMMAND ${nested_env} ${CMAKE_COMMAND} -G ${GENERATOR} -C ${TOOLCHAIN} -DCMAKE_BUILD_TYPE=Release --no-warn-unused-cli
        -S "${project}" -B "${project}/build"
    COMMAND_ERROR_IS_FATAL ANY OUTPUT_QUIET)
execute_process(COMMAND ${CMAKE_COMMAND} --build "${project}/build" --config Release COMMAND_ERROR_IS_FATAL ANY OUTPUT_QUIET)
execute_process(COMMAND ctest --test-dir "${project}/build" -C Release -j 4
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
message("${out}")
if(NOT status EQUAL 0)
    message(FATAL_ERROR "ctest failed with these tests (status ${status})")
endif()
string(FIND "${out}" "\nWhy they were skipped:\n" at)
if(at EQUAL -1)
    message(FATAL_ERROR "ctest's output, after its summary, names no reason for the skipped tests")
endif()
string(SUBSTRING "${out}" ${at} -1 reasons)
string(REGEX MATCHALL "\n\t[^\n]*" lines "${reasons}")
list(SORT lines)
set(expected
    "\n\tPackaging.Lint: the packages need lintian"
    "\n\tPackaging.Quiet: no reason in its output, in ${project}/build/Testing/Temporary/LastTest.log"
    "\n\tTerminal.Rows: this machine gives no pseudo-terminal: none")
if(NOT lines STREQUAL expected)
    list(JOIN expected "" expected)
    list(JOIN lines "" lines)
    message(FATAL_ERROR "The skipped tests' reasons are${lines}\nwhere they should be${expected}")
endif()
# ctest -N runs nothing, and says no reason, though the earlier run left its logs.
execute_process(COMMAND ctest --test-dir "${project}/build" -C Release -N OUTPUT_VARIABLE out ERROR_VARIABLE out
    COMMAND_ERROR_IS_FATAL ANY)
if(out MATCHES "Why they were skipped")
    message(FATAL_ERROR "ctest -N gave reasons for a run that it did not make:\n${out}")
endif()
