# A release archive as a packager gets it: made in two build folders, one of
# them under a path with a space and a umask of 077, they must be the same
# bytes, hold exactly the programs, stripped, their pages (not on Windows), the
# documents and the install note, with 0/0 owners, 755 folders and 644 or 755
# files, and carry a right .sha256; the Linux programs hardened. Then the source archive: the tree without
# its history or its build folders.
# Run with -DSOURCE_DIR=... -DWORK_DIR=... -DGENERATOR=... -DTOOLCHAIN=... (a
# cache file, as for distribution_check.cmake) -DKIND=Linux|Windows -DVERSION=...
# -DPROCESSOR=... and -DBINARY_READER=... (readelf for Linux, MinGW's nm for Windows).
include(${CMAKE_CURRENT_LIST_DIR}/installed_files.cmake)
file(REMOVE_RECURSE "${WORK_DIR}")
if(KIND STREQUAL "Windows" AND NOT EXISTS "${BINARY_READER}")
    message(STATUS "SKIPPED: the Windows archive needs MinGW-w64 (Debian's g++-mingw-w64-x86-64)")
    return()
endif()
set(name "countlist_sumthree-${VERSION}-${KIND}-${PROCESSOR}")
if(KIND STREQUAL "Windows")
    set(archive "${name}.zip")
    set(exe ".exe")
    set(installed_pages "")
else()
    set(archive "${name}.tar.gz")
    set(exe "")
endif()
foreach(folder "first" "second folder")
    set(build "${WORK_DIR}/${folder}")
    execute_process(COMMAND sh -c "umask 077 && exec \"$@\"" sh
            "${CMAKE_COMMAND}" -C "${TOOLCHAIN}" -S "${SOURCE_DIR}" -B "${build}" -G "${GENERATOR}"
            -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -Werror=dev
        OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND "${CMAKE_COMMAND}" --build "${build}" --config Release
        OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND sh -c "umask 077 && exec \"$@\"" sh "${CMAKE_CPACK_COMMAND}" -C Release
        WORKING_DIRECTORY "${build}" OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR NOT err STREQUAL "" OR out MATCHES "Error|Warning")
        message(FATAL_ERROR "cpack in ${build}: status ${status}\n${out}${err}")
    endif()
    file(SHA256 "${build}/${archive}" sum)
    list(APPEND sums "${sum}")
endforeach()
list(GET sums 0 first)
list(GET sums 1 second)
if(NOT first STREQUAL second)
    message(FATAL_ERROR "${archive} differs between the two build folders")
endif()
set(build "${WORK_DIR}/first")
file(READ "${build}/${archive}.sha256" recorded)
if(NOT recorded STREQUAL "${first}  ${archive}\n")
    message(FATAL_ERROR "${archive}.sha256 says [${recorded}], the archive's sum is ${first}")
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" -E env TZ=UTC0 "${CMAKE_COMMAND}" -E tar tvf "${build}/${archive}"
    OUTPUT_VARIABLE listing
    COMMAND_ERROR_IS_FATAL ANY)
string(REGEX REPLACE "\n$" "" listing "${listing}")
string(REPLACE "\n" ";" entries "${listing}")
set(found "")
foreach(entry IN LISTS entries)
    if(NOT entry MATCHES "^([-d]rw[-x]r[-x][-x]r[-x][-x]) +[0-9]+ 0 +0 .* ${name}(/.*)?$")
        message(FATAL_ERROR "not owned by 0/0 with an ordinary mode: ${entry}")
    endif()
    set(mode "${CMAKE_MATCH_1}")
    set(path "${CMAKE_MATCH_2}")
    if(mode MATCHES "^d")
        set(expected drwxr-xr-x)
    elseif(path MATCHES "^/bin/")
        set(expected -rwxr-xr-x)
    else()
        set(expected -rw-r--r--)
    endif()
    if(NOT mode STREQUAL expected)
        message(FATAL_ERROR "${path}: mode ${mode}, not ${expected}")
    endif()
    if(NOT mode MATCHES "^d")
        string(SUBSTRING "${path}" 1 -1 path)
        list(APPEND found "${path}")
    endif()
