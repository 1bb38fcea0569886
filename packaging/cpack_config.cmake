# Read by cpack for each package it makes: every time in them is the release's,
# or SOURCE_DATE_EPOCH's where the builder sets it, for the tools that CPack
# starts (rpmbuild) as for its own archives.
cmake_policy(VERSION 3.25)
if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
    set(ENV{SOURCE_DATE_EPOCH} "${CPACK_ARCHIVE_EPOCH}")
endif()
# rpmbuild takes no path with a space, and CPack reads its own folder's path,
# and the tree's, as glob patterns, which a builder's may be: it is given links
# of plain paths instead, in a folder of this cpack's own in the temporary
# folder, locked for as long as it runs. archive.cmake removes that folder
# after the archive, which comes last; one that no cpack holds any more, a
# failed one's, goes when the next cpack starts.
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/plain_temporary_folder.cmake)
plain_temporary_folder(temporary)
function(link_for target name out)
    get_property(own GLOBAL PROPERTY countlist_sumthree_links)
    if(NOT own)
        string(RANDOM LENGTH 16 ALPHABET abcdefghijklmnopqrstuvwxyz0123456789 key)
        set(own "${temporary}/countlist_sumthree-cpack-${key}")
        file(LOCK "${own}.lock" GUARD PROCESS)
        file(MAKE_DIRECTORY "${own}")
        set_property(GLOBAL PROPERTY countlist_sumthree_links "${own}")
    endif()
    file(REMOVE "${own}/${name}")
    file(CREATE_LINK "${target}" "${own}/${name}" SYMBOLIC)
    set(${out} "${own}/${name}" PARENT_SCOPE)
endfunction()
# A cpack's folder of links and its lock, where no cpack holds the lock.
function(remove_unless_held lock)
    file(LOCK "${lock}" GUARD FUNCTION TIMEOUT 0 RESULT_VARIABLE held)
    if(held STREQUAL "0")
        string(REGEX REPLACE "[.]lock$" "" folder "${lock}")
        file(REMOVE_RECURSE "${folder}") # the links, never what they lead to
        file(REMOVE "${lock}")
    endif()
endfunction()
get_property(swept GLOBAL PROPERTY countlist_sumthree_swept)
if(NOT swept)
    file(GLOB locks "${temporary}/countlist_sumthree-cpack-*.lock")
    foreach(lock IN LISTS locks)
        remove_unless_held("${lock}")
    endforeach()
    set_property(GLOBAL PROPERTY countlist_sumthree_swept TRUE)
endif()
if(CPACK_GENERATOR MATCHES "^(DEB|RPM)$" AND NOT CPACK_PACKAGE_DIRECTORY MATCHES "${plain_path}")
    link_for("${CPACK_PACKAGE_DIRECTORY}" package link)
    set(CPACK_PACKAGE_DIRECTORY "${link}")
endif()
if(CPACK_INSTALLED_DIRECTORIES)
    list(GET CPACK_INSTALLED_DIRECTORIES 0 source)
    include(${CMAKE_CURRENT_LIST_DIR}/../cmake/literal.cmake)
    literal(REGEX "${source}" source_pattern)
    # It leaves out every build folder in the tree, wherever a packager put it
    # (obj-x86_64-linux-gnu, redhat-linux-build): any folder that holds a CMakeCache.txt.
    set(ignored ${CPACK_IGNORE_FILES})
    literal(GLOB "${source}" literal)
    cmake_policy(PUSH)
    cmake_policy(SET CMP0009 NEW) # no following links out of the tree
    file(GLOB_RECURSE caches RELATIVE "${source}" "${literal}/*/CMakeCache.txt")
    cmake_policy(POP)
    foreach(cache IN LISTS caches)
        cmake_path(GET cache PARENT_PATH folder)
        literal(REGEX "${folder}" folder)
        list(APPEND ignored "^${source_pattern}/${folder}/")
    endforeach()
    # In a checkout, what git tracks alone: a log, notes or keys left in the
    # tree are no part of a release. (An unpacked source archive is all its own.)
    find_program(CPACK_COUNTLIST_SUMTHREE_GIT git)
    if(CPACK_COUNTLIST_SUMTHREE_GIT)
        execute_process(COMMAND "${CPACK_COUNTLIST_SUMTHREE_GIT}" rev-parse --show-toplevel WORKING_DIRECTORY "${source}"
            OUTPUT_VARIABLE checkout OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        file(REAL_PATH "${source}" physical)
        if(checkout STREQUAL physical)
            execute_process(COMMAND "${CPACK_COUNTLIST_SUMTHREE_GIT}" -c core.quotePath=false ls-files --others
                    --directory WORKING_DIRECTORY "${source}" OUTPUT_VARIABLE untracked COMMAND_ERROR_IS_FATAL ANY)
            include(${CMAKE_CURRENT_LIST_DIR}/record.cmake) # take_line
            while(NOT untracked STREQUAL "")
                take_line(untracked entry)
                if(entry MATCHES "^\"")
                    message(FATAL_ERROR "The source archive cannot leave out the untracked ${entry}, whose name git "
                        "quotes: remove it from the tree, or track it")
                elseif(NOT entry STREQUAL "")
                    literal(REGEX "${entry}" entry)
                    string(REGEX REPLACE "/$" "" entry "${entry}")
                    list(APPEND ignored "^${source_pattern}/${entry}(/|$)")
                endif()
            endwhile()
        endif()
    endif()
    set(top "${source}")
    # CPack copies the tree's folders with their modes, and then cannot write
    # into one that its builder may not: a tree with such a folder is copied
    # first, its folders the builder's to write, into this cpack's own folder.
    execute_process(COMMAND find "${source}/" -type d ! -perm -u=w -print OUTPUT_VARIABLE closed)
    if(NOT closed STREQUAL "")
        link_for("${source}" source top) # for the folder
        set(top "${top}-copy")
        set(excluded "")
        foreach(pattern IN LISTS ignored)
            list(APPEND excluded REGEX "${pattern}" EXCLUDE)
        endforeach()
        file(COPY "${source}/" DESTINATION "${top}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
            GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE ${excluded})
    elseif(source MATCHES "[][*?]")
        # CPack finds nothing in a tree under "[1]", read as a pattern.
        link_for("${source}" source top)
    endif()
    set(CPACK_INSTALLED_DIRECTORIES "${top};/")
    literal(REGEX "${top}" top_pattern)
    set(CPACK_IGNORE_FILES "")
    foreach(pattern IN LISTS ignored)
        string(REPLACE "^${source_pattern}/" "^${top_pattern}/" pattern "${pattern}")
        list(APPEND CPACK_IGNORE_FILES "${pattern}")
    endforeach()
endif()
