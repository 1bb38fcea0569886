# Before anything is installed: refuses a DESTDIR or prefix that the record cannot hold, then notes the
# folders not there yet, which record_install.cmake records, so that the uninstall removes none that was.
cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/record.cmake)
install_destdir(destdir absolute)
physical_path("${absolute}${CMAKE_INSTALL_PREFIX}" prefix)
set(given "DESTDIR \"$ENV{DESTDIR}\" and prefix \"${CMAKE_INSTALL_PREFIX}\", at ${prefix}")
string(FIND "${given}" "\\" backslash)
if(NOT countlist_sumthree_staging AND (given MATCHES "[;\n]" OR NOT backslash EQUAL -1))
    message(FATAL_ERROR "Not installed: the install's record cannot hold a path with \";\", a backslash or a "
        "line end, as in ${given}")
endif()
set(countlist_sumthree_new_folders "")
foreach(folder IN LISTS countlist_sumthree_folders)
    set(path "${absolute}${CMAKE_INSTALL_PREFIX}/${folder}")
    if(NOT IS_ABSOLUTE "${path}")
        set(path "$ENV{PWD}/${path}") # a relative prefix, from the working folder
    endif()
    cmake_path(NORMAL_PATH path)
    while(NOT EXISTS "${path}" AND NOT IS_SYMLINK "${path}")
        string(APPEND countlist_sumthree_new_folders "\n${path}")
        cmake_path(GET path PARENT_PATH path)
    endwhile()
endforeach()
