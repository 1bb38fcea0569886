# cmake --install BUILD [--prefix PREFIX] --component uninstall: removes what
# the installs of this build wrote under PREFIX, the one that the command is
# given as an install is, never one that the record names, and under the
# current DESTDIR (record.cmake; unset, "" and "/" are none; a relative one is
# known by its spelling and taken from the working folder, as the install takes
# it, and so is a relative prefix), and only what is still byte for byte their own:
# - a file, when it is a regular file whose SHA-256 is the one recorded, at
#   the very place where the install wrote it, through the links that stood
#   in its path then and no other;
# - a folder, when the install made it, it is empty, and none in its path is a
#   link; the project's own folders whoever made them;
# - nothing outside PREFIX, nor outside DESTDIR, nor DESTDIR itself.
# Everything else stays, is named, and stays in the record, as do the lines
# of other prefixes, other DESTDIRs and older records.
# Run with -DRECORD=... (the record that record_install.cmake writes),
# -DPREFIX=... and -DOWN_FOLDERS=... (the project's own folders, relative to it).
cmake_minimum_required(VERSION 3.25) # its policies, so that cmake -P warns of none
include(${CMAKE_CURRENT_LIST_DIR}/record.cmake)
install_destdir(destdir absolute)
if("${PREFIX}" STREQUAL "" OR (NOT IS_ABSOLUTE "${PREFIX}" AND NOT destdir STREQUAL ""))
    message(FATAL_ERROR "uninstall: no prefix, or a relative one with DESTDIR, which no install takes: [${PREFIX}]")
endif()
physical_path("${absolute}" physical_destdir)
# Where the install under this prefix and DESTDIR wrote, as record_install.cmake reckons it.
install_prefix("${PREFIX}" given_prefix)
physical_path("${absolute}${given_prefix}" own_prefix)
set(text "")
if(EXISTS "${RECORD}")
    file(READ "${RECORD}" text)
endif()

# The first folder in path, from the top, that is a link; "" where none is.
function(link_in path out)
    set(${out} "" PARENT_SCOPE)
    while(TRUE)
        if(IS_SYMLINK "${path}")
            set(${out} "${path}" PARENT_SCOPE)
        endif()
        cmake_path(GET path PARENT_PATH parent)
        if(parent STREQUAL path)
            return()
        endif()
        set(path "${parent}")
    endwhile()
endfunction()
# Removes the folder at path, which holds nothing that it can see, and says
# whether it is gone: a folder that it may not read may hold what it cannot
# see, and stays.
function(removed_if_empty path)
    # EXISTS asks whether it may be read; newer CMakes open a folder closed to
    # reading, to remove it whole, with what it holds.
    if(NOT EXISTS "${path}")
        message(STATUS "Not removed, as it could not be read, so stays: ${path}")
        return()
    endif()
    file(REMOVE_RECURSE "${path}")
    if(IS_DIRECTORY "${path}") # which EXISTS, that asks whether it may be read, is not for a folder closed to reading
        message(STATUS "Not removed, as it could not be read or removed whole, so stays: ${path}")
    else()
        message(STATUS "Removed the empty folder: ${path}")
    endif()
endfunction()
# Keeps line in the record, saying why.
macro(keep why)
    message(STATUS "${why}, left alone and kept in the record: ${path}")
    set(kept "\n${line}${kept}")
endmacro()
# Keeps line in the record, another DESTDIR's or prefix's, and KEY once in
# the lines of list_var, which are named at the end.
macro(keep_for list_var key)
    set(kept "\n${line}${kept}")
    string(FIND "${${list_var}}" "\n${key}\n" seen)
    if(seen EQUAL -1)
        string(APPEND ${list_var} "${key}\n")
    endif()
endmacro()
# Reads line into kind, hash, its_destdir, prefix, relative,
# path and written, prefix/relative in its normal form, and written where the
# install wrote it (path, where the line does not say); parsed is FALSE where
# line is not one of the record's.
macro(parse line)
    set(parsed FALSE)
    if("${line}" MATCHES "^(file|folder);([0-9a-f]+|-);([^;]*);([^;]*);(/[^;]*);([^;]+)(;(/[^;]*))?$"
            AND NOT (CMAKE_MATCH_1 STREQUAL "folder" AND CMAKE_MATCH_7))
        set(parsed TRUE)
        set(kind "${CMAKE_MATCH_1}")
        set(hash "${CMAKE_MATCH_2}")
        set(its_destdir "${CMAKE_MATCH_3}")
        set(prefix "${CMAKE_MATCH_5}")
        set(relative "${CMAKE_MATCH_6}")
        set(written "${CMAKE_MATCH_8}")
        set(path "${prefix}/${relative}")
        cmake_path(NORMAL_PATH path)
        string(REGEX REPLACE "(.)/+$" "\\1" path "${path}")
        if(written STREQUAL "")
            set(written "${path}")
        endif()
    endif()
endmacro()

