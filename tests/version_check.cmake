# One version, and one release date, in every place that names them. Both are
# set once, in CMakeLists.txt's project() and PROJECT_RELEASE_DATE, given here;
# the README names that release, CHANGELOG.md's newest dated section is it, and
# the manual pages' headers, which the build writes, carry the date and the
# build's version: the release's, or with "+dev" while CHANGELOG.md begins with
# an Unreleased section of changes since. Every mismatch is reported at once,
# each with the file and line to change.
# Run with -DVERSION=... -DBUILD_VERSION=... -DRELEASE_DATE=... -DSOURCE_DIR=... -DMAN_DIR=...
set(problems "")
# The line of text at which position at stands, into out.
function(line_at text at out)
    string(SUBSTRING "${text}" 0 ${at} before)
    string(REGEX REPLACE "[^\n]" "" ends "${before}")
    string(LENGTH "${ends}" count)
    math(EXPR line "${count} + 1")
    set(${out} ${line} PARENT_SCOPE)
endfunction()
macro(problem) # every argument, of a message too long for one
    string(APPEND problems ${ARGV} "\n")
endmacro()

file(READ "${SOURCE_DIR}/CMakeLists.txt" cmakelists)
string(FIND "${cmakelists}" "set(PROJECT_RELEASE_DATE" at)
line_at("${cmakelists}" ${at} date_line)

file(READ "${SOURCE_DIR}/README.md" readme)
set(said "This is version ${VERSION}, the newest release. Between releases, a clone of main builds ${VERSION}+dev,")
string(REGEX REPLACE "[ \n]+" " " flat "${readme}")
string(FIND "${flat}" "${said}" at)
if(at EQUAL -1)
    problem("README.md: does not say \"${said}\", of the release that CMakeLists.txt's project() names")
endif()
# Each archive's or package's name, at its own line.
set(rest "${readme}")
set(offset 0)
while(rest MATCHES "countlist_sumthree-[0-9.]+[*-]|countlist-sumthree[_-][0-9.]+[*_-]")
    set(name "${CMAKE_MATCH_0}")
    string(FIND "${rest}" "${name}" at)
    string(REGEX MATCH "[0-9.]+[0-9]" version "${name}")
    if(NOT version STREQUAL VERSION)
        math(EXPR position "${offset} + ${at}")
        line_at("${readme}" ${position} line)
        problem("README.md:${line}: names the archive or package ${name}, not of version ${VERSION}")
    endif()
    string(LENGTH "${name}" length)
    math(EXPR skip "${at} + ${length}")
    string(SUBSTRING "${rest}" ${skip} -1 rest)
    math(EXPR offset "${offset} + ${skip}")
endwhile()

file(READ "${SOURCE_DIR}/CHANGELOG.md" changelog)
string(REGEX MATCHALL "\n## [^\n]*" sections "${changelog}")
set(dated "")
set(first TRUE)
foreach(section IN LISTS sections)
    string(STRIP "${section}" section)
    string(FIND "${changelog}" "\n${section}" at)
    line_at("${changelog}" ${at} line)
    math(EXPR line "${line} + 1")
    if(NOT section STREQUAL "## [Unreleased]" AND
            NOT section MATCHES "^## \\[[0-9]+[.][0-9]+[.][0-9]+\\] - [0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$")
        problem("CHANGELOG.md:${line}: the heading \"${section}\" is neither \"## [Unreleased]\" nor "
            "\"## [X.Y.Z] - YYYY-MM-DD\"")
    elseif(section STREQUAL "## [Unreleased]" AND NOT first)
        problem("CHANGELOG.md:${line}: the Unreleased section stands below a release; it belongs at the top")
    elseif(NOT dated AND section MATCHES "^## \\[([0-9][^]]*)\\] - ([0-9-]+)$")
        set(dated TRUE)
        if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
            problem("CHANGELOG.md:${line}: the newest release is ${CMAKE_MATCH_1}, but CMakeLists.txt's project() "
                "says ${VERSION}; a release changes both")
        elseif(NOT CMAKE_MATCH_2 STREQUAL RELEASE_DATE)
            problem("CHANGELOG.md:${line}: dates ${VERSION} ${CMAKE_MATCH_2}, but CMakeLists.txt:${date_line} "
                "(PROJECT_RELEASE_DATE) says ${RELEASE_DATE}: change the heading, unless it is CMakeLists.txt "
                "that is wrong")
        endif()
    endif()
    set(first FALSE)
endforeach()
if(NOT dated)
    problem("CHANGELOG.md: has no section \"## [${VERSION}] - ${RELEASE_DATE}\" for the release")
endif()
string(FIND "${changelog}" "\n## [Unreleased]" unreleased)
set(expected_build ${VERSION})
if(NOT unreleased EQUAL -1)
    set(expected_build ${VERSION}+dev)
endif()
if(NOT BUILD_VERSION STREQUAL expected_build)
    problem("CMakeLists.txt: builds version ${BUILD_VERSION}, where CHANGELOG.md makes it ${expected_build}")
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
