# At install time: adds what this install wrote to the build's record, one line
# a file, "N:PATH", where PATH is the file as written and its first N characters
# are DESTDIR, so that an uninstall keeps to its own DESTDIR. Paths may hold any
# character but a line end; ";" splits CMake's list of them, so the list is split
# at the prefix instead, with which every entry begins. CPack's own installs,
# into its staging folder, are not the user's and are not recorded.
string(FIND "${CMAKE_INSTALL_PREFIX}/" "${cpack_staging}" staging)
if(staging EQUAL 0 OR "${CMAKE_INSTALL_MANIFEST_FILES}" STREQUAL "")
    return()
endif()
set(destdir "$ENV{DESTDIR}")
if(NOT destdir STREQUAL "")
    cmake_path(NORMAL_PATH destdir)
    string(REGEX REPLACE "(.)/+$" "\\1" destdir "${destdir}")
endif()
string(LENGTH "${destdir}" length)
string(REPLACE ";${CMAKE_INSTALL_PREFIX}/" "\n${CMAKE_INSTALL_PREFIX}/" files "${CMAKE_INSTALL_MANIFEST_FILES}")
string(REPLACE "\n" "\n${length}:${destdir}" lines "\n${files}")
file(APPEND "${record}" "${lines}")