# Read line by line, never as a CMake list. A file installed more than once is
# judged by its newest line, and the older ones go.
set(kept "")
set(others "\n")
set(other_prefixes "\n")
set(newest_first "")
while(NOT text STREQUAL "")
    take_line(text line)
    if(NOT line STREQUAL "")
        set(newest_first "${line}\n${newest_first}")
    endif()
endwhile()
set(done "\n")
set(folders 0)
set(by_depth "")
set(any FALSE)
set(count 0)
while(NOT newest_first STREQUAL "")
    take_line(newest_first line)
    if(line STREQUAL "")
        continue()
    endif()
    parse("${line}")
    if(NOT parsed)
        # Older versions' records hold no hash: what they name is no longer known to be theirs.
        set(path "${line}")
        keep("An entry of an older record")
        continue()
    elseif(NOT its_destdir STREQUAL destdir)
        keep_for(others "=${its_destdir}")
        continue()
    elseif(NOT prefix STREQUAL own_prefix)
        keep_for(other_prefixes "${prefix}")
        continue()
    endif()
    # Below the prefix: a file always; a folder, or the prefix or a folder above it.
    if(relative MATCHES "(^/|//|(^|/)[.][.]?(/|$))"
            AND NOT (kind STREQUAL "folder" AND relative MATCHES "^([.]|[.][.](/[.][.])*)$"))
        keep("Outside the prefix ${prefix} that it was installed under")
        continue()
    endif()
    if(NOT destdir STREQUAL "")
        cmake_path(IS_PREFIX physical_destdir "${written}" inside)
        if(NOT inside OR written STREQUAL physical_destdir)
            keep("Written outside DESTDIR ${destdir}")
            continue()
        endif()
    endif()
    string(FIND "${done}" "\n${kind}:${path}\n" seen)
    if(NOT seen EQUAL -1)
        continue()
    endif()
    string(APPEND done "${kind}:${path}\n")
    if(kind STREQUAL "folder") # once the files are gone, the deepest first
        math(EXPR folders "${folders} + 1")
        set(folder_${folders} "${line}")
        string(LENGTH "${path}" length)
        math(EXPR length "100000 + ${length}")
        list(APPEND by_depth "${length}-${folders}")
        continue()
    endif()
    set(any TRUE)
    # Where the path leads now, links and all, is where the install wrote.
    physical_path("${path}" now)
    if(NOT now STREQUAL written)
        link_in("${path}" link)
        keep("A link stands in its path at ${link}")
    elseif(IS_DIRECTORY "${path}")
        keep("A folder where the install wrote a file")
    elseif(NOT EXISTS "${path}")
        message(STATUS "Already gone: ${path}")
    else()
        file(SHA256 "${path}" now)
        if(NOT now STREQUAL hash)
            keep("Changed since the install")
        else()
            file(REMOVE "${path}")
            if(EXISTS "${path}")
                keep("Could not be removed")
            else()
                message(STATUS "Removed: ${path}")
                math(EXPR count "${count} + 1")
            endif()
        endif()
    endif()
endwhile()

# The project's own folders, once empty, whoever made them.
foreach(own IN LISTS OWN_FOLDERS)
    set(path "${own_prefix}/${own}")
    link_in("${path}" link)
    is_empty("${path}" empty)
    if(any AND link STREQUAL "" AND IS_DIRECTORY "${path}" AND empty)
        removed_if_empty("${path}")
    endif()
endforeach()
# The folders that the installs made, the deepest first, where they are
# empty and none in their path is a link; what still holds something stays.
list(SORT by_depth ORDER DESCENDING)
foreach(entry IN LISTS by_depth)
    string(REGEX REPLACE "^[0-9]+-" "" n "${entry}")
    set(line "${folder_${n}}")
    parse("${line}")
    link_in("${path}" link)
    is_empty("${path}" empty)
    if(NOT link STREQUAL "")
        keep("A link stands in its path at ${link}")
    elseif(NOT IS_DIRECTORY "${path}")
        continue()
    elseif(NOT empty)
        keep("Not empty")
    else()
        removed_if_empty("${path}")
    endif()
endforeach()
file(WRITE "${RECORD}" "${kept}")
if(destdir STREQUAL "")
    message(STATUS "Uninstalled from ${PREFIX}: ${count} files removed")
else()
    message(STATUS "Uninstalled from ${PREFIX} under DESTDIR ${destdir}: ${count} files removed")
endif()
# What other prefixes and DESTDIRs still hold, so that none is forgotten.
while(NOT other_prefixes STREQUAL "")
    take_line(other_prefixes other)
    if(NOT other STREQUAL "")
        message(STATUS "Still recorded: files installed under the prefix ${other}; uninstall them with --prefix set so")
    endif()
endwhile()
while(NOT others STREQUAL "")
    take_line(others other)
    if(other STREQUAL "=")
        message(STATUS "Still recorded: files installed without DESTDIR; uninstall them without it")
    elseif(NOT other STREQUAL "")
        string(SUBSTRING "${other}" 1 -1 other)
        message(STATUS "Still recorded: files installed under DESTDIR ${other}; uninstall them with it set so")
    endif()
endwhile()
