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
