# What the package workflows need besides the compiler, each tool as
# PROGRAM|VARIABLE|PACKAGE: the program, the cache variable that finds it, and
# its Debian package. The MinGW-w64 toolchain names the Windows archive's
# with its compiler, where it fails on that before the project can.
set(package_tools_windows "zip|CPACK_ARCHIVE_ZIP|zip" "groff|GROFF_EXECUTABLE|groff-base")
set(package_tools_linux "tar|CPACK_ARCHIVE_TAR|tar" "gzip|GZIP|gzip")
set(package_tools_packages "dpkg-deb|DPKG_DEB|dpkg" "rpmbuild|RPMBUILD|rpm")

# Into out, the sentence that WHAT (as "The package workflow") needs what this
# system lacks, or nothing where it lacks nothing: what KNOWN names (a list of
# "PROGRAM (Debian's PACKAGE)"), then each of the TOOLS that follow that is not
# found, where not found yet.
function(lacking_tools out what known)
    set(lacking ${known})
    foreach(tool IN LISTS ARGN)
        string(REPLACE "|" ";" tool "${tool}")
        list(GET tool 0 program)
        list(GET tool 1 variable)
        list(GET tool 2 package)
        find_program(${variable} ${program})
        if(NOT ${variable})
            list(APPEND lacking "${program} (Debian's ${package})")
        endif()
    endforeach()
    set(${out} "" PARENT_SCOPE)
    if(lacking)
        list(JOIN lacking ", " lacking)
        set(${out} "${what} needs ${lacking}, which this system lacks; README.md lists what each workflow needs."
            PARENT_SCOPE)
    endif()
endfunction()
