# What the install's record and the uninstall share: the one meaning of a DESTDIR, physical paths, the
# reading of text a line at a time, and a folder's emptiness. The record holds a line for each file that an
# install wrote and each folder that it made, split by ";", which no path in it may hold:
#   file;SHA256;DESTDIR;PHYSICAL DESTDIR;PREFIX;PATH;WRITTEN AT
#   folder;-;DESTDIR;PHYSICAL DESTDIR;PREFIX;PATH
# DESTDIR is the install's in its normal form, by which an uninstall knows its lines; PREFIX the physical
# path of the prefix; PATH relative to it: a file's as installed, below it, and WRITTEN AT the physical path
# that the install wrote, through whatever links stood in PATH; a folder's below it, the prefix itself (".")
# or one above it that the install made ("..", "../.." ...). A file's line without WRITTEN AT, of an older
# version, was written where PATH, physical, says.

# DESTDIR without "." or "..", repeated or trailing slashes, so that "/" and "" are none. A relative one
# stays relative, known by its spelling: the install takes it from its working folder, the uninstall's may differ.
function(normal_destdir given out)
    set(path "${given}")
    if(NOT path STREQUAL "")
        string(REGEX REPLACE "/+" "/" path "${path}")
        cmake_path(NORMAL_PATH path)
        string(REGEX REPLACE "/+$" "" path "${path}")
    endif()
    set(${out} "${path}" PARENT_SCOPE)
endfunction()

# The install's DESTDIR in its normal form, into destdir_var, and as the path that the install writes
# under, into absolute_var: a relative one from the working folder, as the install takes it.
function(install_destdir destdir_var absolute_var)
    normal_destdir("$ENV{DESTDIR}" destdir)
    set(absolute "${destdir}")
    if(NOT destdir STREQUAL "" AND NOT IS_ABSOLUTE "${destdir}")
        normal_destdir("$ENV{PWD}/${destdir}" absolute)
    endif()
    set(${destdir_var} "${destdir}" PARENT_SCOPE)
    set(${absolute_var} "${absolute}" PARENT_SCOPE)
endfunction()

# The install's prefix as its manifest spells it, without "." or "..": a relative one (without a DESTDIR
# alone) made absolute from the working folder, as the install takes it.
function(install_prefix given out)
    set(path "${given}")
    if(NOT IS_ABSOLUTE "${path}")
        normal_destdir("$ENV{PWD}/${path}" path)
    endif()
    set(${out} "${path}" PARENT_SCOPE)
endfunction()

# Takes the first line off the text in text_var into line_var: never a CMake list, whose ";" a path may hold.
function(take_line text_var line_var)
    string(FIND "${${text_var}}" "\n" end)
    if(end EQUAL -1)
        set(${line_var} "${${text_var}}" PARENT_SCOPE)
        set(${text_var} "" PARENT_SCOPE)
    else()
        string(SUBSTRING "${${text_var}}" 0 ${end} line)
        math(EXPR next "${end} + 1")
        string(SUBSTRING "${${text_var}}" ${next} -1 rest)
        set(${line_var} "${line}" PARENT_SCOPE)
        set(${text_var} "${rest}" PARENT_SCOPE)
    endif()
endfunction()

# The physical path of path, absolute from the working folder: links and ".." resolved as far as it exists.
function(physical_path path out)
    if(NOT IS_ABSOLUTE "${path}")
        set(path "$ENV{PWD}/${path}")
    endif()
    set(rest "")
    while(NOT EXISTS "${path}")
        cmake_path(GET path FILENAME name)
        cmake_path(GET path PARENT_PATH parent)
        if(parent STREQUAL path)
            break()
        endif()
        set(rest "/${name}${rest}")
        set(path "${parent}")
    endwhile()
    file(REAL_PATH "${path}" real)
    set(real "${real}${rest}")
    cmake_path(NORMAL_PATH real)
    string(REGEX REPLACE "(.)/+$" "\\1" real "${real}")
    set(${out} "${real}" PARENT_SCOPE)
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/../cmake/literal.cmake)

# Whether folder holds nothing, not even a hidden file.
function(is_empty folder out)
    literal(GLOB "${folder}" literal)
    file(GLOB left LIST_DIRECTORIES true "${literal}/*" "${literal}/.*")
    # Compared as text: a file named like "x-NOTFOUND" would read as false.
    string(COMPARE EQUAL "${left}" "" empty)
    set(${out} ${empty} PARENT_SCOPE)
endfunction()
