# Installs and uninstalls of one build, each scenario with a record of its own
# and sentinel files around it, another program's, where a careless uninstall
# would take them: every uninstall must remove exactly what its install wrote
# under its DESTDIR, the project's own documents folder with it, and nothing else.
# Run with -DSOURCE_DIR=... -DWORK_DIR=... -DGENERATOR=... -DTOOLCHAIN=... (a cache
# file, as for distribution_check.cmake).
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK_DIR}")
# By its physical path, as the uninstall names what it removes, where the build is reached through a link.
file(MAKE_DIRECTORY "${WORK_DIR}")
file(REAL_PATH "${WORK_DIR}" WORK_DIR)
set(build "${WORK_DIR}/build")
include(${CMAKE_CURRENT_LIST_DIR}/nested_build.cmake)
execute_process(COMMAND ${nested_env} "${CMAKE_COMMAND}" -C "${TOOLCHAIN}" -S "${SOURCE_DIR}" -B "${build}" -G "${GENERATOR}"
        -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF "-DCMAKE_INSTALL_PREFIX=${WORK_DIR}/default" --no-warn-unused-cli
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${build}" --config Release OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
include(${CMAKE_CURRENT_LIST_DIR}/installed_files.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../packaging/record.cmake) # is_empty, and literal() for paths with "[" or "*"
set(sentinels bin/other share/doc/other/README share/man/man1/other.1)

# Installs to prefix, or uninstalls from it with --component uninstall, with
# DESTDIR set as given (unset when "-"), from the scenario's folder as a shell
# there would.
function(run destdir prefix)
    set(env --unset=DESTDIR)
    if(NOT destdir STREQUAL "-")
        set(env "DESTDIR=${destdir}")
    endif()
    string(REPLACE ";" "\\;" prefix "${prefix}") # one argument, ";" and all
    set(action --install "${build}" --config Release --prefix "${prefix}" ${ARGN})
    # Under a builder's umask that lets the group write, which the folders that
    # the install makes do not take.
    execute_process(COMMAND sh -c "umask 002 && exec \"$@\"" sh "${CMAKE_COMMAND}" -E env ${env} "PWD=${here}"
        "${CMAKE_COMMAND}" ${action} WORKING_DIRECTORY "${here}" OUTPUT_VARIABLE out ERROR_VARIABLE err
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR "${out}${err}" MATCHES "CMake Warning")
        message(FATAL_ERROR "${scenario}: cmake ${action} with DESTDIR ${destdir}, status ${status}: ${out}${err}")
    endif()
    set(out "${out}" PARENT_SCOPE)
endfunction()
macro(install_to destdir prefix)
    run("${destdir}" "${prefix}")
endmacro()
macro(uninstall destdir prefix)
    run("${destdir}" "${prefix}" --component uninstall)
endmacro()
# The sentinels in a prefix's folders, where the installed files go too.
function(plant prefix)
    foreach(file IN LISTS sentinels)
        file(WRITE "${prefix}/${file}" "another program's\n")
    endforeach()
endfunction()
# The files under prefix: the sentinels, the installed files when holding is
# TRUE, and any more that are named.
function(expect prefix holding)
    literal(GLOB "${prefix}" literal)
    file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE "${prefix}" "${literal}/*")
    set(expected ${sentinels} ${ARGN})
    if(holding)
        list(APPEND expected ${installed})
    endif()
    list(SORT found)
    list(SORT expected)
    if(NOT found STREQUAL expected)
        message(FATAL_ERROR "${scenario}: under ${prefix}, expected [${expected}], found [${found}] "
            "(tests/installed_files.cmake lists what an install writes)")
    endif()
    if(holding)
        execute_process(COMMAND ls -ld "${prefix}/share/doc/countlist_sumthree" OUTPUT_VARIABLE mode)
        if(NOT mode MATCHES "^drwxr-xr-x")
            message(FATAL_ERROR "${scenario}: the install made its documents' folder, under umask 002, as: ${mode}")
        endif()
    endif()
    if(NOT holding AND NOT ARGN AND EXISTS "${prefix}/share/doc/countlist_sumthree")
        message(FATAL_ERROR "${scenario}: the empty documents folder is left in ${prefix}")
    endif()
