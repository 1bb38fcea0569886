# A release archive as a packager gets it: made in two build folders, one of
# them under a path with a space and reached through a link, with a umask of
# 077 and the compiler flags FLAGS (-g, say, which names the build folder),
# they must be the same bytes, hold exactly the programs, stripped, their
# pages, the documents and the install note, with 0/0 owners, 755 folders and
# 644 or 755 files, and carry a right .sha256; the Linux programs hardened, the
# note true, the links of the documents whole. Then the source archive: the
# tree without its history or its build folders.
# Run with -DSOURCE_DIR=... -DWORK_DIR=... -DGENERATOR=... -DTOOLCHAIN=... (a
# cache file, as for distribution_check.cmake) -DKIND=Linux|Windows -DVERSION=...
# -DPROCESSOR=... -DBINARY_READER=... (readelf for Linux, MinGW's nm for Windows),
# -DFLAGS=... and -DSTACK_PROTECTOR=... (whether the toolchain offers it), -DRELEASE_DATE=...
cmake_minimum_required(VERSION 3.25) # IN_LIST, and the policies of the project
include(${CMAKE_CURRENT_LIST_DIR}/installed_files.cmake)
file(REMOVE_RECURSE "${WORK_DIR}")
include(${CMAKE_CURRENT_LIST_DIR}/nested_build.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/readme_glibc.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/hardening.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/links.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/literal.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/plain_temporary_folder.cmake)
if(KIND STREQUAL "Windows" AND NOT EXISTS "${BINARY_READER}")
    message(STATUS "SKIPPED: the Windows archive needs MinGW-w64 (Debian's g++-mingw-w64-x86-64)")
    return()
endif()
set(name "countlist_sumthree-${VERSION}-${KIND}-${PROCESSOR}")
# The same in a regular expression: a development version has a "+".
literal(REGEX "${VERSION}" version_pattern)
literal(REGEX "${name}" name_pattern)
if(KIND STREQUAL "Windows")
    set(archive "${name}.zip")
    set(exe ".exe")
    set(installed_pages share/doc/countlist_sumthree/countlist.txt share/doc/countlist_sumthree/sumthree.txt)
else()
    set(archive "${name}.tar.gz")
    set(exe "")
endif()
# Beside the cpacks, in the temporary folder: the links that a failed cpack
# left, to the test's own files, which the next cpack removes, and those of one
# that still runs, which it leaves.
plain_temporary_folder(temporary)
string(RANDOM LENGTH 12 key)
set(failed "${temporary}/countlist_sumthree-cpack-failed${key}")
set(running "${temporary}/countlist_sumthree-cpack-running${key}")
file(WRITE "${WORK_DIR}/linked/kept" "the test's\n")
file(WRITE "${WORK_DIR}/hold.cmake" [=[
file(LOCK "${LOCK}" GUARD PROCESS)
file(TOUCH "${LOCK}.up")
foreach(_ RANGE 1200) # until the test is done with it, 2 minutes at the most
    if(NOT EXISTS "${LOCK}.up")
        break()
    endif()
    execute_process(COMMAND sleep 0.1)
endforeach()
]=])
# The running one's lock is held before its folder is made, as a cpack's is,
# since the cpacks of the tests beside this one sweep the same folder.
execute_process(COMMAND sh -c "\"$0\" -DLOCK=\"$1\" -P \"$2\" >/dev/null 2>&1 &" "${CMAKE_COMMAND}"
    "${running}.lock" "${WORK_DIR}/hold.cmake")
foreach(_ RANGE 100)
    if(EXISTS "${running}.lock.up")
        break()
    endif()
    execute_process(COMMAND sleep 0.1)
endforeach()
foreach(folder IN ITEMS "${failed}" "${running}")
    file(MAKE_DIRECTORY "${folder}")
    file(CREATE_LINK "${WORK_DIR}/linked" "${folder}/source" SYMBOLIC)