endforeach()
list(SORT found)
# The install, and the note that only the archive holds.
list(TRANSFORM installed_programs APPEND "${exe}")
set(expected ${installed_programs} ${installed_documents} share/doc/countlist_sumthree/INSTALL ${installed_pages})
list(SORT expected)
if(NOT found STREQUAL expected)
    message(FATAL_ERROR "${archive} holds [${found}], not [${expected}]")
endif()

# Stripped: no symbol table left.
file(REMOVE_RECURSE "${WORK_DIR}/unpacked")
file(MAKE_DIRECTORY "${WORK_DIR}/unpacked")
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar xf "${build}/${archive}" WORKING_DIRECTORY "${WORK_DIR}/unpacked"
    COMMAND_ERROR_IS_FATAL ANY)
foreach(program countlist sumthree)
    set(file "${WORK_DIR}/unpacked/${name}/bin/${program}${exe}")
    if(KIND STREQUAL "Windows")
        execute_process(COMMAND "${BINARY_READER}" "${file}" OUTPUT_VARIABLE out ERROR_VARIABLE out)
        set(stripped FALSE)
        if(out MATCHES "no symbols")
            set(stripped TRUE)
        endif()
    else()
        execute_process(COMMAND "${BINARY_READER}" -S -W "${file}" OUTPUT_VARIABLE out COMMAND_ERROR_IS_FATAL ANY)
        set(stripped TRUE)
        if(out MATCHES "[.]symtab")
            set(stripped FALSE)
        endif()
        # Hardened as distributions harden theirs: PIE, and full RELRO with BIND_NOW.
        execute_process(COMMAND "${BINARY_READER}" -h -d -l -W "${file}" OUTPUT_VARIABLE out COMMAND_ERROR_IS_FATAL ANY)
        foreach(mark "Type: +DYN" "[(]FLAGS_1[)][^\n]* NOW PIE" "[(]FLAGS[)][^\n]* BIND_NOW" "GNU_RELRO") # GNU or LLVM readelf
            if(NOT out MATCHES "${mark}")
                message(FATAL_ERROR "${program} in ${archive} is not hardened: readelf shows no ${mark}")
            endif()
        endforeach()
    endif()
    if(NOT stripped)
        message(FATAL_ERROR "${program}${exe} in ${archive} is not stripped")
    endif()
endforeach()

# The install note says what the archive needs, and the README says the same.
file(READ "${WORK_DIR}/unpacked/${name}/share/doc/countlist_sumthree/INSTALL" note)
string(REGEX REPLACE "[ \n]+" " " note "${note}")
file(READ "${SOURCE_DIR}/README.md" readme)
string(REGEX REPLACE "[ \n]+" " " readme "${readme}")
if(NOT note MATCHES "needs (Linux on [^ ,]+( with the GNU C library [0-9.]+ or later)?|Windows on [^ ,]+)")
    message(FATAL_ERROR "the install note does not say what the archive needs: ${note}")
endif()
string(FIND "${readme}" "${CMAKE_MATCH_1}" said)
if(KIND STREQUAL "Linux" AND PROCESSOR STREQUAL "x86_64" OR KIND STREQUAL "Windows")
    if(said EQUAL -1)
        message(FATAL_ERROR "README.md does not say what the archive's note says it needs: ${CMAKE_MATCH_1}")
    endif()
endif()

# The source archive, from one folder: what a distribution builds from.
execute_process(COMMAND "${CMAKE_CPACK_COMMAND}" --config CPackSourceConfig.cmake WORKING_DIRECTORY "${build}"
    OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "package_source: ${out}")
endif()
set(source "countlist_sumthree-${VERSION}-Source")
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar tf "${build}/${source}.tar.gz" OUTPUT_VARIABLE listing
    COMMAND_ERROR_IS_FATAL ANY)
foreach(file CMakeLists.txt CMakePresets.json countlist/countlist.cpp sumthree/sumthree.cpp man/countlist.1.in
        packaging/archive.cmake tests/CMakeLists.txt README.md LICENSE)
    string(FIND "${listing}" "${source}/${file}\n" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${source}.tar.gz lacks ${file}")
    endif()
endforeach()
if(listing MATCHES "${source}/(build|[.]git)/")
    message(FATAL_ERROR "${source}.tar.gz holds a build folder or the history: ${CMAKE_MATCH_0}")
endif()
