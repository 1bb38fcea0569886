// The programs under test: where they are, how they are started, and what their
// platform makes of their output. They are the ones built here, or another
// platform's build of them run through a launcher (Windows programs under wine).
#pragma once

#include "child_process.hpp"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace programs {

// Windows programs write "\r\n" in text mode, and a reader that goes away is a
// write error like any other: there is no SIGPIPE. Nor are there terminals.
constexpr bool windows = PROGRAMS_WINDOWS;

// Whether the programs' C library is GNU's, where C leaves a result to the library.
#ifdef __GLIBC__
constexpr bool gnu_libc = PROGRAMS_BUILT_HERE;
#else
constexpr bool gnu_libc = false;
#endif

struct Program {
    std::string name;
    std::string path;
};
inline const Program countlist{"countlist", COUNTLIST_PATH};
inline const Program sumthree{"sumthree", SUMTHREE_PATH};
inline const std::string launcher = PROGRAMS_LAUNCHER;

// The text with each "\n" made the programs' line end.
inline std::string text(std::string_view lines)
{
    std::string result;
    for (char c : lines)
        result += c == '\n' && windows ? "\r\n" : std::string(1, c);
    return result;
}

inline std::string write_error(const Program &program, int error)
{
    return text(program.name + ": write error: " + std::strerror(error) + '\n');
}

// The command that starts the program with the arguments: its path, then the arguments.
inline std::vector<std::string> command(const Program &program, const std::vector<std::string> &args)
{
    std::vector<std::string> words;
    if (!launcher.empty())
        words.push_back(program.path);
    words.insert(words.end(), args.begin(), args.end());
    return words;
}

inline child::Process start(const Program &program, const std::vector<std::string> &args, child::Options options = {})
{
    return child::Process(launcher.empty() ? program.path : launcher, command(program, args), options);
}

inline child::Outcome run(const Program &program, const std::vector<std::string> &args, std::string_view input = {},
                          child::Options options = {})
{
    return child::run(launcher.empty() ? program.path : launcher, command(program, args), input, options);
}

// A program whose reader went away: on a POSIX system it ends silently by
// SIGPIPE, unless that was ignored; then, as on Windows, it reports the write.
// Windows' C runtime tells a pipe being closed as EINVAL.
inline void expect_broken_pipe(const child::Outcome &r, const Program &program, bool sigpipe_ignored)
{
    bool reported = windows || sigpipe_ignored;
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.err, reported ? write_error(program, windows ? EINVAL : EPIPE) : "");
    EXPECT_EQ(r.exit_code, reported ? 1 : -1);
    EXPECT_EQ(r.signal, reported ? 0 : SIGPIPE);
}

} // namespace programs
