# At install time, before anything is installed: the folders that the install
# writes its files to, and those above them, that are not there yet. Once the
# install has made them, record_install.cmake records them, so that uninstall
# removes them again when they are empty, and never a folder that was there.
# A line each, never a CMake list, whose ";" a path may hold.
include(${CMAKE_CURRENT_LIST_DIR}/record.cmake)
install_destdir(destdir absolute)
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
