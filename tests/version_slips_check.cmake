# The version check on a copy of the files that name the release, with slips
# planted: a second Unreleased section, and the README's version line changed.
# Each is named at its own line, with its reason whole.
# Run with -DVERSION=... -DBUILD_VERSION=... -DRELEASE_DATE=... -DSOURCE_DIR=... -DMAN_DIR=... -DWORK_DIR=...
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK_DIR}")
file(READ "${SOURCE_DIR}/CHANGELOG.md" changelog)
string(REGEX REPLACE "(\n## \\[[0-9])" "\n## [Unreleased]\n\n- A slip.\n\\1" changelog "${changelog}")
file(WRITE "${WORK_DIR}/CHANGELOG.md" "${changelog}")
file(READ "${SOURCE_DIR}/README.md" readme)
string(REPLACE "\nThis is version " "\nThis is version 0.0.1 or " readme "${readme}")
file(WRITE "${WORK_DIR}/README.md" "${readme}")
file(COPY_FILE "${SOURCE_DIR}/CMakeLists.txt" "${WORK_DIR}/CMakeLists.txt")
execute_process(COMMAND ${CMAKE_COMMAND} -DVERSION=${VERSION} -DBUILD_VERSION=${BUILD_VERSION}
        -DRELEASE_DATE=${RELEASE_DATE} -DSOURCE_DIR=${WORK_DIR} -DMAN_DIR=${MAN_DIR}
        -P ${CMAKE_CURRENT_LIST_DIR}/version_check.cmake
    OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE status)
# Where each slip stands, as a line number.
foreach(file_needle "CHANGELOG.md|- A slip." "README.md|This is version 0")
    string(REPLACE "|" ";" file_needle "${file_needle}")
    list(GET file_needle 0 file)
    list(GET file_needle 1 needle)
    file(READ "${WORK_DIR}/${file}" text)
    string(FIND "${text}" "${needle}" at)
    string(SUBSTRING "${text}" 0 ${at} before)
    string(REGEX REPLACE "[^\n]" "" ends "${before}")
    string(LENGTH "${ends}" number)
    set(at_${file} ${number}) # the line ends before it: its line is one more
endforeach()
math(EXPR heading "${at_CHANGELOG.md} - 1")
math(EXPR readme_line "${at_README.md} + 1")
string(REGEX REPLACE "[ \n]+" " " flat "${out}")
foreach(said "CHANGELOG.md:${heading}: a second Unreleased section; there is one, at the top"
        "README.md:${readme_line}: the line \"This is version 0.0.1 or ")
    string(FIND "${flat}" "${said}" found)
    if(status EQUAL 0 OR found EQUAL -1)
        message(FATAL_ERROR "The version check, with slips planted, is to say \"${said}\" (status ${status}):\n${out}")
    endif()
endforeach()
