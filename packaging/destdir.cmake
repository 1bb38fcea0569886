# The one meaning of a DESTDIR, for the install's record and for the uninstall:
# without "." or "..", repeated or trailing slashes, so that "/" and "" are none.
# A relative one stays relative: the install takes it from its working folder,
# which an uninstall that runs through the build tool cannot know.
function(normal_destdir given out)
    set(path "${given}")
    if(NOT path STREQUAL "")
        string(REGEX REPLACE "/+" "/" path "${path}")
        cmake_path(NORMAL_PATH path)
        string(REGEX REPLACE "/+$" "" path "${path}")
    endif()
    set(${out} "${path}" PARENT_SCOPE)
endfunction()
