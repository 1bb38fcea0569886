# Shapes CPack's staged files as a .deb or an .rpm wants them: the documents in the package's own folder, the
# pages compressed, ordinary modes, a changelog in its format, and for a .deb the licence as its copyright.
cmake_policy(VERSION 3.25)
if(NOT CPACK_GENERATOR MATCHES "^(DEB|RPM)$")
    return()
endif()
set(usr "${CPACK_TEMPORARY_DIRECTORY}/usr")
set(docs "${usr}/share/doc/${CPACK_DEBIAN_PACKAGE_NAME}") # both formats' name of the package
file(RENAME "${usr}/${CPACK_PACKAGE_DOCDIR}" "${docs}")
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/literal.cmake)
literal(GLOB "${usr}" literal)
file(GLOB pages "${literal}/${CPACK_PACKAGE_MANDIR}/man1/*.1")
set(compress ${pages})

# This version's entry, dated with its release, in each format's own words.
# The Debian package is native, its version upstream's: the project packs itself.
set(builder_epoch "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} ${CPACK_ARCHIVE_EPOCH}) # the time that string(TIMESTAMP) gives
set(what "Version ${CPACK_PACKAGE_VERSION}; CHANGELOG.md says what it changed.")
if(CPACK_GENERATOR STREQUAL "DEB")
    string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S +0000" UTC)
    file(WRITE "${docs}/changelog" "${CPACK_DEBIAN_PACKAGE_NAME} (${CPACK_PACKAGE_VERSION}) unstable; urgency=medium

  * ${what}

 -- ${CPACK_PACKAGE_CONTACT}  ${date}
")
    file(RENAME "${docs}/LICENSE" "${docs}/copyright")
    list(APPEND compress "${docs}/changelog")

else()
    string(TIMESTAMP date "%a %b %d %Y" UTC)
    file(WRITE "${CPACK_RPM_CHANGELOG_FILE}"
        "* ${date} ${CPACK_PACKAGE_CONTACT} - ${CPACK_PACKAGE_VERSION}-${CPACK_RPM_PACKAGE_RELEASE}\n- ${what}\n")
endif()
set(ENV{SOURCE_DATE_EPOCH} "${builder_epoch}")

# gzip for both: what rpm's brp-compress leaves (rpm 4.20 recompresses every page), as Fedora's packages hold.
foreach(file IN LISTS compress)
    execute_process(COMMAND gzip -n -9 "${file}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(GLOB_RECURSE entries LIST_DIRECTORIES true "${literal}/*")
list(APPEND entries "${usr}")
include(${CMAKE_CURRENT_LIST_DIR}/modes.cmake)
foreach(entry IN LISTS entries)
    set(program FALSE)
    if(entry MATCHES "/usr/bin/[^/]+$")
        set(program TRUE)
    endif()
    ordinary_mode("${entry}" ${program})
endforeach()