endfunction()
function(begin name)
    set(scenario "${name}" PARENT_SCOPE)
    set(here "${WORK_DIR}/${name}")
    set(here "${here}" PARENT_SCOPE)
    file(MAKE_DIRECTORY "${here}")
    file(REMOVE "${build}/packaging/install_record.txt")
endfunction()

begin(unset)
plant("${here}/prefix")
install_to(- "${here}/prefix")
expect("${here}/prefix" TRUE)
uninstall(- "${here}/prefix")
expect("${here}/prefix" FALSE)

begin(the-target) # the build's own prefix, and no other
plant("${here}/prefix")
install_to(- "${WORK_DIR}/default")
install_to(- "${here}/prefix")
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${build}" --config Release --target uninstall
    OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE status)
expect("${here}/prefix" TRUE)
string(FIND "${out}" "Still recorded: files installed under the prefix ${here}/prefix;" said)
if(NOT status EQUAL 0 OR EXISTS "${WORK_DIR}/default" OR said EQUAL -1)
    message(FATAL_ERROR "${scenario}: the uninstall target is to remove what is under the build's prefix, "
        "${WORK_DIR}/default, and name the other, status ${status}:\n${out}")
endif()

begin(slash) # "/" installs where no DESTDIR does, and "//" means the same
plant("${here}/prefix")
install_to(/ "${here}/prefix")
uninstall(// "${here}/prefix")
expect("${here}/prefix" FALSE)

begin(relative) # from the same working folder as the install
plant("${here}/stage/usr")
install_to(stage /usr)
expect("${here}/stage/usr" TRUE)
uninstall(stage/ /usr)
expect("${here}/stage/usr" FALSE)

begin(relative-prefix) # from the working folder too, spelt two ways
plant("${here}/prefix")
install_to(- prefix)
expect("${here}/prefix" TRUE)
uninstall(- ./prefix/)
expect("${here}/prefix" FALSE)

begin(trailing-slash)
plant("${here}/stage/usr")
install_to("${here}/stage/" /usr)
uninstall("${here}//stage" /usr)
expect("${here}/stage/usr" FALSE)

begin(odd-prefix)
set(odd "${here}/it's a \"pre fix\" with $HOME")
plant("${odd}")
install_to(- "${odd}")
expect("${odd}" TRUE)
uninstall(- "${odd}")
expect("${odd}" FALSE)

# Glob's and the shell's special characters and a space: an uninstall that
# read a path as a pattern would find the folders empty. (No backslash: CMake's
# install takes it for a folder separator.)
begin(pattern-characters) # a user's file in every folder that the install made stays, and so does its folder
set(odd "g[x]*?{y} z")
set(mine "")
foreach(folder "" bin share share/doc share/doc/countlist_sumthree share/man share/man/man1)
    list(APPEND mine "${folder}/mine.txt")
endforeach()
list(TRANSFORM mine REPLACE "^/" "")
file(MAKE_DIRECTORY "${here}/st[1]*?{ }")
foreach(case "-|${here}/${odd}/prefix" "${here}/st[1]*?{ }|/usr")
    string(REPLACE "|" ";" case "${case}")
    list(GET case 0 destdir)
    list(GET case 1 prefix)
    set(root "${prefix}")
    if(NOT destdir STREQUAL "-")
        set(root "${destdir}${prefix}")
    endif()
    plant("${root}")
    install_to("${destdir}" "${prefix}")
    foreach(file IN LISTS mine)
        file(WRITE "${root}/${file}" "the user's\n")
    endforeach()
    uninstall("${destdir}" "${prefix}")
    expect("${root}" FALSE ${mine})
endforeach()

begin(linked-folders) # a link in place of a folder that the install made: what it leads to stays
install_to(- "${here}/prefix")
foreach(file docs/LICENSE docs/notes.txt man/man1/countlist.1)
    file(WRITE "${here}/mine/${file}" "the user's\n")
endforeach()
file(MAKE_DIRECTORY "${here}/replaced/share/doc")
foreach(link share/doc/countlist_sumthree share/man)
    file(RENAME "${here}/prefix/${link}" "${here}/replaced/${link}")
endforeach()
file(CREATE_LINK "${here}/mine/docs" "${here}/prefix/share/doc/countlist_sumthree" SYMBOLIC)
file(CREATE_LINK "${here}/mine/man" "${here}/prefix/share/man" SYMBOLIC)
uninstall(- "${here}/prefix")
foreach(file docs/LICENSE docs/notes.txt man/man1/countlist.1)
    if(NOT EXISTS "${here}/mine/${file}")
        message(FATAL_ERROR "${scenario}: the uninstall removed ${here}/mine/${file} through a link:\n${out}")
    endif()
endforeach()
foreach(link share/doc/countlist_sumthree share/man)
    if(NOT IS_SYMLINK "${here}/prefix/${link}" OR NOT out MATCHES "A link stands in its path at [^\n]*/prefix/${link},")
        message(FATAL_ERROR "${scenario}: the link ${link} is gone, or the uninstall does not say it left it:\n${out}")
    endif()
endforeach()
file(READ "${build}/packaging/install_record.txt" record)
string(FIND "${record}" "/prefix;share/doc/countlist_sumthree/LICENSE" at)
if(at EQUAL -1 OR EXISTS "${here}/prefix/bin/countlist")
    message(FATAL_ERROR "${scenario}: the record does not keep what the uninstall left, or the programs stay: "
        "[${record}]")
endif()

begin(a-link-for-the-documents-folder) # to an empty folder of the user's: the link stays, and so does its folder
install_to(- "${here}/prefix")
file(REMOVE_RECURSE "${here}/prefix/share/doc/countlist_sumthree")
file(MAKE_DIRECTORY "${here}/mine")
file(CREATE_LINK "${here}/mine" "${here}/prefix/share/doc/countlist_sumthree" SYMBOLIC)
uninstall(- "${here}/prefix")
if(NOT IS_SYMLINK "${here}/prefix/share/doc/countlist_sumthree" OR NOT IS_DIRECTORY "${here}/mine")
    message(FATAL_ERROR "${scenario}: the user's link and its folder are to stay:\n${out}")
endif()

begin(bin-a-link) # programs installed through a bin that links to a folder of the user's go; the link stays
file(MAKE_DIRECTORY "${here}/realbin" "${here}/prefix")
file(CREATE_LINK ../realbin "${here}/prefix/bin" SYMBOLIC)
install_to(- "${here}/prefix")
uninstall(- "${here}/prefix")
if(NOT IS_SYMLINK "${here}/prefix/bin" OR NOT IS_DIRECTORY "${here}/realbin" OR EXISTS "${here}/realbin/countlist"
        OR EXISTS "${here}/realbin/sumthree")
    message(FATAL_ERROR "${scenario}: the programs are to go, and the link and its folder to stay:\n${out}")
endif()

begin(a-folder-it-may-not-read) # the documents' folder, closed to reading, with the user's notes: both stay, and it says so
install_to(- "${here}/prefix")
set(docs "${here}/prefix/share/doc/countlist_sumthree")
file(WRITE "${docs}/my-notes.txt" "the user's\n")
file(CHMOD "${docs}" PERMISSIONS OWNER_WRITE OWNER_EXECUTE)
uninstall(- "${here}/prefix")
file(CHMOD "${docs}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
string(FIND "${out}" "Removed the empty folder: ${docs}\n" said)
if(NOT EXISTS "${docs}/my-notes.txt" OR NOT said EQUAL -1)
    message(FATAL_ERROR "${scenario}: the user's notes and their folder are to stay, and not be said removed:\n${out}")
endif()

begin(two-prefixes-and-a-stage)
foreach(prefix "${here}/a" "${here}/b" "${here}/stage${here}/a")
    plant("${prefix}")
endforeach()
install_to(- "${here}/a")
install_to("${here}/stage" "${here}/a")
install_to(- "${here}/b")
uninstall(- "${here}/a") # the one prefix that it is given
expect("${here}/a" FALSE)
expect("${here}/b" TRUE)
expect("${here}/stage${here}/a" TRUE)
foreach(still "the prefix ${here}/b;" "DESTDIR ${here}/stage;")
    string(FIND "${out}" "Still recorded: files installed under ${still}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${scenario}: the uninstall does not say what is still recorded under ${still} ${out}")
    endif()
endforeach()
uninstall(- "${here}/b")
expect("${here}/b" FALSE)
uninstall("${here}/stage" "${here}/a")
expect("${here}/stage${here}/a" FALSE)

begin(climbing-out) # the prefix leaves DESTDIR: what lands outside it stays, and stays recorded
plant("${here}/escape")
plant("${here}/stage/usr")
install_to("${here}/stage" /../escape)
expect("${here}/escape" TRUE)
foreach(attempt 1 2)
    uninstall("${here}/stage" /../escape)
    expect("${here}/escape" TRUE)
    expect("${here}/stage/usr" FALSE)
    if(NOT out MATCHES "Written outside DESTDIR")
        message(FATAL_ERROR "${scenario}: the uninstall does not say what it left: ${out}")
    endif()
endforeach()

begin(new-prefix) # the folders that the install made go with it, and one that was there stays
file(MAKE_DIRECTORY "${here}/made/by/hand/bin")
install_to(- "${here}/made/by/hand")
install_to(- "${here}/made/by/hand") # a second install makes no folder
install_to(- "${here}/new/prefix")
uninstall(- "${here}/made/by/hand")
uninstall(- "${here}/new/prefix")
literal(GLOB "${here}" literal)
file(GLOB_RECURSE left LIST_DIRECTORIES true RELATIVE "${here}" "${literal}/*")
if(NOT left STREQUAL "made;made/by;made/by/hand;made/by/hand/bin")
    message(FATAL_ERROR "${scenario}: after uninstalling, ${here} holds [${left}], not the folders made by hand")
endif()

begin(pasted) # the README's install and uninstall, as pasted in a fresh home, with the build in build/release
file(MAKE_DIRECTORY "${here}/home" "${here}/build")
file(CREATE_LINK "${build}" "${here}/build/release" SYMBOLIC)
literal(GLOB "${here}" literal)
file(STRINGS "${SOURCE_DIR}/README.md" commands REGEX "^cmake --install build/release --prefix")
list(LENGTH commands count)
if(NOT count EQUAL 2)
    message(FATAL_ERROR "${scenario}: README.md shows [${commands}], not one install and one uninstall command")
endif()
foreach(command IN LISTS commands)
    execute_process(COMMAND ${nested_env} "HOME=${here}/home" sh -c "${command}" WORKING_DIRECTORY "${here}"
        OUTPUT_QUIET ERROR_VARIABLE err RESULT_VARIABLE status)
    file(GLOB_RECURSE found RELATIVE "${here}/home" "${literal}/home/*")
    list(SORT found)
    set(expected "")
    if(NOT command MATCHES "--component uninstall")
        list(TRANSFORM installed PREPEND ".local/" OUTPUT_VARIABLE expected)
    endif()
    if(NOT status EQUAL 0 OR NOT found STREQUAL expected)
        message(FATAL_ERROR "${scenario}: ${command}, status ${status}, left [${found}] in a fresh home, "
            "not [${expected}]\n${err}")
    endif()
endforeach()
is_empty("${here}/home" empty)
if(NOT empty)
    file(GLOB left LIST_DIRECTORIES true "${literal}/home/*" "${literal}/home/.*")
    message(FATAL_ERROR "${scenario}: the uninstall left [${left}] in the fresh home")
endif()

begin(a-sibling) # climbing out to a folder whose name begins with DESTDIR's is still out
plant("${here}/stage-old/usr")
install_to("${here}/stage" /../stage-old/usr)
expect("${here}/stage-old/usr" TRUE)
uninstall("${here}/stage" /../stage-old/usr)
expect("${here}/stage-old/usr" TRUE)
if(NOT out MATCHES "Written outside DESTDIR")
    message(FATAL_ERROR "${scenario}: the uninstall does not say what it left: ${out}")
endif()

begin(older-record) # 1.0.0's lines, "N:PATH", are kept and left alone, whatever they seem to name
plant("${here}/stage/usr")
string(LENGTH "${here}/stage" n)
file(WRITE "${build}/packaging/install_record.txt" "\n${n}:${here}/stage/usr/bin/other")
uninstall("${here}/stage" /usr)
expect("${here}/stage/usr" FALSE)
file(READ "${build}/packaging/install_record.txt" record)
if(NOT record STREQUAL "\n${n}:${here}/stage/usr/bin/other")
    message(FATAL_ERROR "${scenario}: the older entry is not kept as it was: [${record}]")
endif()

# What only a guard keeps: each scenario plants what its guard alone stands
# between the uninstall and a user's file.
# file is still there, and the uninstall said why it left the record's path named (file, unless given).
function(expect_kept file why)
    set(named "${file}")
    if(ARGN)
        set(named "${ARGN}")
    endif()
    string(FIND "${out}" "${why}, left alone and kept in the record: ${named}\n" said)
    if(NOT EXISTS "${file}" OR said EQUAL -1)
        message(FATAL_ERROR "${scenario}: ${file} is to stay, and the uninstall is to say \"${why}\" of it:\n${out}")
    endif()
endfunction()

begin(link-above-a-folder-that-was-there) # the user's copy, byte for byte the installed page, through a link
file(MAKE_DIRECTORY "${here}/prefix/share")
install_to(- "${here}/prefix")
file(RENAME "${here}/prefix/share" "${here}/mine")
file(CREATE_LINK "${here}/mine" "${here}/prefix/share" SYMBOLIC)
uninstall(- "${here}/prefix")
foreach(file man/man1/countlist.1 doc/countlist_sumthree/LICENSE)
    expect_kept("${here}/mine/${file}" "A link stands in its path at ${here}/prefix/share" "${here}/prefix/share/${file}")
endforeach()
if(EXISTS "${here}/prefix/bin/countlist")
    message(FATAL_ERROR "${scenario}: the programs, with no link in their path, stay:\n${out}")
endif()

begin(a-changed-file) # a file the user changed stays, as changed, and all else goes
plant("${here}/prefix")
install_to(- "${here}/prefix")
file(WRITE "${here}/prefix/share/doc/countlist_sumthree/README.md" "the user's own notes\n")
uninstall(- "${here}/prefix")
expect("${here}/prefix" FALSE share/doc/countlist_sumthree/README.md)
file(READ "${here}/prefix/share/doc/countlist_sumthree/README.md" kept)
if(NOT kept STREQUAL "the user's own notes\n")
    message(FATAL_ERROR "${scenario}: the user's README.md was written over: ${kept}")
endif()
expect_kept("${here}/prefix/share/doc/countlist_sumthree/README.md" "Changed since the install")
uninstall(- "${here}/prefix") # and again: what stayed is judged again, and stays
expect_kept("${here}/prefix/share/doc/countlist_sumthree/README.md" "Changed since the install")

begin(replaced-files) # a folder and a link where files were stay
install_to(- "${here}/prefix")
file(REMOVE "${here}/prefix/share/man/man1/sumthree.1" "${here}/prefix/bin/sumthree")
file(MAKE_DIRECTORY "${here}/prefix/share/man/man1/sumthree.1")
file(WRITE "${here}/mine" "the user's\n")
file(CREATE_LINK "${here}/mine" "${here}/prefix/bin/sumthree" SYMBOLIC)
uninstall(- "${here}/prefix")
expect_kept("${here}/prefix/share/man/man1/sumthree.1" "A folder where the install wrote a file")
expect_kept("${here}/prefix/bin/sumthree" "A link stands in its path at ${here}/prefix/bin/sumthree")
if(NOT EXISTS "${here}/mine" OR EXISTS "${here}/prefix/bin/countlist")
    message(FATAL_ERROR "${scenario}: the link's file is gone, or countlist stays:\n${out}")
endif()
uninstall(- "${here}/prefix") # and again: what stayed is judged again, and stays
expect_kept("${here}/prefix/share/man/man1/sumthree.1" "A folder where the install wrote a file")

# lines that name a file outside their prefix, with its very hash, or DESTDIR
# itself, or a file of another prefix than the uninstall's
begin(a-record-written-by-hand)
foreach(file victim victim2 some/where/f3)
    file(WRITE "${here}/${file}" "the user's\n")
endforeach()
file(SHA256 "${here}/victim" hash)
file(MAKE_DIRECTORY "${here}/dd/usr")
file(WRITE "${build}/packaging/install_record.txt" "\nfile;${hash};;;${here}/prefix;../victim;${here}/victim
file;${hash};;;${here};/victim2
file;${hash};;;${here}/some/where;f3
folder;-;${here}/dd;${here}/dd;${here}/dd/usr;..")
uninstall(- "${here}/prefix")
expect_kept("${here}/victim" "Outside the prefix ${here}/prefix that it was installed under")
string(FIND "${out}" "Still recorded: files installed under the prefix ${here}/some/where;" said)
if(NOT EXISTS "${here}/some/where/f3" OR said EQUAL -1)
    message(FATAL_ERROR "${scenario}: a line of another prefix is to be kept, and named:\n${out}")
endif()
uninstall(- "${here}")
expect_kept("${here}/victim2" "Outside the prefix ${here} that it was installed under")
uninstall("${here}/dd" /usr)
expect_kept("${here}/dd" "Written outside DESTDIR ${here}/dd")

begin(a-destdir-that-the-install-made) # it stays, whatever the install made in it
install_to("${here}/dd" /usr)
uninstall("${here}/dd" /usr)
literal(GLOB "${here}" literal)
file(GLOB_RECURSE left LIST_DIRECTORIES true RELATIVE "${here}" "${literal}/*")
if(NOT left STREQUAL "dd")
    message(FATAL_ERROR "${scenario}: after uninstalling, ${here} holds [${left}], not the DESTDIR alone:\n${out}")
endif()

# A path that the record cannot hold: refused before anything is written.
begin(paths-the-record-cannot-hold)
foreach(case "-|${here}/pre\;fix" "${here}/de\;st|/usr" "${here}/back\\slash|/usr" "-|${here}/new\nline")
    string(REPLACE "|" ";" case "${case}")
    list(GET case 0 destdir)
    list(GET case 1 prefix)
    set(env --unset=DESTDIR)
    if(NOT destdir STREQUAL "-")
        string(REPLACE ";" "\\;" env "DESTDIR=${destdir}")
    endif()
    string(REPLACE ";" "\\;" prefix "${prefix}")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env ${env} "${CMAKE_COMMAND}" --install "${build}" --prefix "${prefix}"
        WORKING_DIRECTORY "${here}" OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE status)
    literal(GLOB "${here}" literal)
    file(GLOB left LIST_DIRECTORIES true "${literal}/*")
    if(status EQUAL 0 OR NOT out MATCHES "Not installed: the install's record cannot hold a path with" OR left
            OR EXISTS "${build}/packaging/install_record.txt")
        message(FATAL_ERROR "${scenario}: DESTDIR ${destdir} and prefix ${prefix}: status ${status}, where the install "
            "is to be refused before it writes anything; it wrote [${left}]:\n${out}")
    endif()
endforeach()
