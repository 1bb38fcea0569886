# Configures the project with clang-cl and lld-link as a Windows build would be,
# on a machine without Microsoft's SDK: nothing can link, so CMake's checks
# build static libraries, and only the command lines it writes can be read.
#   cmake --preset clang-cl
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
find_program(CMAKE_CXX_COMPILER NAMES clang-cl clang-cl-14 REQUIRED)
find_program(CMAKE_LINKER NAMES lld-link lld-link-14 REQUIRED)
# No manifest tool without the SDK: the link lines are read, not run.
find_program(CMAKE_MT NAMES true REQUIRED)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
