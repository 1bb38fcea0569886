# A distribution's build from the source tree: no tests, its own compiler flags,
# installed with DESTDIR. It must compile the two programs alone and install them,
# their pages and the documents, and nothing else; the installed programs, built
# with those flags, load the C library alone, are hardened, and run. (The pages'
# version and the uninstall, which no flag changes, are Documents.… and Install.…'s.)
# Run with -DSOURCE_DIR=... -DWORK_DIR=... -DGENERATOR=... -DBUILD_TYPE=...
# -DTOOLCHAIN=... (a cache file that names the compiler or the toolchain file),
# and optionally -DFLAGS=... -DLINK_FLAGS=... (the distribution's), -DREADELF=...
# with -DSTACK_PROTECTOR=... (as for hardening.cmake), -DCF_PROTECTION=... (whether
# the toolchain takes -fcf-protection), and -DLAUNCHER=... (what starts the
# programs, as for the tests).
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK_DIR}")
set(build "${WORK_DIR}/build")
set(root "${WORK_DIR}/root")
# The flags come as a distribution's build gives them, in the environment, so
# that CMake adds them to the toolchain's own.
include(${CMAKE_CURRENT_LIST_DIR}/nested_build.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/hardening.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/links.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/literal.cmake)
execute_process(COMMAND ${nested_env} "CXXFLAGS=${FLAGS}" "LDFLAGS=${LINK_FLAGS}"
        "${CMAKE_COMMAND}" -C "${TOOLCHAIN}" -S "${SOURCE_DIR}" -B "${build}" -G "${GENERATOR}"
        -DCMAKE_BUILD_TYPE=${BUILD_TYPE} -DCMAKE_CONFIGURATION_TYPES=${BUILD_TYPE} -DBUILD_TESTING=OFF
        -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_EXPORT_COMPILE_COMMANDS=ON --no-warn-unused-cli
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
# --config for a multi-config generator; a single-config one ignores it.
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${build}" --config ${BUILD_TYPE} OUTPUT_QUIET
    COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${CMAKE_COMMAND}" -E env DESTDIR=${root} "${CMAKE_COMMAND}" --install "${build}"
        --config ${BUILD_TYPE}
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)

# The files under dir that match pattern, as paths relative to dir, or as bare names.
function(expect_files what dir pattern expected)
    literal(GLOB "${dir}" literal)
    file(GLOB_RECURSE found RELATIVE "${dir}" "${literal}/${pattern}")
    list(FILTER found EXCLUDE REGEX "^CMakeFiles/") # CMake's own, such as its compiler identification's
    if(ARGN STREQUAL "NAMES")
        list(TRANSFORM found REPLACE ".*/" "")
    endif()
    list(SORT found)
    if(NOT found STREQUAL expected)
        message(FATAL_ERROR "${what}: expected [${expected}], found [${found}]")
    endif()
endfunction()
expect_files("compiled" "${build}" "*.o" "countlist.cpp.o;sumthree.cpp.o" NAMES)
include(${CMAKE_CURRENT_LIST_DIR}/installed_files.cmake)
list(TRANSFORM installed PREPEND "usr/" OUTPUT_VARIABLE staged)
expect_files("installed (tests/installed_files.cmake lists what an install writes)" "${root}" "*" "${staged}")

check_links("${root}/usr/share/doc/countlist_sumthree" "the install")

# What the programs themselves cannot show of their hardening: x86's control-
# flow protection, which the C library's start files take out of the programs'
# marks, as their objects carry it; and _FORTIFY_SOURCE=3 in an optimised build,
# where the distribution's flags set no level of their own, which then stands
# alone, as their commands show it. The stack protector, PIE, RELRO and
# BIND_NOW show in the programs, below.
if(CF_PROTECTION AND READELF)
    literal(GLOB "${build}" literal)
    file(GLOB_RECURSE objects "${literal}/countlist/*.o" "${literal}/sumthree/*.o")
    foreach(object IN LISTS objects)
        execute_process(COMMAND "${READELF}" -n "${object}" OUTPUT_VARIABLE notes COMMAND_ERROR_IS_FATAL ANY)
        if(NOT notes MATCHES "x86 feature: IBT, SHSTK")
            message(FATAL_ERROR "${object} bears no mark of -fcf-protection (IBT, SHSTK), which the top-level "
                "CMakeLists.txt gives it where the toolchain takes it")
        endif()
    endforeach()
    if(NOT objects)
        message(FATAL_ERROR "the ${GENERATOR} build left no objects of the programs in ${build}")
    endif()
