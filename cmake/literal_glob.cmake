# path as a file(GLOB) expression that matches itself alone: each of glob's
# special characters stands in brackets, so that no path is read as a pattern.
function(literal_glob path out)
    string(REGEX REPLACE "([][*?])" "[\\1]" literal "${path}")
    set(${out} "${literal}" PARENT_SCOPE)
endfunction()
