# A plain path, which tools that read a path as a pattern or as words take.
set(plain_path "^[A-Za-z0-9/._+-]+$")
# plain_temporary_folder(OUT): TMPDIR where it names a folder of a plain path; else /tmp.
function(plain_temporary_folder out)
    set(folder "$ENV{TMPDIR}")
    if(NOT IS_DIRECTORY "${folder}" OR NOT folder MATCHES "${plain_path}")
        set(folder /tmp)
    endif()
    set(${out} "${folder}" PARENT_SCOPE)
endfunction()
