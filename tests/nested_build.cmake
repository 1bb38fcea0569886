# What the builds that the tests make start from: none of the builder's own
# flags, nor a DESTDIR, whatever the test's environment holds; each test sets
# what it means to, after these. A cross build never takes the host's flags.
set(nested_env "${CMAKE_COMMAND}" -E env --unset=CFLAGS --unset=CXXFLAGS --unset=CPPFLAGS --unset=LDFLAGS
    --unset=DESTDIR)
