# Installs the build tree into a fresh prefix and runs the installed programs end to end.
# Run with -DBUILD_DIR=... -DPREFIX=...
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
foreach(file bin/countlist bin/sumthree share/man/man1/countlist.1 share/man/man1/sumthree.1)
    if(NOT EXISTS "${PREFIX}/${file}")
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()

execute_process(COMMAND "${PREFIX}/bin/countlist" 3 COMMAND "${PREFIX}/bin/sumthree"
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULTS_VARIABLE statuses)
set(expected "Please enter three integers:\nTheir sum is = 3 (rv = 3)\n")
if(NOT out STREQUAL expected OR NOT err STREQUAL "" OR NOT statuses STREQUAL "0;0")
    message(FATAL_ERROR "countlist 3 | sumthree gave [${out}], error output [${err}], statuses ${statuses}")
endif()
