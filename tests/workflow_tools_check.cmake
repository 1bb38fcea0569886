# The package workflows, each configured by its own preset, under a PATH
# without one tool that it needs, in turn, and CMake told to look nowhere
# else: each fails before the build, naming the tool and its Debian package,
# and leaves no archive. With every tool there, each configures.
# Run with -DSOURCE_DIR=... -DWORK_DIR=... -DLINUX_PACKAGES=ON|OFF
cmake_minimum_required(VERSION 3.25) # IN_LIST, and the policies of the project
include(${CMAKE_CURRENT_LIST_DIR}/nested_build.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/literal_glob.cmake)
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
# PRESET's configure in WORK_DIR/NAME with a PATH of links to every program on
# this PATH but those named in the rest; its status and output into status and out.
# The folder of links is in the temporary folder, of a plain path, which the
# tests' is: CMake cannot take a PATH with "(" and "$" for its own tools.
function(configure_without preset name)
    string(MD5 key "${WORK_DIR}")
    set(path "$ENV{TMPDIR}")
    if(NOT IS_DIRECTORY "${path}" OR NOT path MATCHES "^[A-Za-z0-9/._+-]+$")
        set(path /tmp)
    endif()
    set(path "${path}/countlist_sumthree-path-${key}-${name}")
    file(REMOVE_RECURSE "${path}")
    file(MAKE_DIRECTORY "${path}")
    # By the shell, as a list of CMake's cannot hold a program named "[".
    list(JOIN ARGN " " hidden)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env "HIDDEN= ${hidden} " sh -c [=[
        IFS=:
        for folder in $PATH; do
            for program in "$folder"/*; do
                name=${program##*/}
                case $HIDDEN in *" $name "*) continue ;; esac
                [ ! -x "$program" ] || [ -e "$1/$name" ] || ln -s "$program" "$1/$name" || exit 1
            done
        done]=] sh "${path}" COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${nested_env} "PATH=${path}" "${CMAKE_COMMAND}" --preset ${preset} -S "${SOURCE_DIR}"
            -B "${WORK_DIR}/${name}" -DCMAKE_FIND_USE_CMAKE_SYSTEM_PATH=OFF
        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
    file(REMOVE_RECURSE "${path}")
    literal_glob("${WORK_DIR}/${name}" literal)
    file(GLOB made "${literal}/*.tar.gz" "${literal}/*.zip" "${literal}/*.deb" "${literal}/*.rpm")
    if(made)
        message(FATAL_ERROR "${preset}, without ${ARGN}, made [${made}]")
    endif()
    set(status "${status}" PARENT_SCOPE)
    set(out "${out}" PARENT_SCOPE)
endfunction()

# Each row: preset, the programs hidden (split by ","), what the failure names.
set(rows package "tar,gtar" "tar (Debian's tar)" package gzip "gzip (Debian's gzip)")
if(LINUX_PACKAGES)
    list(APPEND rows package dpkg-deb "dpkg-deb (Debian's dpkg)" package rpmbuild "rpmbuild (Debian's rpm)"
        package bzip2 "bzip2 (Debian's bzip2)")
endif()
find_program(MINGW x86_64-w64-mingw32-g++)
if(MINGW)
    list(APPEND rows windows-package zip "zip (Debian's zip)" windows-package groff "groff (Debian's groff-base)")
else()
    message(STATUS "windows-package is not tried: it needs MinGW-w64 (Debian's g++-mingw-w64-x86-64)")
endif()
set(presets "")
while(rows)
    list(POP_FRONT rows preset hidden named)
    list(APPEND presets ${preset})
    string(REPLACE "," "-" name "${preset}-without-${hidden}")
    string(REPLACE "," ";" hidden "${hidden}")
    configure_without(${preset} ${name} ${hidden})
    if(status EQUAL 0 OR NOT out MATCHES "The package workflow needs ([^\n]*\n[^\n]*)")
        message(FATAL_ERROR "${preset}, without ${hidden}: status ${status}, where it should fail naming ${named}. "
            "packaging/CMakeLists.txt lists what each needs.\n${out}")
    endif()
    string(REGEX REPLACE "[ \n]+" " " said "${CMAKE_MATCH_1}")
    string(FIND "${said}" "${named}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${preset}, without ${hidden}, fails saying \"${said}\", not naming ${named}")
    endif()
endwhile()
list(REMOVE_DUPLICATES presets)
# With nothing hidden, each configures, or names only what this machine lacks.
foreach(preset IN LISTS presets)
    configure_without(${preset} ${preset}-whole)
    if(NOT status EQUAL 0 AND out MATCHES "The package workflow needs ([^\n]*\n[^\n]*)")
        string(REGEX MATCHALL "[a-z0-9-]+ [(]Debian's" lacking "${CMAKE_MATCH_1}")
        foreach(program IN LISTS lacking)
            string(REGEX REPLACE " .*" "" program "${program}")
            find_program(found_${program} ${program})
            if(found_${program})
                message(FATAL_ERROR "${preset}, with every tool on PATH, says it needs ${program}, which is there: "
                    "${found_${program}}\n${out}")
            endif()
        endforeach()
        message(STATUS "${preset} needs what this machine lacks: ${CMAKE_MATCH_1}")
    elseif(NOT status EQUAL 0)
        message(FATAL_ERROR "${preset}, with every tool on PATH, failed to configure:\n${out}")
    endif()
endforeach()
