# Builds with zig's C++ compiler, found on PATH, for ZIG_TARGET (x86_64-linux-musl,
# aarch64-macos, ...) and the processor ZIG_PROCESSOR:
#   cmake --preset musl
set(CMAKE_SYSTEM_PROCESSOR ${ZIG_PROCESSOR})
if(ZIG_TARGET MATCHES "-macos")
    set(CMAKE_SYSTEM_NAME Darwin)
elseif(NOT ZIG_TARGET MATCHES "^${CMAKE_HOST_SYSTEM_PROCESSOR}-linux")
    set(CMAKE_SYSTEM_NAME Linux)
endif()
# CMake takes the archiver and its indexer as one program each, hence the wrappers.
set(CMAKE_CXX_COMPILER ${CMAKE_CURRENT_LIST_DIR}/zig-tool c++ -target ${ZIG_TARGET})
set(CMAKE_AR ${CMAKE_CURRENT_LIST_DIR}/zig-ar)
set(CMAKE_RANLIB ${CMAKE_CURRENT_LIST_DIR}/zig-ranlib)
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZIG_TARGET ZIG_PROCESSOR)
