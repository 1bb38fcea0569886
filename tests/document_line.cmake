# document_line(ROOT FILE NEEDLE OUT): into OUT, "FILE:LINE", the line of the
# file ROOT/FILE at which NEEDLE first begins, past a line end that it begins
# with; "FILE:1" where it is nowhere, as what is missing belongs at the top.
function(document_line root file needle out)
    file(READ "${root}/${file}" text)
    string(FIND "${text}" "${needle}" at)
    set(line 1)
    if(NOT at EQUAL -1)
        string(REGEX MATCH "^\n" skip "${needle}")
        string(LENGTH "${skip}" skip)
        math(EXPR at "${at} + ${skip}")
        string(SUBSTRING "${text}" 0 ${at} before)
        string(REGEX REPLACE "[^\n]" "" ends "${before}")
        string(LENGTH "${ends}" line)
        math(EXPR line "${line} + 1")
    endif()
    set(${out} "${file}:${line}" PARENT_SCOPE)
endfunction()
