# cmake --preset clang-cl: configures with clang-cl and lld-link as for Windows, without Microsoft's SDK:
# nothing can link, so CMake's checks build static libraries, and the command lines alone can be read.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
# As PROGRAM|VARIABLE|PACKAGE, which .ci/lib.sh reads too (cmake/package_tools.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/package_tools.cmake)
missing_tools(lacking "clang-cl,clang-cl-14|CMAKE_CXX_COMPILER|clang-tools-14" "lld-link,lld-link-14|CMAKE_LINKER|lld")
if(lacking)
    list(JOIN lacking ", " lacking)
    include(${CMAKE_CURRENT_LIST_DIR}/toolchain_error.cmake)
    toolchain_error("This build needs ${lacking}, which this system lacks")
endif()
# No manifest tool without the SDK: the link lines are read, not run.
find_program(CMAKE_MT NAMES true REQUIRED)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