endforeach()
file(TOUCH "${failed}.lock") # last, so that whichever cpack sweeps it finds it whole
# The second build folder is reached through a link, as a build on another disk is.
file(MAKE_DIRECTORY "${WORK_DIR}/elsewhere/second folder")
file(CREATE_LINK "elsewhere/second folder" "${WORK_DIR}/second folder" SYMBOLIC)
foreach(folder "first" "second folder")
    set(build "${WORK_DIR}/${folder}")
    execute_process(COMMAND ${nested_env} "CXXFLAGS=${FLAGS}" sh -c "umask 077 && exec \"$@\"" sh
            "${CMAKE_COMMAND}" -C "${TOOLCHAIN}" -S "${SOURCE_DIR}" -B "${build}" -G "${GENERATOR}"
            -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -Werror=dev --no-warn-unused-cli
        OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND "${CMAKE_COMMAND}" --build "${build}" --config Release
        OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${nested_env} sh -c "umask 077 && exec \"$@\"" sh "${CMAKE_CPACK_COMMAND}" -C Release
        WORKING_DIRECTORY "${build}" OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
    # CPack's RPM generator says which spec file it wrote, its Debian one that
    # dpkg-shlibdeps gives the dependencies, and nothing else is expected.
    string(REGEX REPLACE "CPackRPM: Will use GENERATED spec file: [^\n]*\n" "" err "${err}")
    string(REPLACE "CPackDeb: - Generating dependency list\n" "" err "${err}")
    if(NOT status EQUAL 0 OR NOT err STREQUAL "" OR out MATCHES "Error|Warning")
        message(FATAL_ERROR "cpack in ${build}: status ${status}\n${out}${err}")
    endif()
    if(EXISTS "${build}/packaging/install_record.txt")
        message(FATAL_ERROR "cpack in ${build} recorded its own staging installs for uninstall")
    endif()
    file(SHA256 "${build}/${archive}" sum)
    list(APPEND sums "${sum}")
endforeach()
file(REMOVE "${running}.lock.up")
if(EXISTS "${failed}" OR EXISTS "${failed}.lock" OR NOT IS_SYMLINK "${running}/source"
        OR NOT EXISTS "${WORK_DIR}/linked/kept")
    message(FATAL_ERROR "cpack is to remove the links that a failed cpack left in ${temporary}, not what they lead "
        "to, and leave those of one that runs (packaging/cpack_config.cmake)")
endif()
file(REMOVE_RECURSE "${running}")
file(REMOVE "${running}.lock")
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
# And the README's check of it, in its folder.
find_program(SHA256SUM sha256sum)
if(SHA256SUM)
    execute_process(COMMAND "${SHA256SUM}" -c "${archive}.sha256" WORKING_DIRECTORY "${build}"
        OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR NOT out STREQUAL "${archive}: OK\n")
        message(FATAL_ERROR "sha256sum -c ${archive}.sha256, as the README gives it, says: ${out}")
    endif()
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" -E env TZ=UTC0 "${CMAKE_COMMAND}" -E tar tvf "${build}/${archive}"
    OUTPUT_VARIABLE listing
    COMMAND_ERROR_IS_FATAL ANY)
string(REGEX REPLACE "\n$" "" listing "${listing}")
string(REPLACE "\n" ";" entries "${listing}")
set(found "")
foreach(entry IN LISTS entries)
    if(NOT entry MATCHES "^([-d]rw[-x]r[-x][-x]r[-x][-x]) +[0-9]+ 0 +0 .* ${name_pattern}(/.*)?$")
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
# The install, and the note that only the archive holds: at the top on Windows.
list(TRANSFORM installed_programs APPEND "${exe}")
set(note share/doc/countlist_sumthree/INSTALL)
if(KIND STREQUAL "Windows")
    set(note INSTALL.txt)
endif()
set(expected ${installed_programs} ${installed_documents} ${note} ${installed_pages})
list(SORT expected)
if(NOT found STREQUAL expected)
    message(FATAL_ERROR "${archive} holds [${found}], not [${expected}]: what an install writes is "
        "tests/installed_files.cmake's list")
endif()

# Stripped: no symbol table left.
file(REMOVE_RECURSE "${WORK_DIR}/unpacked")
file(MAKE_DIRECTORY "${WORK_DIR}/unpacked")
# In UTC, in which the zip's times are written.
execute_process(COMMAND "${CMAKE_COMMAND}" -E env TZ=UTC0 "${CMAKE_COMMAND}" -E tar xf "${build}/${archive}"
    WORKING_DIRECTORY "${WORK_DIR}/unpacked" COMMAND_ERROR_IS_FATAL ANY)
