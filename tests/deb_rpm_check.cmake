# The Debian package and the RPM that the Linux archive's check made beside it
# in its two build folders: the same bytes from both, named as each format
# names them, holding the programs, hardened, their compressed pages and the
# documents under /usr, with the C library version that they need declared;
# lintian finds nothing, rpmlint nothing past what it says of every package
# here; and the RPM installs into an empty root and is removed from it again.
# Run with -DWORK_DIR=... (the archive check's) -DVERSION=... -DREADELF=...
# -DSTACK_PROTECTOR=...
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/hardening.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/links.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/literal.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/nested_build.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/readme_glibc.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/package_tools.cmake)
missing_tools(tools ${package_tools_packages} ${package_tools_checkers})
if(tools)
    list(JOIN tools ", " tools)
    message(STATUS "SKIPPED: the packages need ${tools}")
    return()
endif()
set(first "${WORK_DIR}/first")
set(doc usr/share/doc/countlist-sumthree)
execute_process(COMMAND ${nested_env} dpkg --print-architecture OUTPUT_VARIABLE deb_arch OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND uname -m OUTPUT_VARIABLE rpm_arch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(deb "countlist-sumthree_${VERSION}_${deb_arch}.deb")
set(rpm "countlist-sumthree-${VERSION}-1.${rpm_arch}.rpm")

# What the install writes, as a package holds it: under /usr, the documents
# in the package's own folder, the pages compressed with suffix.
include(${CMAKE_CURRENT_LIST_DIR}/installed_files.cmake)
function(packaged suffix out)
    set(files ${installed})
    list(TRANSFORM files REPLACE "^share/doc/countlist_sumthree/" "share/doc/countlist-sumthree/")
    list(TRANSFORM files REPLACE "^(share/man/man1/.*)$" "\\1${suffix}")
    list(TRANSFORM files PREPEND usr/)
    set(${out} ${files} PARENT_SCOPE)
endfunction()
# Debian's copyright is the licence, beside Debian's own changelog.
packaged(.gz deb_files)
list(TRANSFORM deb_files REPLACE "/LICENSE$" "/copyright")
list(APPEND deb_files ${doc}/changelog.gz)
packaged(.gz rpm_files)

# The file list of a package, sorted, without its folders.
function(expect_listing package expected)
    list(SORT expected)
    set(listing ${ARGN})
    list(FILTER listing EXCLUDE REGEX "/$")
    list(TRANSFORM listing REPLACE "^[.]?/" "")
    list(SORT listing)
    if(NOT listing STREQUAL expected)
        message(FATAL_ERROR "${package} holds [${listing}], not [${expected}]: what an install writes is "
            "tests/installed_files.cmake's list, which packaging/packages.cmake shapes for each package")
    endif()
endfunction()

foreach(package ${deb} ${rpm})
    if(NOT EXISTS "${first}/${package}")
        literal(GLOB "${first}" literal)
        file(GLOB made RELATIVE "${first}" "${literal}/*.deb" "${literal}/*.rpm")
        message(FATAL_ERROR "no ${package} in ${first}, where it holds [${made}]: "
            "Packaging.LinuxArchiveIsTheSameBytesFromAnyFolderWithOrdinaryEntries makes it, and failed or did not "
            "run first. This test checks that the .deb and the .rpm are the same bytes from two folders, hold what "
            "tests/installed_files.cmake lists, are hardened, pass lintian and rpmlint, and that the .rpm installs "
            "and is removed.")
    endif()
    file(SHA256 "${first}/${package}" one)
    file(SHA256 "${WORK_DIR}/second folder/${package}" other)
    if(NOT one STREQUAL other)
        message(FATAL_ERROR "${package} differs between the two build folders")
    endif()
endforeach()

execute_process(COMMAND ${nested_env} dpkg-deb --fsys-tarfile "${first}/${deb}" COMMAND tar -t
    OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
string(REGEX REPLACE "\n$" "" listing "${listing}")
string(REPLACE "\n" ";" listing "${listing}")
expect_listing(${deb} "${deb_files}" ${listing})
# rpm reads a package's path as a pattern of its own, quotes and all: it is
# given the package by its name, from its folder.
execute_process(COMMAND ${nested_env} rpm -qlp "./${rpm}" WORKING_DIRECTORY "${first}" OUTPUT_VARIABLE listing ERROR_QUIET
    COMMAND_ERROR_IS_FATAL ANY)
string(REGEX REPLACE "\n$" "" listing "${listing}")
string(REPLACE "\n" ";" listing "${listing}")
list(REMOVE_ITEM listing /${doc})
expect_listing(${rpm} "${rpm_files}" ${listing})
# Its licence is marked as one (rpm's flag l), as Fedora's are; in the
# documents' folder, rpm marks it a document too (d).
execute_process(COMMAND ${nested_env} rpm -qp --qf "[%{FILEFLAGS:fflags} %{FILENAMES}\n]" "./${rpm}"
    WORKING_DIRECTORY "${first}" OUTPUT_VARIABLE flags ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
if(NOT flags MATCHES "(^|\n)d?l /${doc}/LICENSE\n")
    message(FATAL_ERROR "${rpm} does not mark /${doc}/LICENSE as its licence (%license):\n${flags}")
endif()

# The programs, unpacked from each; the C library's version that they
# name, declared.
set(unpacked "${WORK_DIR}/packages")
file(REMOVE_RECURSE "${unpacked}")
file(MAKE_DIRECTORY "${unpacked}/deb" "${unpacked}/rpm")
execute_process(COMMAND ${nested_env} dpkg-deb -x "${first}/${deb}" "${unpacked}/deb" COMMAND_ERROR_IS_FATAL ANY)
# Through a file, not a pipe: cpio ends at the archive's trailer, and rpm2cpio,
# still writing what follows it, would die of SIGPIPE, as it now and then did.
execute_process(COMMAND ${nested_env} rpm2cpio "${first}/${rpm}" OUTPUT_FILE "${unpacked}/rpm.cpio" COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND cpio -idm --quiet INPUT_FILE "${unpacked}/rpm.cpio" WORKING_DIRECTORY "${unpacked}/rpm"
    COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE "${unpacked}/rpm.cpio")
# The .deb carries the Linux archive's programs, byte for byte, whose hardening
# the archive's check proved; rpmbuild strips them anew, so the RPM's are
# proved again.
literal(GLOB "${WORK_DIR}/unpacked" literal)
foreach(format deb rpm)
    check_links("${unpacked}/${format}/${doc}" "the .${format}")
    foreach(program countlist sumthree)
        set(file "${unpacked}/${format}/usr/bin/${program}")
        if(format STREQUAL "deb")
            file(GLOB archived "${literal}/*/bin/${program}")
            file(SHA256 "${file}" sum)
            file(SHA256 "${archived}" archived_sum)
            if(NOT sum STREQUAL archived_sum)
                message(FATAL_ERROR "${program} in the .deb is not the bytes of ${archived}, the Linux archive's")
            endif()
        else()
            check_hardening("${file}" ${program} "${program} in the .${format}" "${READELF}" "${STACK_PROTECTOR}"
                "${FORTIFIED_STDIO}")
        endif()
    endforeach()
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/../packaging/glibc.cmake)
glibc_needed("${READELF}" glibc "${unpacked}/deb/usr/bin/countlist" "${unpacked}/deb/usr/bin/sumthree")
execute_process(COMMAND ${nested_env} dpkg-deb -f "${first}/${deb}" Depends OUTPUT_VARIABLE depends
    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
if(NOT depends STREQUAL "libc6 (>= ${glibc})")
    message(FATAL_ERROR "${deb} depends on [${depends}], not libc6 (>= ${glibc})")
endif()
execute_process(COMMAND ${nested_env} rpm -qpR "./${rpm}" WORKING_DIRECTORY "${first}" OUTPUT_VARIABLE requires ERROR_QUIET
    COMMAND_ERROR_IS_FATAL ANY)
string(FIND "${requires}" "libc.so.6(GLIBC_${glibc})" at)
if(at EQUAL -1)
    message(FATAL_ERROR "${rpm} does not require GLIBC_${glibc}: ${requires}")
endif()

# What the README tells a user of them: the files that its commands name, by
# a pattern, the packages' names and, on x86_64, the C library that they need.
file(READ "${CMAKE_CURRENT_LIST_DIR}/../README.md" readme)
execute_process(COMMAND ${nested_env} dpkg-deb -f "${first}/${deb}" Package OUTPUT_VARIABLE deb_name
    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${nested_env} rpm -qp --qf "%{NAME}" "./${rpm}" WORKING_DIRECTORY "${first}"
    OUTPUT_VARIABLE rpm_name ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
foreach(said "apt-get install [.]/build/package/([^ \n]+)|${deb}" "apt-get purge ([^ \n]+)|${deb_name}"
        "dnf install [.]/build/package/([^ \n]+)|${rpm}" "dnf remove ([^ \n]+)|${rpm_name}")
    string(REPLACE "|" ";" said "${said}")
    list(GET said 0 around)
    list(GET said 1 actual)
    if(NOT readme MATCHES "\n${around}\n")
        message(FATAL_ERROR "README.md has no line \"${around}\", for ${actual}")
    endif()
    string(STRIP "${CMAKE_MATCH_0}" line)
    # The README's name, a shell's pattern, with this machine's architecture
    # for x86_64's, as a regular expression: each "*" any text.
    set(pattern "${CMAKE_MATCH_1}")
    string(REPLACE "_amd64." "_${deb_arch}." pattern "${pattern}")
    string(REPLACE ".x86_64." ".${rpm_arch}." pattern "${pattern}")
    literal(REGEX "${pattern}" pattern)
    string(REPLACE "[*]" ".*" pattern "${pattern}")
    if(NOT actual MATCHES "^${pattern}$")
        document_line("${CMAKE_CURRENT_LIST_DIR}/.." README.md "\n${line}\n" at)
        message(FATAL_ERROR "${at}: README.md says \"${line}\", which does not name ${actual}")
    endif()
endforeach()
if(rpm_arch STREQUAL "x86_64")
    readme_glibc(said)
    if(NOT said STREQUAL glibc)
        message(FATAL_ERROR "${said_at}: README.md says that a build here needs the GNU C library ${said} or later, where the "
            "Debian package and the RPM need ${glibc} or later, as their programs do")
    endif()
endif()

# lintian: nothing at all. It leaves files of its own in its temporary folder,
# which is one of this test's, removed after it.
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/plain_temporary_folder.cmake)
plain_temporary_folder(temporary)
string(RANDOM LENGTH 16 ALPHABET abcdefghijklmnopqrstuvwxyz0123456789 key)
set(temporary "${temporary}/countlist_sumthree-lintian-${key}")
file(MAKE_DIRECTORY "${temporary}")
execute_process(COMMAND ${nested_env} "TMPDIR=${temporary}" lintian --fail-on error,warning "${first}/${deb}"
    OUTPUT_VARIABLE out ERROR_QUIET RESULT_VARIABLE status)
file(REMOVE_RECURSE "${temporary}")
if(NOT status EQUAL 0 OR NOT out STREQUAL "")
    message(FATAL_ERROR "lintian on ${deb}, status ${status}:\n${out}")
endif()
# rpmlint: nothing but what it says of every package here, which rpmlint.toml
# filters.
execute_process(COMMAND ${nested_env} rpmlint --config "${CMAKE_CURRENT_LIST_DIR}/rpmlint.toml" "${first}/${rpm}"
    OUTPUT_VARIABLE out ERROR_VARIABLE out)
string(REGEX MATCHALL "[^\n]*: [EW]: [^\n]*" reports "${out}")
if(reports)
    list(JOIN reports "\n" reports)
    message(FATAL_ERROR "rpmlint on ${rpm}:\n${reports}")
endif()

# The RPM into an empty root and out of it again, leaving no file but rpm's own
# database; there is no C library for its dependency to find there.
set(root "${unpacked}/root")
execute_process(COMMAND ${nested_env} rpm --root "${root}" --dbpath /var/lib/rpm --initdb COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${nested_env} rpm --root "${root}" --dbpath /var/lib/rpm -i --nodeps "./${rpm}"
    WORKING_DIRECTORY "${first}" ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
if(NOT EXISTS "${root}/usr/bin/sumthree" OR NOT EXISTS "${root}/usr/share/man/man1/sumthree.1.gz")
    message(FATAL_ERROR "rpm -i did not install ${rpm} into ${root}")
endif()
execute_process(COMMAND ${nested_env} rpm --root "${root}" --dbpath /var/lib/rpm -e countlist-sumthree ERROR_QUIET
    COMMAND_ERROR_IS_FATAL ANY)
literal(GLOB "${root}" literal)
file(GLOB_RECURSE left RELATIVE "${root}" "${literal}/*")
list(FILTER left EXCLUDE REGEX "^var/lib/rpm/")
if(left)
    message(FATAL_ERROR "rpm -e left [${left}] in ${root}")
endif()