endif()
set(commands "${build}/compile_commands.json")
if(EXISTS "${commands}")
    file(READ "${commands}" commands)
    string(JSON count LENGTH "${commands}")
    math(EXPR last "${count} - 1")
    foreach(index RANGE ${last})
        string(JSON file GET "${commands}" ${index} file)
        string(JSON command GET "${commands}" ${index} command)
        string(FIND "${command}" "-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=3" at)
        if(FLAGS MATCHES "_FORTIFY_SOURCE" AND NOT at EQUAL -1)
            message(FATAL_ERROR "${file} is compiled with the project's _FORTIFY_SOURCE over the "
                "distribution's own: ${command}")
        elseif(NOT FLAGS MATCHES "_FORTIFY_SOURCE" AND BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$"
                AND at EQUAL -1)
            message(FATAL_ERROR "${file} is compiled without -D_FORTIFY_SOURCE=3 in a ${BUILD_TYPE} build, which "
                "the top-level CMakeLists.txt gives it: ${command}")
        endif()
    endforeach()
elseif(NOT GENERATOR MATCHES "Visual Studio|Xcode")
    message(FATAL_ERROR "the ${GENERATOR} build wrote no compile_commands.json, whose flags this test checks")
endif()

# Hardening flags can pull in libstdc++ (an assertion that lives there), which costs
# every start-up, and exceptions the unwinder of libgcc_s; the C library alone,
# with its dynamic loader, is all the programs need. The loader comes in by name
# where it holds the stack protector's guard (aarch64, riscv64, mips64el, ARM).
if(READELF)
    foreach(program countlist sumthree)
        execute_process(COMMAND "${READELF}" -d "${root}/usr/bin/${program}" OUTPUT_VARIABLE dynamic
            COMMAND_ERROR_IS_FATAL ANY)
        string(REGEX MATCHALL "Shared library: \\[[^]]*\\]" needed "${dynamic}")
        list(FILTER needed EXCLUDE REGEX "\\[(libc\\.so[.0-9]*|ld-[^]]*\\.so[.0-9]*|ld64\\.so[.0-9]*|ld\\.so[.0-9]*)\\]")
        if(needed)
            message(FATAL_ERROR "${program} loads more than the C library: ${needed}")
        endif()
        check_hardening("${root}/usr/bin/${program}" ${program} "${program} of a ${BUILD_TYPE} build" "${READELF}"
            "${STACK_PROTECTOR}" "${FORTIFIED_STDIO}")
    endforeach()
endif()

# Bounded as the tests' waits are, so that programs that hang fail the test.
set(patience ${PATIENCE})
if(LAUNCHER)
    set(patience ${PATIENCE_LAUNCHED})
endif()
execute_process(COMMAND ${LAUNCHER} "${root}/usr/bin/countlist" 3 COMMAND ${LAUNCHER} "${root}/usr/bin/sumthree"
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULTS_VARIABLE statuses TIMEOUT ${patience})
include(${MESSAGES})
string(REPLACE "%d" "3" sum "${message_sum}")
set(expected "${message_prompt}\n${sum}\n")
if(NOT out STREQUAL expected OR NOT err STREQUAL "" OR NOT statuses STREQUAL "0;0")
    message(FATAL_ERROR "countlist 3 | sumthree gave [${out}], error output [${err}], statuses ${statuses}; "
        "expected [${expected}] (tests/messages.cmake), no error output, statuses 0;0")
endif()

