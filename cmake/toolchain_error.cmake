# Fails the configure with TEXT alone. After a toolchain's fatal error CMake
# still looks for the generator's build program and the compiler, and would
# fail twice more, about neither: the one is looked for first, as CMake would,
# and the other is named by a word, which nothing runs once the configure has failed.
macro(toolchain_error text)
    if(CMAKE_GENERATOR MATCHES "^Ninja")
        include(CMakeNinjaFindMake)
    elseif(CMAKE_GENERATOR MATCHES "Makefiles$")
        include(CMakeUnixFindMake)
    endif()
    set(CMAKE_CXX_COMPILER none)
    message(FATAL_ERROR "${text}")
endmacro()
