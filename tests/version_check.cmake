# One version, and one release date, in every place that names them. Both are
# set once, in CMakeLists.txt's project() and PROJECT_RELEASE_DATE, given here;
# the README names that release, CHANGELOG.md's newest dated section is it, and
# the manual pages' headers, which the build writes, carry the date and the
# build's version: the release's, or with "+dev" while CHANGELOG.md begins with
# an Unreleased section of changes since. Every mismatch is reported at once,
# each with the file and line to change.
# Run with -DVERSION=... -DBUILD_VERSION=... -DRELEASE_DATE=... -DSOURCE_DIR=... -DMAN_DIR=...
cmake_minimum_required(VERSION 3.25)
set(problems "")
# The line of text at which position at stands, into out.
function(line_at text at out)
    string(SUBSTRING "${text}" 0 ${at} before)
    string(REGEX REPLACE "[^\n]" "" ends "${before}")
    string(LENGTH "${ends}" count)
    math(EXPR line "${count} + 1")
    set(${out} ${line} PARENT_SCOPE)
endfunction()
include(${CMAKE_CURRENT_LIST_DIR}/document_line.cmake)
# Every argument, of a message too long for one, each whole, ";" and all.
function(problem)
    math(EXPR last "${ARGC} - 1")
    foreach(i RANGE ${last})
        string(APPEND problems "${ARGV${i}}")
    endforeach()
    set(problems "${problems}\n" PARENT_SCOPE)
endfunction()

file(READ "${SOURCE_DIR}/CMakeLists.txt" cmakelists)
document_line("${SOURCE_DIR}" CMakeLists.txt "    VERSION ${VERSION}\n" version_at)
document_line("${SOURCE_DIR}" CMakeLists.txt "set(PROJECT_RELEASE_DATE" date_at)
document_line("${SOURCE_DIR}" CMakeLists.txt "set(BUILD_VERSION" build_at)

# CHANGELOG.md's headings, each at its own line, and its newest release.
file(READ "${SOURCE_DIR}/CHANGELOG.md" changelog)
string(REGEX MATCHALL "\n## [^\n]*" sections "${changelog}")
set(newest "")
set(first TRUE)
set(unreleased_seen FALSE)
set(from 0)
foreach(section IN LISTS sections)
    string(STRIP "${section}" section)
    string(SUBSTRING "${changelog}" ${from} -1 rest)
    string(FIND "${rest}" "\n${section}" at)
    math(EXPR at "${from} + ${at} + 1")
    math(EXPR from "${at} + 1")
    line_at("${changelog}" ${at} line)
    if(NOT section STREQUAL "## [Unreleased]" AND
            NOT section MATCHES "^## \\[[0-9]+[.][0-9]+[.][0-9]+\\] - [0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$")
        problem("CHANGELOG.md:${line}: the heading \"${section}\" is neither \"## [Unreleased]\" nor "
            "\"## [X.Y.Z] - YYYY-MM-DD\"")
    elseif(section STREQUAL "## [Unreleased]" AND unreleased_seen)
        problem("CHANGELOG.md:${line}: a second Unreleased section; there is one, at the top")
    elseif(section STREQUAL "## [Unreleased]" AND NOT first)
        problem("CHANGELOG.md:${line}: the Unreleased section stands below a release; it belongs at the top")
    elseif(newest STREQUAL "" AND section MATCHES "^## \\[([0-9][^]]*)\\] - ([0-9-]+)$")
        set(newest "${CMAKE_MATCH_1}")
        set(newest_date "${CMAKE_MATCH_2}")
        set(newest_line ${line})
    endif()
    if(section STREQUAL "## [Unreleased]")
        set(unreleased_seen TRUE)
    endif()
    set(first FALSE)
endforeach()

# A release is begun in either place: whichever names the later version is the
# release, and every place that names another is told, in this one round.
set(release ${VERSION})
set(release_date ${RELEASE_DATE})
if(newest STREQUAL "")
    document_line("${SOURCE_DIR}" CHANGELOG.md "\n## " at)
    problem("${at}: has no section \"## [${VERSION}] - ${RELEASE_DATE}\" for the release")
elseif(newest VERSION_GREATER VERSION OR (newest VERSION_EQUAL VERSION AND newest_date STRGREATER RELEASE_DATE))
    set(release ${newest})
    set(release_date ${newest_date})
endif()
if(NOT newest STREQUAL "" AND NOT "${newest} ${newest_date}" STREQUAL "${release} ${release_date}")
    problem("CHANGELOG.md:${newest_line}: the newest release is ${newest} of ${newest_date}, where "
        "CMakeLists.txt names ${release} of ${release_date}: the heading is \"## [${release}] - ${release_date}\"")
endif()
if(NOT VERSION STREQUAL release)
    problem("${version_at}: project()'s VERSION is ${VERSION}, where the release is ${release}")
endif()
if(NOT RELEASE_DATE STREQUAL release_date)
    problem("${date_at}: PROJECT_RELEASE_DATE is ${RELEASE_DATE}, where ${release} is of ${release_date}")
endif()

# The README names the release on one line, and no version elsewhere: its
# commands match the files' names with a glob.
file(STRINGS "${SOURCE_DIR}/README.md" said REGEX "^This is version ")
if(NOT said STREQUAL "This is version ${release}, the newest release.")
    document_line("${SOURCE_DIR}" README.md "\nThis is version " at)
    problem("${at}: the line \"${said}\" is not \"This is version ${release}, the newest release.\"")
endif()
file(STRINGS "${SOURCE_DIR}/README.md" named REGEX "countlist[_-]sumthree[_-][0-9]")
foreach(text IN LISTS named)
    document_line("${SOURCE_DIR}" README.md "${text}" at)
    problem("${at}: names a version in a file's name, where a glob (*) stands for it: ${text}")
endforeach()

string(FIND "${changelog}" "\n## [Unreleased]" unreleased)
set(expected_build ${VERSION})
if(NOT unreleased EQUAL -1)
    set(expected_build ${VERSION}+dev)
endif()
if(NOT BUILD_VERSION STREQUAL expected_build)
    problem("${build_at}: builds version ${BUILD_VERSION}, where CHANGELOG.md makes it ${expected_build}")
endif()

foreach(page countlist sumthree)
    file(STRINGS "${MAN_DIR}/${page}.1" header REGEX "^[.]TH ")
    string(FIND "${header}" " ${RELEASE_DATE} \"${page} ${BUILD_VERSION}\"" at)
    if(at EQUAL -1)
        problem("man/${page}.1.in:1: the header is [${header}], not of ${BUILD_VERSION} of ${RELEASE_DATE}")
    endif()
endforeach()
if(problems)
    message(FATAL_ERROR "The version and the release date disagree:\n${problems}")
endif()
