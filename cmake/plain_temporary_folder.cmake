# plain_temporary_folder(OUT): TMPDIR where it names a folder of a plain path,
# which tools that read a path as a pattern or as words take; else /tmp.
function(plain_temporary_folder out)
    set(folder "$ENV{TMPDIR}")
    if(NOT IS_DIRECTORY "${folder}" OR NOT folder MATCHES "^[A-Za-z0-9/._+-]+$")
        set(folder /tmp)
    endif()
    set(${out} "${folder}" PARENT_SCOPE)
endfunction()
