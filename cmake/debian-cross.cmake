# Builds for another Linux architecture with Debian's cross compiler for it
# (g++-TRIPLET), whose C library lies under /usr/TRIPLET:
#   ARCH=aarch64 cmake --preset arch
# CROSS_TRIPLET names the target (aarch64-linux-gnu) and CROSS_PROCESSOR its
# processor as uname -m prints it there (aarch64, armv7l, ppc64le): CMake's
# CMAKE_SYSTEM_PROCESSOR, and the release archive's name.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${CROSS_PROCESSOR})
set(CMAKE_CXX_COMPILER ${CROSS_TRIPLET}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The toolchain's inputs, for its try-compiles.
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CROSS_TRIPLET CROSS_PROCESSOR)
