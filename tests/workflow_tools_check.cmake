# The package workflows, each configured by its own preset, under a PATH
# without one tool that it needs, in turn, and CMake told to look nowhere
# else: each fails before the build, naming the tool and its Debian package,
# and leaves no archive. With every tool there, each configures.
# Run with -DSOURCE_DIR=... -DWORK_DIR=... -DLINUX_PACKAGES=ON|OFF
cmake_minimum_required(VERSION 3.25) # IN_LIST, and the policies of the project
include(${CMAKE_CURRENT_LIST_DIR}/nested_build.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/literal.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/document_line.cmake)
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
# The workflows' presets build with Ninja, which a packager's build need not have.
find_program(NINJA NAMES ninja samu)
if(NOT NINJA)
    message(STATUS "SKIPPED: the package workflows' presets build with Ninja, which this machine lacks")
    return()
endif()
# A folder of links to every program on this PATH, made by the shell, as a
# list of CMake's cannot hold a program named "[". It is in the temporary
# folder, of a plain path, which the tests' is: CMake cannot take a PATH with
# "(" and "$" for its own tools.
string(MD5 key "${WORK_DIR}")
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/plain_temporary_folder.cmake)
plain_temporary_folder(path)
set(path "${path}/countlist_sumthree-path-${key}")
file(REMOVE_RECURSE "${path}")

# The README names each workflow's packages, but for those that every Debian has.
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/package_tools.cmake)
file(READ "${SOURCE_DIR}/README.md" readme)
string(REGEX REPLACE "[ \n]+" " " readme "${readme}")
foreach(workflow_tools "package|package_tools_packages" "windows-package|package_tools_windows;package_tools_windows_compiler")
    string(REPLACE "|" ";" workflow_tools "${workflow_tools}")
    list(POP_FRONT workflow_tools workflow)
    string(FIND "${readme}" "`cmake --workflow --preset ${workflow}` makes" at)
    string(SUBSTRING "${readme}" ${at} -1 rest)
    string(FIND "${rest}" "it needs Debian's " needs)
    string(SUBSTRING "${rest}" ${needs} -1 rest)
    if(at EQUAL -1 OR needs EQUAL -1 OR NOT rest MATCHES "^it needs Debian's ([^.]*), and without")
        message(FATAL_ERROR "README.md says not which packages the ${workflow} workflow needs")
    endif()
    set(said "${CMAKE_MATCH_1}")
    foreach(list IN LISTS workflow_tools)
        foreach(tool IN LISTS ${list})
            string(REGEX REPLACE "^.*[|]" "" package "${tool}")
            string(FIND "${said}" "`${package}`" named)
            if(NOT package STREQUAL "dpkg" AND named EQUAL -1)
                document_line("${SOURCE_DIR}" README.md "`cmake --workflow --preset ${workflow}` makes" at)
                message(FATAL_ERROR "${at}: README.md's words of what the ${workflow} workflow needs, \"${said}\", "
                    "name no ${package}")
            endif()
        endforeach()
    endforeach()
endforeach()
file(MAKE_DIRECTORY "${path}")
execute_process(COMMAND sh -c [=[
    IFS=:
    for folder in $PATH; do
        for program in "$folder"/*; do
            [ ! -x "$program" ] || [ -e "$1/${program##*/}" ] || ln -s "$program" "$1/${program##*/}" || exit 1
        done
    done]=] sh "${path}" COMMAND_ERROR_IS_FATAL ANY)

