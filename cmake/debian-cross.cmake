# Builds for another Linux architecture with Debian's cross compiler for it
# (g++-TRIPLET), whose C library lies under /usr/TRIPLET:
#   cmake --preset arch-aarch64
# CROSS_TRIPLET names the target (aarch64-linux-gnu) and CROSS_PROCESSOR its
# processor as uname -m prints it there (aarch64, armv7l, ppc64le): CMake's
# CMAKE_SYSTEM_PROCESSOR, by which tests/CMakeLists.txt chooses the flags that
# the distribution rows give for the architecture, and the release archive's
# name. With CROSS_LOADER, the name of the target's dynamic loader, the
# programs run on this machine without an emulator (32-bit x86 on x86_64):
# they are linked to find that loader and the C library under /usr/TRIPLET.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${CROSS_PROCESSOR})
set(CMAKE_CXX_COMPILER ${CROSS_TRIPLET}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
if(CROSS_LOADER)
    string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT
        " -Wl,--dynamic-linker=/usr/${CROSS_TRIPLET}/lib/${CROSS_LOADER} -Wl,-rpath,/usr/${CROSS_TRIPLET}/lib")
endif()
# The toolchain's inputs, for its try-compiles and for the builds that the tests make.
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CROSS_TRIPLET CROSS_PROCESSOR CROSS_LOADER)