# Each file's time is the release date's midnight in UTC, or SOURCE_DATE_EPOCH
# where the builder sets it (which string(TIMESTAMP) then gives).
set(release_time "${RELEASE_DATE} 00:00:00")
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    string(TIMESTAMP release_time "%Y-%m-%d %H:%M:%S" UTC)
endif()
literal(GLOB "${WORK_DIR}/unpacked" literal)
file(GLOB_RECURSE unpacked_files "${literal}/*")
foreach(file IN LISTS unpacked_files)
    file(TIMESTAMP "${file}" time "%Y-%m-%d %H:%M:%S" UTC)
    if(NOT time STREQUAL release_time)
        message(FATAL_ERROR "${file} in ${archive} bears the time ${time}, not ${release_time}: the release date "
            "is CMakeLists.txt's PROJECT_RELEASE_DATE")
    endif()
endforeach()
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
        check_hardening("${file}" ${program} "${program} in ${archive}" "${BINARY_READER}" "${STACK_PROTECTOR}"
            "${FORTIFIED_STDIO}")
    endif()
    if(NOT stripped)
        message(FATAL_ERROR "${program}${exe} in ${archive} is not stripped")
    endif()
endforeach()

check_links("${WORK_DIR}/unpacked/${name}/share/doc/countlist_sumthree" "${archive}")

# The README's command for the Linux archive, as pasted in the folder of a
# clone whose build/package holds it, in a fresh home, where ~/.local is not
# there yet; the processor's name for x86_64's where this build's is another.
# No folder that it writes in is dated back to the archive's time, as the
# user's own ~/.local/bin would be, which backups go by.
if(KIND STREQUAL "Linux")
    file(STRINGS "${SOURCE_DIR}/README.md" pasted REGEX "^mkdir -p ~/[.]local && tar ")
    if(NOT pasted)
        message(FATAL_ERROR "README.md shows no command that unpacks the Linux archive into ~/.local")
    endif()
    string(REPLACE "-Linux-x86_64.tar.gz" "-Linux-${PROCESSOR}.tar.gz" pasted "${pasted}")
    set(clone "${WORK_DIR}/pasted-clone")
    set(home "${WORK_DIR}/pasted-home")
    file(MAKE_DIRECTORY "${home}" "${clone}/build")
    file(CREATE_LINK "${build}" "${clone}/build/package" SYMBOLIC)
    string(TIMESTAMP before "%s")
    execute_process(COMMAND ${CMAKE_COMMAND} -E env "HOME=${home}" sh -c "${pasted}" WORKING_DIRECTORY "${clone}"
        RESULT_VARIABLE status ERROR_VARIABLE err)
    file(TIMESTAMP "${home}/.local/bin" changed "%s")
    if(changed LESS before)
        document_line("${SOURCE_DIR}" README.md "\nmkdir -p ~/.local && tar " at)
        message(FATAL_ERROR "${at}: README.md's command dated ~/.local/bin back to the archive's time: ${pasted}")
    endif()
    literal(GLOB "${home}/.local" literal)
    file(GLOB_RECURSE unpacked_files RELATIVE "${home}/.local" "${literal}/*")
    list(SORT unpacked_files)
    if(NOT status EQUAL 0 OR NOT unpacked_files STREQUAL expected)
        document_line("${SOURCE_DIR}" README.md "\nmkdir -p ~/.local && tar " at)
        message(FATAL_ERROR "${at}: README.md's command, as pasted in a clone with ${archive} in build/package and a "
            "fresh home, gave status ${status} and put [${unpacked_files}] in ~/.local, not [${expected}]: "
            "${pasted}\n${err}")
    endif()
endif()

# The Windows pages: as man shows them, in plain text with Windows' line ends.
if(KIND STREQUAL "Windows")
    foreach(page countlist sumthree INSTALL)
        # file(READ) drops each CR: the file's size tells how many there were.
        set(file "${WORK_DIR}/unpacked/${name}/share/doc/countlist_sumthree/${page}.txt")
        if(page STREQUAL "INSTALL")
            set(file "${WORK_DIR}/unpacked/${name}/INSTALL.txt")
        endif()
        file(READ "${file}" text)
        file(SIZE "${file}" size)
        string(LENGTH "${text}" length)
        string(REGEX REPLACE "[^\n]" "" line_ends "${text}")
        string(LENGTH "${line_ends}" lines)
        math(EXPR crs "${size} - ${length}")
        string(TOUPPER "${page}" upper)
        if(NOT crs EQUAL lines)
            message(FATAL_ERROR "${page}.txt in ${archive} has ${lines} lines, ${crs} of them ended with CR LF")
        elseif(NOT page STREQUAL "INSTALL" AND (NOT text MATCHES "^${upper}[(]1[)] +User Commands +${upper}[(]1[)]\n"
                OR NOT text MATCHES "\nEXAMPLES\n"))
            message(FATAL_ERROR "${page}.txt in ${archive} is not the page in plain text")
        endif()
    endforeach()
