# The flags with which Fedora's %cmake and Arch's makepkg build, for a
# processor: the one statement of them, which the suite's Distribution rows
# include and CI's dpkg-build step prints, a line "NAME|CXXFLAGS|LDFLAGS" each:
#   cmake -DPROCESSOR=x86_64 -P tests/distributions.cmake
# Debian's are those of CONTRIBUTING.md's build as debhelper builds it.
# Where each builds its packages: the processors, with the GNU C library.
set(fedora_processors x86_64 aarch64 ppc64le s390x)
set(arch_processors x86_64)
function(distribution_flags processor)
    # What both add for the processor, where their compilers take it.
    set(extra "")
    if(processor STREQUAL "x86_64")
        set(extra "-march=x86-64 -mtune=generic -fstack-clash-protection -fcf-protection")
    elseif(processor MATCHES "^(i[3-6]86|x86)$")
        set(extra "-fstack-clash-protection -fcf-protection")
    elseif(processor MATCHES "^(aarch64|arm64)$")
        set(extra "-fstack-clash-protection -mbranch-protection=standard")
    elseif(processor MATCHES "^(s390x|ppc64le)$")
        set(extra "-fstack-clash-protection")
    endif()
    set(fedora_cxxflags "-O2 -flto=auto -ffat-lto-objects -fexceptions -g -grecord-gcc-switches -pipe -Wall \
-Werror=format-security -Wp,-U_FORTIFY_SOURCE,-D_FORTIFY_SOURCE=3 -Wp,-D_GLIBCXX_ASSERTIONS -fstack-protector-strong \
-fasynchronous-unwind-tables ${extra}" PARENT_SCOPE)
    set(fedora_ldflags "-Wl,-z,relro -Wl,--as-needed -Wl,-z,now -Wl,--build-id=sha1" PARENT_SCOPE)
    set(arch_cxxflags "-O2 -pipe -fno-plt -fexceptions -Wp,-D_FORTIFY_SOURCE=3 -Wformat -Werror=format-security \
-fno-omit-frame-pointer -Wp,-D_GLIBCXX_ASSERTIONS -g ${extra}" PARENT_SCOPE)
    set(arch_ldflags "-Wl,-O1 -Wl,--sort-common -Wl,--as-needed -Wl,-z,relro -Wl,-z,now -Wl,-z,pack-relative-relocs"
        PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    distribution_flags("${PROCESSOR}")
    foreach(name fedora arch)
        execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${name}|${${name}_cxxflags}|${${name}_ldflags}")
    endforeach()
endif()
