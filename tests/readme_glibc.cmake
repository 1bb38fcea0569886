# readme_glibc(OUT): the version of the GNU C library that README.md says a
# build on this machine's needs, into OUT, by its rule for the machine's own
# version of it, which getconf gives; fails where the README has no rule or
# none for that version.
function(readme_glibc out)
    file(READ "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../README.md" readme)
    string(REGEX REPLACE "[ \n]+" " " readme "${readme}")
    set(number "([0-9]+[.][0-9]+)")
    if(NOT readme MATCHES "built with version ${number} to ${number}, [^;]*, they need ${number} or later; built with ${number} or later, [^;]*, they need ${number} or later")
        message(FATAL_ERROR "README.md does not say, as \"built with version A to B, ..., they need C or later; built "
            "with D or later, ..., they need E or later\", what the packages and the archive need of the GNU C library")
    endif()
    set(first ${CMAKE_MATCH_1})
    set(last ${CMAKE_MATCH_2})
    set(older ${CMAKE_MATCH_3})
    set(from ${CMAKE_MATCH_4})
    set(newer ${CMAKE_MATCH_5})
    execute_process(COMMAND getconf GNU_LIBC_VERSION OUTPUT_VARIABLE built OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX REPLACE "^glibc " "" built "${built}")
    if(built VERSION_GREATER_EQUAL from)
        set(${out} ${newer} PARENT_SCOPE)
    elseif(built VERSION_GREATER_EQUAL first AND built VERSION_LESS_EQUAL last)
        set(${out} ${older} PARENT_SCOPE)
    else()
        message(FATAL_ERROR "README.md says nothing of a build with the GNU C library ${built}, this machine's")
    endif()
endfunction()
