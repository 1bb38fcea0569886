# readme_glibc(OUT): the version of the GNU C library that README.md's table
# says a build on this machine's needs, into OUT, by its row for the machine's
# own version of it, which getconf gives, and that row's "README.md:LINE" into
# OUT_at; fails where it has no such row.
include(${CMAKE_CURRENT_LIST_DIR}/document_line.cmake)
function(readme_glibc out)
    execute_process(COMMAND getconf GNU_LIBC_VERSION OUTPUT_VARIABLE built OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX REPLACE "^glibc " "" built "${built}")
    # The README's table: | FIRST to LAST, or FIRST or later | as on ... | NEEDED or later |
    set(number "([0-9]+[.][0-9]+)")
    set(pattern "^[|] ${number} (to ${number}|or later) [|] [^|]* [|] ${number} or later [|]$")
    file(STRINGS "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../README.md" rows REGEX "${pattern}")
    foreach(row IN LISTS rows)
        string(REGEX MATCH "${pattern}" row "${row}")
        if(built VERSION_GREATER_EQUAL CMAKE_MATCH_1 AND (CMAKE_MATCH_3 STREQUAL "" OR built VERSION_LESS_EQUAL CMAKE_MATCH_3))
            set(${out} ${CMAKE_MATCH_4} PARENT_SCOPE)
            document_line("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/.." README.md "\n${row}\n" at)
            set(${out}_at "${at}" PARENT_SCOPE)
            return()
        endif()
    endforeach()
    message(FATAL_ERROR "README.md's table of what the packages and the archive need of the GNU C library has no row "
        "\"| A to B, or A or later | as on ... | C or later |\" for a build with ${built}, this machine's")
endfunction()
