// Output that cannot be written: each program stops at the first failed write,
// says so in one line on standard error, and exits 1.
#include "messages.hpp"
#include "programs.hpp"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using programs::countlist;
using programs::sumthree;

// Standard input stays open and silent: sumthree must not wait to read after a
// failed prompt, and no program may run on after a failed write.
TEST(WriteErrors, AFailedWriteIsReportedAndNothingRunsOnAfterIt)
{
    struct Case {
        const programs::Program &program;
        std::vector<std::string> args;
        child::Stream out;
        int error;
    };
    const Case cases[] = {
        {countlist, {"2147483647"}, child::Stream::dev_full, ENOSPC}, // fails in the loop
        {countlist, {"3"}, child::Stream::dev_full, ENOSPC},          // fails at the final flush
        {countlist, {"0"}, child::Stream::dev_full, ENOSPC},          // the line end alone
        {countlist, {"2147483647"}, child::Stream::closed, EBADF},
        {countlist, {"5"}, child::Stream::closed, EBADF},
        {sumthree, {}, child::Stream::dev_full, ENOSPC},
        {sumthree, {}, child::Stream::closed, EBADF},
        // A gone terminal fails each write at once, not only at the final flush.
        {countlist, {"3"}, child::Stream::gone_terminal, EIO},
        {countlist, {"2147483647"}, child::Stream::gone_terminal, EIO},
        {sumthree, {}, child::Stream::gone_terminal, EIO},
    };
    // Not every system has a full device, nor pseudo-terminals; the other rows still run.
    const bool full_device = std::filesystem::exists("/dev/full");
    const std::string no_terminal = child::no_terminal();
    int skipped = 0, untyped = 0;
    for (const auto &c : cases) {
        if (programs::windows && c.out == child::Stream::gone_terminal)
            continue;
        if (!full_device && c.out == child::Stream::dev_full) {
            skipped++;
            continue;
        }
        if (!no_terminal.empty() && c.out == child::Stream::gone_terminal) {
            untyped++;
            continue;
        }
        SCOPED_TRACE(testing::Message() << c.program.name << ' ' << testing::PrintToString(c.args) << ", output "
                                        << c.out << ": " << std::strerror(c.error));
        auto p = programs::start(c.program, c.args, {.out = c.out});
        auto r = p.wait(programs::patience());
        EXPECT_FALSE(r.timed_out);
        EXPECT_EQ(r.err, programs::write_error(c.program, c.error));
        EXPECT_EQ(r.exit_code, 1);
    }
    if (skipped > 0)
        GTEST_SKIP() << skipped << " rows write to /dev/full, which this system does not have";
    if (untyped > 0)
        GTEST_SKIP() << untyped
                     << " rows write to a terminal, and this machine gives no pseudo-terminal: " << no_terminal;
}

// The output goes away after the first of it: a pipe's reader leaves, or a
// terminal goes away, for countlist in the middle of its line, for sumthree
// after the prompt and before the sum line. A terminal that hangs up sends
// SIGHUP to the session that it controls; one that is not the program's
// controlling terminal sends nothing, and only the next write fails.
TEST(WriteErrors, AnOutputThatGoesAwayEndsTheProgramSilentlyOrWithAReportWhenItsSignalIsIgnored)
{
    struct Case {
        const programs::Program &program;
        std::vector<std::string> args;
        std::string first; // with "\n" for the line end
        std::string input;
    };
    const Case cases[] = {
        {countlist, {"2147483647"}, "0 1 2 3 4 ", ""},
        {sumthree, {}, messages::prompt + '\n', "1 2 3\n"},
    };
    const std::string no_terminal = child::no_terminal();
    for (const auto &c : cases) {
        for (auto out : {child::Stream::pipe, child::Stream::controlling_terminal, child::Stream::terminal}) {
            const bool terminal = out != child::Stream::pipe;
            if (terminal && (programs::windows || !no_terminal.empty()))
                continue;
            for (bool ignored : {false, true}) {
                const std::string signal = terminal ? "HUP" : "PIPE";
                SCOPED_TRACE(testing::Message() << c.program.name << ", output " << out << " goes away, SIG" << signal
                                                << (ignored ? " ignored" : " at its default"));
                auto p = ignored ? programs::start_ignoring(signal, c.program, c.args, {.out = out})
                                 : programs::start(c.program, c.args, {.out = out});
                auto first = terminal ? std::regex_replace(c.first, std::regex("\n"), "\r\n") : programs::text(c.first);
                EXPECT_EQ(p.read(first, programs::patience()), first);
                p.close_out();
                p.write(c.input);
                auto r = p.finish(programs::patience());
                if (out == child::Stream::pipe)
                    programs::expect_broken_pipe(r, c.program, ignored);
                else if (out == child::Stream::controlling_terminal && !ignored)
                    programs::expect_hung_up(r, c.program);
                else if (out == child::Stream::controlling_terminal && programs::emulated &&
                         r.err == programs::write_error(c.program, EINTR))
                    programs::expect_ended_by(r, c.program, SIGHUP, EINTR, true); // see programs::emulated
                else
                    programs::expect_ended_by(r, c.program, SIGHUP, EIO, true);
            }
        }
    }
    if (!no_terminal.empty() && !programs::windows)
        GTEST_SKIP() << "the rows of a terminal that goes away, as this machine gives no pseudo-terminal: "
                     << no_terminal;
}

// The check of how a program ended, on which the tests above stand, fails on
// each way in which an ending can differ from the one it is told of.
TEST(WriteErrors, AnEndingIsJudgedByItsStatusItsSignalItsReportAndItsTime)
{
    const auto &program = countlist;
    const std::string report = programs::write_error(program, EPIPE);
    auto ending = [](std::string err, int exit_code, int signal, bool timed_out = false) {
        child::Outcome r;
        r.err = std::move(err);
        r.exit_code = exit_code;
        r.signal = signal;
        r.timed_out = timed_out;
        return r;
    };
    const struct {
        const char *what;
        child::Outcome r;
        bool ignored;
        int failures;
    } cases[] = {
        {"ended by the signal", ending("", -1, SIGPIPE), false, 0},
        {"reported, with the signal ignored", ending(report, 1, 0), true, 0},
        {"exited 0 after the report", ending(report, 0, 0), true, 1},
        {"exited 1 without the signal's ending", ending("", 1, 0), false, 2},
        {"ended by another signal", ending("", -1, SIGTERM), false, 1},
        {"reported where the signal was to end it", ending(report, -1, SIGPIPE), false, 1},
        {"timed out", ending("", -1, SIGPIPE, true), false, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        testing::TestPartResultArray failures;
        {
            const testing::ScopedFakeTestPartResultReporter reporter(&failures);
            programs::expect_ended_by(c.r, program, SIGPIPE, EPIPE, c.ignored);
        }
        EXPECT_EQ(failures.size(), c.failures);
    }
#ifdef __GLIBC__
    // The build's own programs are this C library's, whose words the tests hold them to.
    if (programs::dir.empty()) {
        EXPECT_TRUE(programs::gnu_libc) << "the build's own programs taken for another C library's";
    }
#endif
}

} // namespace
