# What the builds and tools that the tests start begin from: none of the
# builder's own flags, nor a DESTDIR, whatever the test's environment holds, and
# a home of their own in WORK_DIR, where dpkg and rpm look for their settings and
# rpm keeps a database. Each test sets what it means to, after these. A cross
# build never takes the host's flags.
file(MAKE_DIRECTORY "${WORK_DIR}/home")
set(nested_env "${CMAKE_COMMAND}" -E env --unset=CFLAGS --unset=CXXFLAGS --unset=CPPFLAGS --unset=LDFLAGS
    --unset=DESTDIR "HOME=${WORK_DIR}/home")
# zig builds each target's C library and libc++ once, into a cache under the
# home by default: the builds keep the builder's, which a home of their own
# would have them build anew, minutes of a test's time on a loaded machine.
if(NOT DEFINED ENV{ZIG_GLOBAL_CACHE_DIR} AND NOT DEFINED ENV{XDG_CACHE_HOME} AND IS_DIRECTORY "$ENV{HOME}/.cache/zig")
    list(APPEND nested_env "ZIG_GLOBAL_CACHE_DIR=$ENV{HOME}/.cache/zig")
endif()
# Nor an outer make's jobs or options (make -j13 test, as debhelper runs it),
# in any build of the script's, whose make would find no jobserver to join.
foreach(variable MAKEFLAGS MFLAGS MAKELEVEL GNUMAKEFLAGS)
    unset(ENV{${variable}})
endforeach()
