# Read by cpack for each package it makes: every time in them is the release's,
# or SOURCE_DATE_EPOCH's where the builder sets it, for the tools that CPack
# starts (rpmbuild) as for its own archives.
if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
    set(ENV{SOURCE_DATE_EPOCH} "${CPACK_ARCHIVE_EPOCH}")
endif()
# rpmbuild takes no path with a space, and CPack's Debian generator reads its
# own folder's path as a glob pattern, which a builder's folder may be: each
# package is made through a link to it from the temporary folder instead, one
# that exists and has a plain path itself. The archive's generator, which runs
# after the packages', removes the link again.
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/plain_temporary_folder.cmake)
plain_temporary_folder(temporary)
string(MD5 folder "${CPACK_PACKAGE_DIRECTORY}")
set(link "${temporary}/countlist_sumthree-package-${folder}")
if(IS_SYMLINK "${link}")
    file(REMOVE "${link}")
endif()
if(CPACK_GENERATOR MATCHES "^(DEB|RPM)$" AND NOT CPACK_PACKAGE_DIRECTORY MATCHES "^[A-Za-z0-9/._+-]+$")
    file(CREATE_LINK "${CPACK_PACKAGE_DIRECTORY}" "${link}" SYMBOLIC)
    set(CPACK_PACKAGE_DIRECTORY "${link}")
endif()
if(CPACK_INSTALLED_DIRECTORIES)
    list(GET CPACK_INSTALLED_DIRECTORIES 0 source)
    # CPack reads the tree's own path as a glob pattern, and finds nothing in a
    # tree under "[1]": it reads such a tree through a link of a plain name
    # instead, which archive.cmake removes: one for each build folder, which two
    # builds of one tree packing at once do not share.
    set(top "${source}")
    if(source MATCHES "[][*?]")
        string(MD5 key "${source}|${CPACK_PACKAGE_DIRECTORY}")
        set(top "${temporary}/countlist_sumthree-source-${key}")
        if(IS_SYMLINK "${top}")
            file(REMOVE "${top}")
        endif()
        file(CREATE_LINK "${source}" "${top}" SYMBOLIC)
        set(CPACK_INSTALLED_DIRECTORIES "${top};/")
        set(CPACK_ARCHIVE_SOURCE_LINK "${top}")
    endif()
    string(REGEX REPLACE "([][.+*?()|$])" "[\\1]" source_pattern "${source}")
    string(REGEX REPLACE "([][.+*?()|$])" "[\\1]" top_pattern "${top}")
    set(ignored "")
    foreach(pattern IN LISTS CPACK_IGNORE_FILES)
        string(REPLACE "^${source_pattern}/" "^${top_pattern}/" pattern "${pattern}")
        list(APPEND ignored "${pattern}")
    endforeach()
    # It leaves out every build folder in the tree, wherever a packager put it
    # (obj-x86_64-linux-gnu, redhat-linux-build): any folder that holds a CMakeCache.txt.
    include(${CMAKE_CURRENT_LIST_DIR}/../cmake/literal_glob.cmake)
    literal_glob("${source}" literal)
    cmake_policy(PUSH)
    cmake_policy(SET CMP0009 NEW) # no following links out of the tree
    file(GLOB_RECURSE caches RELATIVE "${source}" "${literal}/*/CMakeCache.txt")
    cmake_policy(POP)
    foreach(cache IN LISTS caches)
        cmake_path(GET cache PARENT_PATH folder)
        string(REGEX REPLACE "([][.+*?()|$])" "[\\1]" folder "${folder}")
        list(APPEND ignored "^${top_pattern}/${folder}/")
    endforeach()
    set(CPACK_IGNORE_FILES "${ignored}")
endif()
