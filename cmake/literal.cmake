# literal(GLOB|REGEX TEXT OUT): TEXT as a file(GLOB) or a regular expression
# that matches itself alone, into OUT. Each special character stands in
# brackets, which CPack's configuration keeps as they are, where it would read
# a backslash as an escape of its own; a regular expression's "^" and "\",
# which brackets cannot hold alone, are escaped by a backslash.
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