endif()

# The install note, whole. It names this version; its commands, run as given,
# put exactly the files where it says, and deleting what it says to delete
# takes them all again; it names the Windows programs and pages that there are;
# and it says what the archive needs, as the README does.
file(READ "${WORK_DIR}/unpacked/${name}/${note}" text)
if(NOT text MATCHES "^countlist and sumthree ${version_pattern}\n\n")
    message(FATAL_ERROR "the install note does not begin with its version, ${VERSION}: ${text}")
endif()
string(REGEX REPLACE "[ \n]+" " " note "${text}")
if(KIND STREQUAL "Linux")
    # Its commands: the unpack's, one for /usr/local and one for ~/.local, then the removal's.
    string(REGEX MATCHALL "\n    [^\n]+" commands "${text}")
    set(unpacks "${commands}")
    list(FILTER unpacks INCLUDE REGEX "^\n    (mkdir -p ~/.local && )?tar ")
    list(FILTER commands EXCLUDE REGEX "^\n    (mkdir -p ~/.local && )?tar ")
    list(LENGTH unpacks count)
    if(NOT count EQUAL 2 OR NOT commands)
        message(FATAL_ERROR "the install note shows ${count} unpacks, not one for /usr/local and one for ~/.local, "
            "and removal commands [${commands}]: ${text}")
    endif()
    list(TRANSFORM commands STRIP)
    list(JOIN commands " && " removal)
    set(said "remove with rmdir, in this order, those of ([^ ]+(, [^ ]+)*) and ([^ ]+) that were not there before, ")
    string(APPEND said "and the prefix, if you made it for these alone")
    if(NOT note MATCHES "${said}")
        message(FATAL_ERROR "the install note does not say which folders to remove after the files: ${note}")
    endif()
    string(REPLACE ", " ";" folders "${CMAKE_MATCH_1}")
    list(APPEND folders "${CMAKE_MATCH_3}")
    # Each unpack, as pasted in the folder that holds the archive, with
    # /usr/local and a fresh HOME in the test's own folders, the one for
    # ~/.local also where the user has files in its bin and share/doc already,
    # and where its bin is a link to a folder of the user's and its
    # share/doc/countlist_sumthree holds the user's notes; then the removal, as
    # the note says: the folders, links and files are as they were before.
    set(commands "${unpacks}")
    list(GET commands 1 local_command)
    list(APPEND commands "${local_command}" "${local_command}")
    set(run 0)
    foreach(command IN LISTS commands)
        set(root "${WORK_DIR}/note")
        set(home "${root}/home")
        file(REMOVE_RECURSE "${root}")
        file(MAKE_DIRECTORY "${home}" "${root}/usr/local")
        string(STRIP "${command}" command)
        set(mine "")
        math(EXPR run "${run} + 1")
        set(modes "")
        if(run EQUAL 3)
            set(mine bin/mine.txt share/doc/other/README)
            foreach(file IN LISTS mine)
                file(WRITE "${home}/.local/${file}" "the user's\n")
            endforeach()
            # The user's own folders' modes, which the unpack is to leave as they are.
            file(CHMOD "${home}/.local/share" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
            file(CHMOD "${home}/.local/bin" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
                GROUP_READ GROUP_WRITE GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
            set(modes stat -c "%a %n" "${home}/.local/share" "${home}/.local/bin")
            execute_process(COMMAND ${modes} OUTPUT_VARIABLE modes_before COMMAND_ERROR_IS_FATAL ANY)
        elseif(run EQUAL 4)
            set(mine share/doc/countlist_sumthree/my-notes.txt)
            file(WRITE "${home}/.local/${mine}" "the user's\n")
            file(MAKE_DIRECTORY "${home}/mybin")
            file(CREATE_LINK ../mybin "${home}/.local/bin" SYMBOLIC)
        endif()
        literal(GLOB "${root}" root_literal)
        file(GLOB_RECURSE before LIST_DIRECTORIES true RELATIVE "${root}" "${root_literal}/*")
        # The folder by a variable, never pasted into the shell's text, which would read its quotes or spaces.
        string(REPLACE "/usr/local" "\"$usr_local\"" pasted "${command}")
        execute_process(COMMAND ${CMAKE_COMMAND} -E env "HOME=${home}" "usr_local=${root}/usr/local"
                sh -c "${pasted}" WORKING_DIRECTORY "${build}"
            RESULT_VARIABLE status ERROR_VARIABLE err)
        if(NOT status EQUAL 0)
            message(FATAL_ERROR "the install note's command failed, status ${status}: ${command}\n${err}")
        endif()
        set(prefix "${root}/usr/local")
        if(command MATCHES "~/.local")
            set(prefix "${home}/.local")
        endif()
        literal(GLOB "${prefix}" literal)
        file(GLOB_RECURSE unpacked_files FOLLOW_SYMLINKS RELATIVE "${prefix}" "${literal}/*")
        list(SORT unpacked_files)
        set(wanted ${expected} ${mine})
        list(SORT wanted)
        if(NOT unpacked_files STREQUAL wanted)
            message(FATAL_ERROR "the install note's command put [${unpacked_files}] in ${prefix}, not [${wanted}]")
        endif()
        if(run EQUAL 4 AND NOT IS_SYMLINK "${home}/.local/bin")
            message(FATAL_ERROR "${command} replaced the user's link ~/.local/bin with a folder")
        endif()
        if(modes)
            execute_process(COMMAND ${modes} OUTPUT_VARIABLE modes_after COMMAND_ERROR_IS_FATAL ANY)
            if(NOT modes_after STREQUAL modes_before)
                message(FATAL_ERROR "${command} changed the modes of the folders that were there, from\n"
                    "${modes_before}to\n${modes_after}")
            endif()
        endif()
        execute_process(COMMAND sh -c "${removal}" WORKING_DIRECTORY "${prefix}" RESULT_VARIABLE status ERROR_VARIABLE err)
        if(NOT status EQUAL 0)
            message(FATAL_ERROR "the install note's removal failed in ${prefix}, status ${status}: ${removal}\n${err}")
        endif()
        foreach(folder IN LISTS folders ITEMS .)
            cmake_path(ABSOLUTE_PATH folder BASE_DIRECTORY "${prefix}" NORMALIZE OUTPUT_VARIABLE folder)
            string(REGEX REPLACE "/$" "" folder "${folder}")
            file(RELATIVE_PATH relative "${root}" "${folder}")
            if(NOT relative IN_LIST before)
                execute_process(COMMAND rmdir "${folder}" ERROR_QUIET)
            endif()
        endforeach()
        file(GLOB_RECURSE after LIST_DIRECTORIES true RELATIVE "${root}" "${root_literal}/*")
        if(NOT after STREQUAL before OR (run EQUAL 4 AND NOT IS_SYMLINK "${home}/.local/bin"))
            message(FATAL_ERROR "after ${command}, removing what the install note says, and the folders that the "
                "unpack made, leaves [${after}], where there was [${before}] (packaging/archive.cmake)")
        endif()
    endforeach()
else()
    # The libraries that the note says the programs take from Windows, and no other.
    string(REGEX MATCHALL "[A-Za-z0-9_]+[.]dll" said "${note}")
    string(REPLACE "-nm" "-objdump" objdump "${BINARY_READER}")
    foreach(program countlist sumthree)
        execute_process(COMMAND "${objdump}" -p "${WORK_DIR}/unpacked/${name}/bin/${program}.exe"
            OUTPUT_VARIABLE headers COMMAND_ERROR_IS_FATAL ANY)
        string(REGEX MATCHALL "DLL Name: [^\n]+" imported "${headers}")
        list(TRANSFORM imported REPLACE "DLL Name: " "")
        foreach(list imported said)
            list(TRANSFORM ${list} TOLOWER OUTPUT_VARIABLE ${list}_lower)
            list(SORT ${list}_lower)
            list(REMOVE_DUPLICATES ${list}_lower)
        endforeach()
        if(NOT imported_lower STREQUAL said_lower)
            message(FATAL_ERROR "${program}.exe takes [${imported}] from Windows, where the install note says "
                "[${said}] (packaging/archive.cmake)")
        endif()
    endforeach()
    string(REGEX MATCHALL "bin\\\\[a-z]+[.]exe|share\\\\doc\\\\countlist_sumthree\\\\[a-z]+[.]txt|[a-z]+[.]txt"
        named "${note}")
    list(TRANSFORM named REPLACE "\\\\" "/")
    list(TRANSFORM named REPLACE "^([a-z]+[.]txt)$" "share/doc/countlist_sumthree/\\1")
    list(SORT named)
    set(shown ${installed_programs} ${installed_pages})
    list(SORT shown)
    if(NOT named STREQUAL shown)
        message(FATAL_ERROR "the install note names [${named}], where the archive holds [${shown}]")
    endif()
endif()
file(READ "${SOURCE_DIR}/README.md" readme)
string(REGEX REPLACE "[ \n]+" " " readme "${readme}")
if(NOT note MATCHES "needs (Linux on [^ ,]+( with the GNU C library [0-9.]+ or later)?|Windows on [^ ,]+)")
    message(FATAL_ERROR "the install note does not say what the archive needs: ${note}")
endif()
set(needs "${CMAKE_MATCH_1}")
string(REGEX REPLACE " with the GNU C library [0-9.]+ or later" "" platform "${needs}")
string(REGEX MATCH "[0-9.]+ or later" glibc "${needs}")
string(REPLACE " or later" "" glibc "${glibc}")
if(KIND STREQUAL "Linux" AND PROCESSOR STREQUAL "x86_64" OR KIND STREQUAL "Windows")
    string(FIND "${readme}" "${platform}" said)
    if(said EQUAL -1)
        message(FATAL_ERROR "README.md does not say what the archive's note says it needs: ${platform}")
    endif()
    if(glibc)
        readme_glibc(said)
        if(NOT said STREQUAL glibc)
            message(FATAL_ERROR "${said_at}: README.md says that a build here needs the GNU C library ${said} or later, where "
                "the archive's note says: ${needs}")
        endif()
    endif()
endif()

# The source archive, what a distribution builds from: the same bytes from
# both folders, made at two times.
set(source "countlist_sumthree-${VERSION}-Source")
set(sums "")
foreach(folder "first" "second folder")
    execute_process(COMMAND ${nested_env} "${CMAKE_CPACK_COMMAND}" --config CPackSourceConfig.cmake
        WORKING_DIRECTORY "${WORK_DIR}/${folder}" OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "package_source in ${folder}: ${out}")
    endif()
    file(SHA256 "${WORK_DIR}/${folder}/${source}.tar.gz" sum)
    list(APPEND sums ${sum})
endforeach()
list(REMOVE_DUPLICATES sums)
list(LENGTH sums count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "${source}.tar.gz differs between the two build folders")
endif()
literal(REGEX "${source}" source_pattern)
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar tf "${build}/${source}.tar.gz" OUTPUT_VARIABLE listing
    COMMAND_ERROR_IS_FATAL ANY)
foreach(file CMakeLists.txt CMakePresets.json countlist/countlist.cpp sumthree/sumthree.cpp man/countlist.1.in
        packaging/archive.cmake tests/CMakeLists.txt README.md LICENSE)
    string(FIND "${listing}" "${source}/${file}\n" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${source}.tar.gz lacks ${file}")
    endif()
endforeach()
if(listing MATCHES "${source_pattern}/(build|[.]git)/")
    message(FATAL_ERROR "${source}.tar.gz holds a build folder or the history: ${CMAKE_MATCH_0}")
endif()
# From a checkout, the files that git tracks and no other: an untracked file
# in the tree, a log or a key, is no part of it.
find_program(GIT git)
if(GIT)
    execute_process(COMMAND "${GIT}" rev-parse --show-toplevel WORKING_DIRECTORY "${SOURCE_DIR}"
        OUTPUT_VARIABLE checkout OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    file(REAL_PATH "${SOURCE_DIR}" physical)
    if(checkout STREQUAL physical)
        execute_process(COMMAND "${GIT}" -c core.quotePath=false ls-files WORKING_DIRECTORY "${SOURCE_DIR}"
            OUTPUT_VARIABLE tracked COMMAND_ERROR_IS_FATAL ANY)
        string(STRIP "${tracked}" tracked)
        string(REPLACE "\n" ";${source}/" tracked "${source}/${tracked}")
        # The archive's entries but its folders', which end with "/".
        string(REPLACE "\n" ";" files "${listing}")
        list(FILTER files EXCLUDE REGEX "/$|^$")
        list(SORT tracked)
        list(SORT files)
        if(NOT files STREQUAL tracked)
            set(extra "${files}")
            list(REMOVE_ITEM extra ${tracked})
            message(FATAL_ERROR "${source}.tar.gz holds files that git does not track, or lacks some that it does: "
                "[${extra}] (packaging/cpack_config.cmake)")
        endif()
    endif()
endif()
