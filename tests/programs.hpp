// The programs under test: where they are, how they are started, and what their
// platform makes of their output. They are the ones built here, or, where the
// environment names them, another platform's build of them run through its
// runner, so that one build of the tests serves every platform:
//   TEST_PROGRAMS_DIR       the folder of that build's countlist and sumthree
//   TEST_PROGRAMS_LAUNCHER  what starts them (wine64, qemu-user, a loader), or
//                           this build's programs (tests/memcheck)
//   TEST_PROGRAMS_EMULATED  1 where that is qemu-user
//   TEST_PROGRAMS_LIBC      their C library, gnu or musl, where it is known
#pragma once

#include "child_process.hpp"
#include "messages.hpp"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace programs {

// A setting of the run from the environment, or fallback where it is unset or empty.
inline std::string setting(const char *name, std::string fallback = "")
{
    const char *value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : fallback;
}

inline const std::string dir = setting("TEST_PROGRAMS_DIR");

// Windows programs write "\r\n" in text mode, and a reader that goes away is a
// write error like any other: there is no SIGPIPE. Nor are there terminals.
inline const bool windows = !dir.empty() && std::filesystem::exists(dir + "/countlist.exe");

// Under qemu-user, which installs a SIGHUP handler of its own even in a program
// that inherited the signal ignored: a hang-up then interrupts a blocked write,
// which fails with EINTR where a kernel would give EIO.
inline const bool emulated = setting("TEST_PROGRAMS_EMULATED") == "1";

// The programs' C library, where another build's is named: gnu or musl.
inline const std::string libc = setting("TEST_PROGRAMS_LIBC");

// Whether the programs' C library is GNU's, where C leaves a result to the library.
#ifdef __GLIBC__
inline const bool gnu_libc = dir.empty() || libc == "gnu";
#else
inline const bool gnu_libc = libc == "gnu";
#endif

// The letter that, with Ctrl, ends a terminal's input at the start of a line:
// its end-of-file character, ^D, in every POSIX system's default settings.
inline constexpr char end_of_input_key = 'D';

struct Program {
    std::string name;
    std::string path;
};
inline const Program countlist{"countlist",
                               dir.empty() ? COUNTLIST_PATH : dir + (windows ? "/countlist.exe" : "/countlist")};
inline const Program sumthree{"sumthree",
                              dir.empty() ? SUMTHREE_PATH : dir + (windows ? "/sumthree.exe" : "/sumthree")};
// The build's own launcher starts its own programs alone.
inline const std::string launcher = setting("TEST_PROGRAMS_LAUNCHER", dir.empty() ? PROGRAMS_LAUNCHER : "");

// How long a test waits for a program to write what it should or to end
// (tests/CMakeLists.txt's): it takes milliseconds natively, and far longer
// under a launcher or an emulator. Short once a wait has timed out, so that a
// program that hangs on every input fails the suite within its passing time
// and one wait more.
inline std::chrono::milliseconds patience()
{
    using namespace std::chrono_literals;
    const std::chrono::milliseconds usual =
        std::chrono::seconds{launcher.empty() && !emulated ? PATIENCE_SECONDS : PATIENCE_LAUNCHED_SECONDS};
    return child::a_wait_has_timed_out() ? std::min(usual, std::chrono::milliseconds(50ms)) : usual;
}

// The text with each "\n" made the programs' line end.
inline std::string text(std::string_view lines)
{
    std::string result;
    for (char c : lines)
        result += c == '\n' && windows ? "\r\n" : std::string(1, c);
    return result;
}

// The programs' C library's words for an error: musl's where they are not this library's.
inline std::string reason(int error)
{
    if (libc == "musl") {
        switch (error) {
        case EIO:
            return "I/O error";
        case EINTR:
            return "Interrupted system call";
        case EBADF:
            return "Bad file descriptor";
        case ENOSPC:
            return "No space left on device";
        case EPIPE:
            return "Broken pipe";
        default:
            break;
        }
    }
    return std::strerror(error);
}

inline std::string write_error(const Program &program, int error)
{
    return text(messages::write_error(program.name, reason(error).c_str()) + '\n');
}

// What is started: the program itself, or the launcher that runs it.
inline const std::string &executable(const Program &program)
{
    return launcher.empty() ? program.path : launcher;
}

// The arguments of what is started: the program's path for a launcher, then the program's arguments.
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
    return child::Process(executable(program), command(program, args), std::move(options));
}

inline child::Outcome run(const Program &program, const std::vector<std::string> &args, std::string_view input = {},
                          child::Options options = {})
{
    return child::run(executable(program), command(program, args), input, std::move(options), patience());
}

// Starts the program with the signal ignored, as a shell's trap '' or nohup leaves it.
inline child::Process start_ignoring(const std::string &signal, const Program &program,
                                     const std::vector<std::string> &args, child::Options options = {})
{
    std::vector<std::string> words = {"-c", "trap '' " + signal + "; exec \"$@\"", "bash", executable(program)};
    for (auto &word : command(program, args))
        words.push_back(word);
    return child::Process(BASH_PATH, words, std::move(options));
}

// A program whose output went away ends silently by the signal that this sends,
// unless it was started with that signal ignored: then its write fails, and it
// reports the error.
inline void expect_ended_by(const child::Outcome &r, const Program &program, int signal, int error, bool ignored)
{
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.err, ignored ? write_error(program, error) : "");
    EXPECT_EQ(r.exit_code, ignored ? 1 : -1);
    EXPECT_EQ(r.signal, ignored ? 0 : signal);
}

// A terminal that hangs up sends SIGHUP to its session's leader, but a write
// that comes between the hang-up and the signal fails first: then the program
// reports it, and the signal may still end it while it exits.
inline void expect_hung_up(const child::Outcome &r, const Program &program)
{
    EXPECT_FALSE(r.timed_out);
    if (r.err.empty()) {
        EXPECT_EQ(r.signal, SIGHUP);
    } else {
        EXPECT_EQ(r.err, write_error(program, EIO));
        EXPECT_TRUE(r.exit_code == 1 || r.signal == SIGHUP) << "exit " << r.exit_code << ", signal " << r.signal;
    }
}

// A reader that goes away sends SIGPIPE. Windows has none: there the write
// fails, and its C runtime tells a pipe being closed as EINVAL.
inline void expect_broken_pipe(const child::Outcome &r, const Program &program, bool sigpipe_ignored)
{
    if (windows)
        expect_ended_by(r, program, 0, EINVAL, true);
    else
        expect_ended_by(r, program, SIGPIPE, EPIPE, sigpipe_ignored);
}

} // namespace programs
