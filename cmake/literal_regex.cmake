# literal_regex(TEXT OUT): TEXT as a regular expression that matches itself
# alone, into OUT. Each special character stands in brackets, which CPack's
# configuration keeps as they are, where it would read a backslash as an
# escape of its own; "^" and "\", which brackets cannot hold alone, are
# escaped by a backslash.
function(literal_regex text out)
    string(REGEX REPLACE "([][.+*?()|$])" "[\\1]" literal "${text}")
    string(REGEX REPLACE "([\\^])" "\\\\\\1" literal "${literal}")
    set(${out} "${literal}" PARENT_SCOPE)
endfunction()
