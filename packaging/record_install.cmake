# At install time: adds what this install wrote to the build's record, one line
# a file, "N=DESTDIR PATH" with no space between: DESTDIR is the install's in
# its normal form (record.cmake), N characters long, so that an uninstall knows
# each file by its DESTDIR however that was spelt, and PATH is where the file
# was written, made absolute. A line begins with "!" when that is outside DESTDIR
# (a prefix that climbs out of it with ".."), and with "+" when it names a
# folder that the install made, rather than a file.
# Paths may hold any character but a line end: ";" splits CMake's list of them,
# so the list is split where an entry's prefix begins instead. CPack's own
# installs, into its staging folder, are not the user's and are not recorded.
include(${CMAKE_CURRENT_LIST_DIR}/record.cmake)
if(countlist_sumthree_staging OR "${CMAKE_INSTALL_MANIFEST_FILES}" STREQUAL "")
    return()
endif()
install_destdir(destdir absolute)
string(LENGTH "${destdir}" length)
# The manifest names each file with DESTDIR in CMake's spelling of it, without
# trailing or repeated slashes, or without a relative one: the spelling with
# which the manifest begins, before the prefix.
string(REGEX REPLACE "/+$" "" trimmed "$ENV{DESTDIR}")
string(REGEX REPLACE "/+" "/" collapsed "${trimmed}")
set(spelt "")
foreach(candidate IN ITEMS "$ENV{DESTDIR}" "${trimmed}" "${collapsed}")
    string(FIND "${CMAKE_INSTALL_MANIFEST_FILES}" "${candidate}${CMAKE_INSTALL_PREFIX}/" at)
    if(at EQUAL 0)
        set(spelt "${candidate}")
        break()
    endif()
endforeach()
string(REPLACE ";${spelt}${CMAKE_INSTALL_PREFIX}/" "\n${spelt}${CMAKE_INSTALL_PREFIX}/" files
    "${CMAKE_INSTALL_MANIFEST_FILES}")
string(LENGTH "${spelt}" skip)
set(lines "")
while(NOT files STREQUAL "")
    take_line(files entry)
    string(SUBSTRING "${entry}" ${skip} -1 rest)
    set(path "${absolute}${rest}")
    if(NOT IS_ABSOLUTE "${path}")
        set(path "$ENV{PWD}/${path}") # a relative prefix, from the working folder
    endif()
    if(NOT EXISTS "${path}" AND NOT IS_SYMLINK "${path}")
        message(FATAL_ERROR "install record: ${entry} was not written at ${path}")
    endif()
    cmake_path(NORMAL_PATH path OUTPUT_VARIABLE normal)
    # Inside by whole folder names: DESTDIR stage does not hold stage-old.
    set(mark "")
    if(NOT destdir STREQUAL "")
        cmake_path(IS_PREFIX absolute "${normal}" inside)
        if(NOT inside)
            set(mark "!")
        endif()
    endif()
    string(APPEND lines "\n${mark}${length}=${destdir}${normal}")
endwhile()
# The folders that this install made, "+N=DESTDIR FOLDER", inside DESTDIR only.
while(NOT countlist_sumthree_new_folders STREQUAL "")
    take_line(countlist_sumthree_new_folders folder)
    if(folder STREQUAL "" OR NOT IS_DIRECTORY "${folder}")
        continue()
    endif()
    if(NOT destdir STREQUAL "")
        cmake_path(IS_PREFIX absolute "${folder}" inside)
        if(NOT inside OR folder STREQUAL absolute)
            continue()
        endif()
    endif()
    string(APPEND lines "\n+${length}=${destdir}${folder}")
endwhile()
file(APPEND "${record}" "${lines}")
