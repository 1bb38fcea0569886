# Makes a release or source archive anew from CPack's staged files, the same bytes whoever builds it,
# wherever and whenever: entries of 0/0, modes 755 and 644, in name order, at the release date, by GNU tar and
# zip, where CPack's take the builder's owner and time. A release archive takes the note INSTALL (INSTALL.txt).
cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/literal.cmake)
if(NOT CPACK_GENERATOR MATCHES "^(TGZ|ZIP)$")
    return() # the packages stay as CPack makes them
endif()
set(top "${CPACK_PACKAGE_FILE_NAME}")
set(archive_dir "${CPACK_TOPLEVEL_DIRECTORY}")
set(tree "${CPACK_TEMPORARY_DIRECTORY}")
list(GET CPACK_PACKAGE_FILES 0 archive)
set(runnable "")
set(program_suffix "")
if(CPACK_INSTALLED_DIRECTORIES)
    # The source archive, a copy of the tree: its files that the owner may run stay runnable.
    execute_process(COMMAND find "${tree}" -type f -perm -u=x OUTPUT_VARIABLE runnable COMMAND_ERROR_IS_FATAL ANY)
    string(REPLACE "${archive_dir}/" "" runnable "${runnable}")
    string(REPLACE "\n" ";" runnable "${runnable}")
# What the programs need at run time, for the note: on Linux, the newest GNU C library that they name.
elseif(CPACK_ARCHIVE_WINDOWS)
    set(program_suffix ".exe")
    set(needs "Windows on ${CPACK_ARCHIVE_PROCESSOR}, and nothing else: the programs carry
their own C++ run-time library, and take from Windows itself only
KERNEL32.dll and its C run-time library, msvcrt.dll.")
    set(unpack "Unpack it anywhere, and run bin\\countlist.exe and bin\\sumthree.exe from
cmd or PowerShell, or put its bin folder on PATH. The manual pages are
share\\doc\\countlist_sumthree\\countlist.txt and sumthree.txt. To remove it all,
delete the folder that you unpacked.
")
else()
    # The documents' own files, this note among them, which the removal names one by one.
    set(doc share/doc/countlist_sumthree)
    literal(GLOB "${tree}/${doc}" literal)
    file(GLOB documents RELATIVE "${tree}/${doc}" "${literal}/*")
    list(APPEND documents INSTALL)
    list(SORT documents)
    list(JOIN documents " " documents)
    include(${CMAKE_CURRENT_LIST_DIR}/glibc.cmake)
    glibc_needed("${CPACK_ARCHIVE_READELF}" glibc "${tree}/bin/countlist" "${tree}/bin/sumthree")
    if(glibc)
        set(needs "Linux on ${CPACK_ARCHIVE_PROCESSOR} with the GNU C library ${glibc} or later, and
nothing else.")
    else()
        set(needs "Linux on ${CPACK_ARCHIVE_PROCESSOR}, and nothing else: the programs are linked
statically.")
    endif()
    set(unpack "Unpack it into a prefix of your choice, without its top folder: as root
for /usr/local,

    tar -xzf ${top}.tar.gz --strip-components=1 --no-overwrite-dir --keep-directory-symlink -C /usr/local

or as yourself for ~/.local, which need not exist yet:

    mkdir -p ~/.local && tar -xzf ${top}.tar.gz --strip-components=1 --no-overwrite-dir --keep-directory-symlink -C ~/.local

The folders that are there already keep their modes, and a link that stands
for one stays a link. The programs go to bin, their manual pages to
share/man/man1, and these documents to ${doc}. To remove
them, in that prefix (cd /usr/local, or cd ~/.local):

    rm bin/countlist bin/sumthree share/man/man1/countlist.1 share/man/man1/sumthree.1
    (cd ${doc} && rm ${documents})

The unpack keeps no record of the folders that it made: remove with rmdir, in
this order, those of ${doc}, share/man/man1, share/man, share/doc,
share and bin that were not there before, and the prefix, if you made it for
these alone. rmdir removes a folder only when it is empty, so that what you
keep in one stays.
")
endif()
if(NOT CPACK_INSTALLED_DIRECTORIES)
    set(note "countlist and sumthree ${CPACK_PACKAGE_VERSION}

This archive needs ${needs}

${unpack}")
    if(CPACK_ARCHIVE_WINDOWS)
        # At the top, where one looks first on Windows, with its line ends, as the pages' text.
        string(REPLACE "\n" "\r\n" note "${note}")
        file(WRITE "${tree}/INSTALL.txt" "${note}")
    else()
        file(WRITE "${tree}/share/doc/countlist_sumthree/INSTALL" "${note}")
    endif()
endif()

# Every entry, sorted by name, with ordinary modes.
literal(GLOB "${tree}" literal)
file(GLOB_RECURSE files LIST_DIRECTORIES true RELATIVE "${archive_dir}" "${literal}/*")
list(APPEND files "${top}")
list(SORT files)
include(${CMAKE_CURRENT_LIST_DIR}/modes.cmake)
foreach(entry IN LISTS files)
    list(FIND runnable "${entry}" is_runnable)
    set(program FALSE)
    if(entry MATCHES "^[^/]+/bin/[^/]+${program_suffix}$" OR is_runnable GREATER -1)
        set(program TRUE)
    endif()
    ordinary_mode("${archive_dir}/${entry}" ${program})
endforeach()

set(epoch "$ENV{SOURCE_DATE_EPOCH}") # cpack_config.cmake's
if(CPACK_ARCHIVE_WINDOWS)
    # zip takes each file's own time, in local time: all set to the epoch, in UTC.
    # -X leaves out the owners and the extra times; -D the folders' entries.
    list(FILTER files EXCLUDE REGEX "^${top}$")
    set(list_file "${CPACK_TOPLEVEL_DIRECTORY}/archive-files.txt")
    set(names "")
    foreach(entry IN LISTS files)
        if(NOT IS_DIRECTORY "${archive_dir}/${entry}")
            string(APPEND names "${entry}\n")
        endif()
        execute_process(COMMAND touch -h -d "@${epoch}" "${archive_dir}/${entry}" COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
    file(WRITE "${list_file}" "${names}")
    file(REMOVE "${archive}")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env TZ=UTC0 "${CPACK_ARCHIVE_ZIP}" -q -X -D -9 "${archive}" -@
        WORKING_DIRECTORY "${archive_dir}" INPUT_FILE "${list_file}" COMMAND_ERROR_IS_FATAL ANY)
else()
    execute_process(
        COMMAND "${CPACK_ARCHIVE_TAR}" --sort=name --owner=0 --group=0 --numeric-owner "--mtime=@${epoch}"
            --format=gnu -cf - "${top}"
        COMMAND gzip -n -9
        WORKING_DIRECTORY "${archive_dir}" OUTPUT_FILE "${archive}" COMMAND_ERROR_IS_FATAL ANY)
endif()
# The links that cpack_config.cmake gave CPack, with their folder and its lock.
get_property(links GLOBAL PROPERTY countlist_sumthree_links)
if(links)
    file(REMOVE_RECURSE "${links}")
    file(REMOVE "${links}.lock")
    set_property(GLOBAL PROPERTY countlist_sumthree_links "")
endif()
