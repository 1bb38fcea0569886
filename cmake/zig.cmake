# Builds with zig's C++ compiler on PATH for ZIG_TARGET (x86_64-linux-musl, aarch64-macos) and ZIG_PROCESSOR:
#   ARCH=x86_64-musl cmake --preset arch, or cmake --preset macos-aarch64
set(CMAKE_SYSTEM_PROCESSOR ${ZIG_PROCESSOR})
if(ZIG_TARGET MATCHES "-macos")
    set(CMAKE_SYSTEM_NAME Darwin)
elseif(NOT ZIG_TARGET MATCHES "^${CMAKE_HOST_SYSTEM_PROCESSOR}-linux")
    set(CMAKE_SYSTEM_NAME Linux)
endif()
find_program(ZIG zig)
if(NOT ZIG)
    include(${CMAKE_CURRENT_LIST_DIR}/toolchain_error.cmake)
    toolchain_error("This build needs zig on PATH, which this system lacks; bash .ci/run macos fetches it "
        "into build/ci/zig, as CONTRIBUTING.md says")
endif()
# CMake takes the archiver and its indexer as one program each, hence the wrappers.
set(CMAKE_CXX_COMPILER ${CMAKE_CURRENT_LIST_DIR}/zig-tool c++ -target ${ZIG_TARGET})
# For GoogleTest, whose project enables C as well.
set(CMAKE_C_COMPILER ${CMAKE_CURRENT_LIST_DIR}/zig-tool cc -target ${ZIG_TARGET})
set(CMAKE_AR ${CMAKE_CURRENT_LIST_DIR}/zig-ar)
set(CMAKE_RANLIB ${CMAKE_CURRENT_LIST_DIR}/zig-ranlib)
# CMake asks for one on Apple, though nothing here rewrites a library's install name.
if(CMAKE_SYSTEM_NAME STREQUAL "Darwin")
    find_program(CMAKE_INSTALL_NAME_TOOL NAMES install_name_tool llvm-install-name-tool llvm-install-name-tool-14
        REQUIRED)
endif()
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZIG_TARGET ZIG_PROCESSOR)
