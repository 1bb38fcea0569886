# glibc_needed(READELF OUT PROGRAM...): the newest version of the GNU C library
# that the programs name, into OUT; empty where they name none (musl, static).
function(glibc_needed readelf out)
    execute_process(COMMAND "${readelf}" --dyn-syms -W ${ARGN} OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "GLIBC_[0-9.]+" versions "${symbols}")
    list(TRANSFORM versions REPLACE "GLIBC_" "")
    list(SORT versions COMPARE NATURAL ORDER DESCENDING)
    set(newest "")
    if(versions)
        list(GET versions 0 newest)
    endif()
    set(${out} "${newest}" PARENT_SCOPE)
endfunction()
