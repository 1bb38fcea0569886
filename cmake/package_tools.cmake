# What the package workflows need besides the compiler, as PROGRAM|VARIABLE|PACKAGE, which .ci/lib.sh reads.
set(package_tools_windows "zip|CPACK_ARCHIVE_ZIP|zip" "groff|GROFF_EXECUTABLE|groff-base")
set(package_tools_linux "tar|CPACK_ARCHIVE_TAR|tar" "gzip|GZIP|gzip")
# CPackDeb reads each file's kind with file, for dpkg-shlibdeps.
set(package_tools_packages "dpkg-deb|DPKG_DEB|dpkg" "dpkg-shlibdeps|DPKG_SHLIBDEPS|dpkg-dev" "file|FILE_EXECUTABLE|file"
    "rpmbuild|RPMBUILD|rpm")
# What the packages' test checks and unpacks them with, and the Windows compiler.
set(package_tools_checkers "lintian|LINTIAN|lintian" "rpmlint|RPMLINT|rpmlint" "rpm2cpio|RPM2CPIO|rpm" "cpio|CPIO|cpio"
    "readelf|READELF|binutils")
set(package_tools_windows_compiler "x86_64-w64-mingw32-g++|MINGW_CXX|g++-mingw-w64-x86-64")

# Into out, each of the TOOLS not found, as "PROGRAM (Debian's PACKAGE)"; PROGRAM may be names split by ",".
function(missing_tools out)
    set(missing "")
    foreach(tool IN LISTS ARGN)
        string(REPLACE "|" ";" tool "${tool}")
        list(GET tool 0 names)
        list(GET tool 1 variable)
        list(GET tool 2 package)
        string(REPLACE "," ";" names "${names}")
        list(GET names 0 program)
        find_program(${variable} NAMES ${names})
        if(NOT ${variable})
            list(APPEND missing "${program} (Debian's ${package})")
        endif()
    endforeach()
    set(${out} "${missing}" PARENT_SCOPE)
endfunction()

# Into out, the sentence that WHAT needs what KNOWN names and the TOOLS not found, or nothing.
function(lacking_tools out what known)
    missing_tools(missing ${ARGN})
    set(lacking ${known} ${missing})
    set(${out} "" PARENT_SCOPE)
    if(lacking)
        list(JOIN lacking ", " lacking)
        set(${out} "${what} needs ${lacking}, which this system lacks; README.md lists what each workflow needs."
            PARENT_SCOPE)
    endif()
endfunction()
