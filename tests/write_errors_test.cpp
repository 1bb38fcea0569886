// Output that cannot be written: each program stops at the first failed write,
// says so in one line on standard error, and exits 1.
#include "programs.hpp"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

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
    for (const auto &c : cases) {
        if (programs::windows && c.out == child::Stream::gone_terminal)
            continue;
        SCOPED_TRACE(testing::Message() << c.program.name << ' ' << testing::PrintToString(c.args) << ", output "
                                        << c.out << ": " << std::strerror(c.error));
        auto p = programs::start(c.program, c.args, {.out = c.out});
        auto r = p.wait(5s);
        EXPECT_FALSE(r.timed_out);
        EXPECT_EQ(r.err, programs::write_error(c.program, c.error));
        EXPECT_EQ(r.exit_code, 1);
    }
}

// The reader goes away after the first output: for countlist in the middle of
// its line, for sumthree after the prompt and before the sum line.
TEST(WriteErrors, AReaderThatGoesAwayEndsTheProgram)
{
    struct Case {
        const programs::Program &program;
        std::vector<std::string> args;
        std::string first;
        std::string input;
    };
    const Case cases[] = {
        {countlist, {"2147483647"}, "0 1 2 3 4 ", ""},
        {sumthree, {}, programs::text("Please enter three integers:\n"), "1 2 3\n"},
    };
    for (const auto &c : cases) {
        for (bool ignored : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << c.program.name << ", SIGPIPE " << (ignored ? "ignored" : "at its default"));
            auto p = programs::start(c.program, c.args, {.ignore_sigpipe = ignored});
            EXPECT_EQ(p.read(c.first.size(), 10s), c.first);
            p.close_out();
            p.write(c.input);
            programs::expect_broken_pipe(p.finish(10s), c.program, ignored);
        }
    }
}

} // namespace
