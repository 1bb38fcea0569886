# check_links(FOLDER WHAT): every link of the Markdown documents installed in
# FOLDER, README.md and CHANGELOG.md, leads to a file installed beside them, or
# to nothing local: an address or a heading of the same document.
function(check_links folder what)
    foreach(document README.md CHANGELOG.md)
        file(READ "${folder}/${document}" text)
        # Without the "]" before each target, which would make a CMake list of brackets.
        string(REPLACE "](" " link-to:" text "${text}")
        string(REGEX MATCHALL " link-to:[^)]+" links "${text}")
        foreach(link IN LISTS links)
            string(REPLACE " link-to:" "" target "${link}")
            if(NOT target MATCHES "^(#|[a-z]+:)" AND NOT EXISTS "${folder}/${target}")
                message(FATAL_ERROR "${document} in ${what} links to ${target}, which is not installed beside it")
            endif()
        endforeach()
    endforeach()
endfunction()
