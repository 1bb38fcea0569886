# Configures the project with clang-cl and lld-link as a Windows build would be,
# on a machine without Microsoft's SDK: nothing can link, so CMake's checks
# build static libraries, and only the command lines it writes can be read.
#   cmake --preset clang-cl
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
find_program(CMAKE_CXX_COMPILER NAMES clang-cl clang-cl-14)
find_program(CMAKE_LINKER NAMES lld-link lld-link-14)
set(lacking "")
if(NOT CMAKE_CXX_COMPILER)
    list(APPEND lacking "clang-cl (Debian's clang-tools-14)")
endif()
if(NOT CMAKE_LINKER)
    list(APPEND lacking "lld-link (Debian's lld)")
endif()
if(lacking)
    list(JOIN lacking ", " lacking)
    include(${CMAKE_CURRENT_LIST_DIR}/toolchain_error.cmake)
    toolchain_error("This build needs ${lacking}, which this system lacks")
endif()
# No manifest tool without the SDK: the link lines are read, not run.
find_program(CMAKE_MT NAMES true REQUIRED)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
