# Read by cpack for each package it makes: every time in them is the release's,
# or SOURCE_DATE_EPOCH's where the builder sets it, for the tools that CPack
# starts (rpmbuild) as for its own archives.
if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
    set(ENV{SOURCE_DATE_EPOCH} "${CPACK_ARCHIVE_EPOCH}")
endif()
# rpmbuild takes no path with a space, which a builder's folder may have: the
# RPM is made through a link to it from the temporary folder instead, one that
# exists and has no space itself. The archive's generator, which runs after the
# RPM's, removes the link again.
set(temporary "$ENV{TMPDIR}")
if(NOT IS_DIRECTORY "${temporary}" OR temporary MATCHES " ")
    set(temporary /tmp)
endif()
string(MD5 folder "${CPACK_PACKAGE_DIRECTORY}")
set(link "${temporary}/countlist_sumthree-rpm-${folder}")
if(CPACK_GENERATOR STREQUAL "RPM" AND CPACK_PACKAGE_DIRECTORY MATCHES " ")
    file(CREATE_LINK "${CPACK_PACKAGE_DIRECTORY}" "${link}" SYMBOLIC)
    set(CPACK_PACKAGE_DIRECTORY "${link}")
elseif(IS_SYMLINK "${link}")
    file(REMOVE "${link}")
endif()
# The source archive leaves out every build folder in the tree, wherever a
# packager put it (obj-x86_64-linux-gnu, redhat-linux-build): any folder that
# holds a CMakeCache.txt.
if(CPACK_INSTALLED_DIRECTORIES)
    list(GET CPACK_INSTALLED_DIRECTORIES 0 source)
    include(${CMAKE_CURRENT_LIST_DIR}/../cmake/literal_glob.cmake)
    literal_glob("${source}" literal)
    cmake_policy(PUSH)
    cmake_policy(SET CMP0009 NEW) # no following links out of the tree
    file(GLOB_RECURSE caches "${literal}/*/CMakeCache.txt")
    cmake_policy(POP)
    foreach(cache IN LISTS caches)
        cmake_path(GET cache PARENT_PATH folder)
        string(REGEX REPLACE "([][.+*?()|$])" "[\\1]" folder "${folder}")
        list(APPEND CPACK_IGNORE_FILES "^${folder}/")
    endforeach()
endif()
