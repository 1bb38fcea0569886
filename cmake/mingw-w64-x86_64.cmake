# Builds the Windows programs on Linux with Debian's MinGW-w64 (g++-mingw-w64-x86-64):
#   cmake --workflow --preset windows
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
# A compiler that is not here is named by its package, with the archive's
# tools where the build is to make it, before CMake's own checks fail on it.
find_program(MINGW_CXX x86_64-w64-mingw32-g++)
if(NOT MINGW_CXX)
    include(${CMAKE_CURRENT_LIST_DIR}/package_tools.cmake)
    missing_tools(compiler ${package_tools_windows_compiler})
    if(PACKAGE_TOOLS_REQUIRED)
        lacking_tools(lacking "The Windows package workflow" "${compiler}" ${package_tools_windows})
    else()
        lacking_tools(lacking "The Windows build" "${compiler}")
    endif()
    include(${CMAKE_CURRENT_LIST_DIR}/toolchain_error.cmake)
    toolchain_error("${lacking}")
endif()
set(CMAKE_CXX_COMPILER ${MINGW_CXX})
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# The compiler's own run-time libraries go into the programs, which then need
# nothing beside them but what every Windows has.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
