# At install time: adds what this install wrote to the build's record, in the
# lines that record.cmake describes: each file with its SHA-256, so that an
# uninstall removes only the bytes that it wrote, and each folder that it made.
# record_folders.cmake has refused a path with ";" already, but the manifest's
# own paths may hold "[", which a CMake list takes as a bracket: it is split
# where an entry's prefix begins instead. CPack's own installs, into its
# staging folder, are not the user's and are not recorded.
cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/record.cmake)
if(countlist_sumthree_staging OR "${CMAKE_INSTALL_MANIFEST_FILES}" STREQUAL "")
    return()
endif()
install_destdir(destdir absolute)
physical_path("${absolute}" physical_destdir)
if(destdir STREQUAL "")
    set(physical_destdir "")
endif()
install_prefix("${CMAKE_INSTALL_PREFIX}" given_prefix)
physical_path("${absolute}${given_prefix}" prefix)
set(fields "${destdir};${physical_destdir};${prefix}")
# The manifest names each file with DESTDIR in CMake's spelling of it, without
# trailing or repeated slashes, or without a relative one: the spelling with
# which the manifest begins, before the prefix.
string(REGEX REPLACE "/+$" "" trimmed "$ENV{DESTDIR}")
string(REGEX REPLACE "/+" "/" collapsed "${trimmed}")
set(spelt "")
foreach(candidate IN ITEMS "$ENV{DESTDIR}" "${trimmed}" "${collapsed}")
    string(FIND "${CMAKE_INSTALL_MANIFEST_FILES}" "${candidate}${given_prefix}/" at)
    if(at EQUAL 0)
        set(spelt "${candidate}")
        break()
    endif()
endforeach()
string(REPLACE ";${spelt}${given_prefix}/" "\n${spelt}${given_prefix}/" files
    "${CMAKE_INSTALL_MANIFEST_FILES}")
string(LENGTH "${spelt}" skip)
string(LENGTH "${spelt}${given_prefix}/" below)
set(lines "")
while(NOT files STREQUAL "")
    take_line(files entry)
    string(SUBSTRING "${entry}" ${skip} -1 rest)
    # The path as installed, below the prefix, and where the file was written:
    # its folder by its physical path, a link that the install went through
    # resolved; the file itself as it is, link or not.
    string(SUBSTRING "${entry}" ${below} -1 installed)
    cmake_path(GET rest FILENAME name)
    cmake_path(GET rest PARENT_PATH folder)
    physical_path("${absolute}${folder}" folder)
    set(path "${folder}/${name}")
    if(NOT EXISTS "${path}" OR IS_DIRECTORY "${path}" OR IS_SYMLINK "${path}")
        message(FATAL_ERROR "install record: ${entry} was not written as a file at ${path}")
    endif()
    file(SHA256 "${path}" hash)
    string(APPEND lines "\nfile;${hash};${fields};${installed};${path}")
endwhile()
# The folders that this install made, inside DESTDIR only, and never DESTDIR itself.
while(NOT countlist_sumthree_new_folders STREQUAL "")
    take_line(countlist_sumthree_new_folders folder)
    if(folder STREQUAL "" OR NOT IS_DIRECTORY "${folder}")
        continue()
    endif()
    physical_path("${folder}" folder)
    if(NOT destdir STREQUAL "")
        cmake_path(IS_PREFIX physical_destdir "${folder}" inside)
        if(NOT inside OR folder STREQUAL physical_destdir)
            continue()
        endif()
    endif()
    cmake_path(RELATIVE_PATH folder BASE_DIRECTORY "${prefix}")
    string(APPEND lines "\nfolder;-;${fields};${folder}")
endwhile()
file(APPEND "${record}" "${lines}")
