# literal(GLOB|REGEX TEXT OUT): TEXT as a file(GLOB) or regular expression matching itself alone, into OUT.
# Each special character in brackets, which CPack's configuration keeps where it would read a backslash;
# a regular expression's "^" and "\", which brackets cannot hold alone, after a backslash.
function(literal kind text out)
    set(special "][*?")
    if(kind STREQUAL "REGEX")
        set(special "][.+*?()|$")
    endif()
    string(REGEX REPLACE "([${special}])" "[\\1]" literal "${text}")
    if(kind STREQUAL "REGEX")
        string(REGEX REPLACE "([\\^])" "\\\\\\1" literal "${literal}")
    endif()
    set(${out} "${literal}" PARENT_SCOPE)
endfunction()
