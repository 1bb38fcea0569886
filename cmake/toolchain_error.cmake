# Fails the configure with TEXT alone: after a toolchain's fatal error CMake would still fail on the
# generator's build program, looked for first here, and on the compiler, a word that nothing runs.
macro(toolchain_error text)
    if(CMAKE_GENERATOR MATCHES "^Ninja")
        include(CMakeNinjaFindMake)
    elseif(CMAKE_GENERATOR MATCHES "Makefiles$")
        include(CMakeUnixFindMake)
    endif()
    set(CMAKE_CXX_COMPILER none)
    message(FATAL_ERROR "${text}")
endmacro()