# PRESET's configure in a fresh WORK_DIR/PRESET under that PATH, without the
# programs named in the rest, whose links go for it and come back after. Its
# status and output into status and out.
function(configure_without preset)
    set(build "${WORK_DIR}/${preset}")
    file(REMOVE_RECURSE "${build}")
    set(moved "")
    foreach(program IN LISTS ARGN)
        file(READ_SYMLINK "${path}/${program}" target)
        file(REMOVE "${path}/${program}")
        list(APPEND moved "${program}|${target}")
    endforeach()
    execute_process(COMMAND ${nested_env} "PATH=${path}" "${CMAKE_COMMAND}" --preset ${preset} -S "${SOURCE_DIR}"
            -B "${build}" -DCMAKE_FIND_USE_CMAKE_SYSTEM_PATH=OFF
        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
    foreach(link IN LISTS moved)
        string(REPLACE "|" ";" link "${link}")
        list(GET link 0 program)
        list(GET link 1 target)
        file(CREATE_LINK "${target}" "${path}/${program}" SYMBOLIC)
    endforeach()
    literal(GLOB "${build}" literal)
    file(GLOB made "${literal}/*.tar.gz" "${literal}/*.zip" "${literal}/*.deb" "${literal}/*.rpm")
    if(made)
        message(FATAL_ERROR "${preset}, without ${ARGN}, made [${made}]")
    endif()
    set(status "${status}" PARENT_SCOPE)
    set(out "${out}" PARENT_SCOPE)
endfunction()

# Each row: preset, the programs hidden (split by ","), what the failure names.
set(rows "")
if(LINUX_PACKAGES)
    list(APPEND rows package dpkg-deb "dpkg-deb (Debian's dpkg)" package dpkg-shlibdeps "dpkg-shlibdeps (Debian's dpkg-dev)"
        package file "file (Debian's file)" package rpmbuild "rpmbuild (Debian's rpm)")
endif()
list(APPEND rows package "tar,gtar" "tar (Debian's tar)" package gzip "gzip (Debian's gzip)")
find_program(MINGW x86_64-w64-mingw32-g++)
if(MINGW)
    list(APPEND rows windows-package zip "zip (Debian's zip)" windows-package groff "groff (Debian's groff-base)"
        windows-package "x86_64-w64-mingw32-g++,zip,groff"
        "x86_64-w64-mingw32-g++ (Debian's g++-mingw-w64-x86-64), zip (Debian's zip), groff (Debian's groff-base)")
else()
    message(STATUS "windows-package is not tried: it needs MinGW-w64 (Debian's g++-mingw-w64-x86-64)")
endif()

# With nothing hidden, each configures, or names only what this machine lacks.
set(presets package)
if(MINGW)
    list(APPEND presets windows-package)
endif()
foreach(preset IN LISTS presets)
    configure_without(${preset})
    if(NOT status EQUAL 0 AND out MATCHES "The (Windows )?package workflow needs ([^\n]*\n[^\n]*)")
        string(REGEX MATCHALL "[a-z0-9-]+ [(]Debian's" lacking "${CMAKE_MATCH_2}")
        foreach(program IN LISTS lacking)
            string(REGEX REPLACE " .*" "" program "${program}")
            find_program(found_${program} ${program})
            if(found_${program})
                message(FATAL_ERROR "${preset}, with every tool on PATH, says it needs ${program}, which is there: "
                    "${found_${program}}\n${out}")
            endif()
        endforeach()
        message(STATUS "${preset} needs what this machine lacks: ${CMAKE_MATCH_2}")
    elseif(NOT status EQUAL 0)
        message(FATAL_ERROR "${preset}, with every tool on PATH, failed to configure:\n${out}")
    endif()
endforeach()

while(rows)
    list(POP_FRONT rows preset hidden named)
    string(REPLACE "," ";" hidden "${hidden}")
    # Only what this PATH has can be hidden from it.
    set(there "")
    foreach(program IN LISTS hidden)
        if(IS_SYMLINK "${path}/${program}")
            list(APPEND there ${program})
        endif()
    endforeach()
    configure_without(${preset} ${there})
    # Each workflow named as the README names it.
    set(workflow "The package workflow")
    if(preset STREQUAL "windows-package")
        set(workflow "The Windows package workflow")
    endif()
    if(status EQUAL 0 OR NOT out MATCHES "${workflow} needs ([^\n]*\n[^\n]*)")
        message(FATAL_ERROR "${preset}, without ${hidden}: status ${status}, where it should fail, saying \"${workflow} "
            "needs\" and naming ${named}. cmake/package_tools.cmake lists what each needs.\n${out}")
    endif()
    string(REGEX REPLACE "[ \n]+" " " said "${CMAKE_MATCH_1}")
    string(FIND "${said}" "${named}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${preset}, without ${hidden}, fails saying \"${said}\", not naming ${named}")
    endif()
    # Nothing after it that follows from it.
    string(REGEX MATCHALL "CMake Error" errors "${out}")
    list(LENGTH errors errors)
    if(NOT errors EQUAL 1)
        message(FATAL_ERROR "${preset}, without ${hidden}, fails with ${errors} errors, not that one alone:\n${out}")
    endif()
endwhile()
file(REMOVE_RECURSE "${path}")
