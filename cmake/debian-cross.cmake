# Builds with Debian's cross compiler g++-CROSS_TRIPLET (aarch64-linux-gnu), its C library under
# /usr/CROSS_TRIPLET, for CROSS_PROCESSOR, as uname -m prints it there: ARCH=aarch64 cmake --preset arch
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${CROSS_PROCESSOR})
# A compiler that is not here is named by its package, before CMake's own checks fail on it.
find_program(CROSS_CXX ${CROSS_TRIPLET}-g++)
if(NOT CROSS_CXX)
    string(REPLACE "_" "-" package "g++-${CROSS_TRIPLET}")
    include(${CMAKE_CURRENT_LIST_DIR}/toolchain_error.cmake)
    toolchain_error("This build needs ${CROSS_TRIPLET}-g++ (Debian's ${package}), which this system lacks")
endif()
set(CMAKE_CXX_COMPILER ${CROSS_CXX})
set(CMAKE_FIND_ROOT_PATH /usr/${CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The toolchain's inputs, for its try-compiles.
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CROSS_TRIPLET CROSS_PROCESSOR)
