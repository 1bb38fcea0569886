# ordinary_mode(PATH RUNNABLE): the mode that a packed entry has whatever the
# builder's umask: 755 for a folder or, with RUNNABLE true, a program; 644 else.
# A link has no mode of its own, and may lead nowhere, as a packager's staging in the tree may.
function(ordinary_mode path runnable)
    if(IS_SYMLINK "${path}")
        return()
    elseif(IS_DIRECTORY "${path}" OR runnable)
        file(CHMOD "${path}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
            WORLD_READ WORLD_EXECUTE)
    else()
        file(CHMOD "${path}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    endif()
endfunction()
