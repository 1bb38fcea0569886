# check_hardening(FILE PROGRAM WHAT READER STACK_PROTECTOR FORTIFIED_STDIO):
# fails unless the program PROGRAM (countlist or sumthree) in FILE is hardened
# as distributions harden theirs: a PIE with full RELRO and BIND_NOW; with
# FORTIFIED_STDIO true (GCC, whose printf calls the GNU C library can check),
# where it is linked to that library, fortified stdio (__printf_chk); and with
# STACK_PROTECTOR true, the toolchain offering it, the stack protector, whose
# check sumthree calls, since its integers' addresses go to scanf, where it is
# linked dynamically (a stripped static one names nothing). READER is GNU's
# readelf or LLVM's; WHAT names the file in a failure.
function(check_hardening file program what reader stack_protector fortified_stdio)
    execute_process(COMMAND "${reader}" -h -d -l -W "${file}" OUTPUT_VARIABLE out COMMAND_ERROR_IS_FATAL ANY)
    set(missing "")
    foreach(mark "Type: +DYN" "[(]FLAGS_1[)][^\n]* NOW PIE" "[(]FLAGS[)][^\n]* BIND_NOW" "GNU_RELRO")
        if(NOT out MATCHES "${mark}")
            list(APPEND missing "${mark}")
        endif()
    endforeach()
    execute_process(COMMAND "${reader}" -s --dyn-syms -W "${file}" OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
    if(fortified_stdio AND symbols MATCHES "GLIBC_" AND NOT symbols MATCHES " __printf_chk")
        list(APPEND missing "__printf_chk (fortified stdio)")
    endif()
    if(stack_protector AND program STREQUAL "sumthree" AND out MATCHES "[(]NEEDED[)]" AND
            NOT symbols MATCHES " __stack_chk_fail")
        list(APPEND missing "__stack_chk_fail (the stack protector)")
    endif()
    if(missing)
        list(JOIN missing ", " missing)
        message(FATAL_ERROR "${what} is not hardened: readelf shows no ${missing}")
    endif()
endfunction()
