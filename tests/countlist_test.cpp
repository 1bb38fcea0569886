#include "child_process.hpp"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

const std::string countlist = COUNTLIST_PATH;

// The line countlist writes for a count of n, built independently of it.
std::string line(int n)
{
    std::string text;
    for (int i = 0; i < n; i++)
        text += std::to_string(i) + ' ';
    return text + '\n';
}

std::string write_error(int error)
{
    return std::string("countlist: write error: ") + std::strerror(error) + '\n';
}

TEST(Countlist, TakesTheCountFromTheNumberThatBeginsTheFirstArgument)
{
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    const Case cases[] = {
        {{}, "0 1 2 3 4 5 6 7 8 9 \n"},
        {{"3"}, "0 1 2 \n"},
        {{"1"}, "0 \n"},
        {{"0"}, "\n"},
        {{"-5"}, "\n"},
        {{"abc"}, "\n"},
        {{""}, "\n"},
        {{"5xyz"}, "0 1 2 3 4 \n"},
        {{"  7"}, "0 1 2 3 4 5 6 \n"},
        {{"\t\n2"}, "0 1 \n"},
        {{"+4"}, "0 1 2 3 \n"},
        {{"-0"}, "\n"},
        {{"0x10"}, "\n"},
        {{"010"}, line(10)},
        {{"3", "8"}, "0 1 2 \n"},
        {{"x", "8"}, "\n"},
        {{"12"}, "0 1 2 3 4 5 6 7 8 9 10 11 \n"},
        {{"--help"}, "\n"},
        {{"- 3"}, "\n"},
        {{"-4294967293"}, "\n"}, // below INT_MIN: saturates, where a wrap would give 3
        {{"-99999999999999999999999"}, "\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        auto r = child::run(countlist, c.args);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.exit_code, 0);
    }
}

TEST(Countlist, WritesALargeCountInFull)
{
    auto r = child::run(countlist, {"100000"});
    EXPECT_EQ(r.out, line(100000));
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.exit_code, 0);
}

// A count past INT_MAX must give the endless line of INT_MAX, not a short line
// from a wrapped value (4294967299 wraps to 3), so a bounded prefix tells them apart.
TEST(Countlist, SaturatesCountsAboveTheIntRange)
{
    std::string expected = line(1000);
    expected.pop_back(); // the line end of INT_MAX integers is far beyond
    for (const char *arg : {"2147483647", "2147483648", "4294967299", "99999999999999999999999"}) {
        SCOPED_TRACE(arg);
        child::Process p(countlist, {arg});
        EXPECT_EQ(p.read(expected.size(), 10s), expected);
        p.close_out();
        auto r = p.finish(10s);
        EXPECT_FALSE(r.timed_out);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.signal, SIGPIPE);
    }
}

TEST(Countlist, EndsOnABrokenPipeSilentlyOrWithAReportWhenSigpipeIsIgnored)
{
    for (bool ignored : {false, true}) {
        SCOPED_TRACE(ignored ? "SIGPIPE ignored" : "SIGPIPE at its default");
        child::Process p(countlist, {"2147483647"}, {.ignore_sigpipe = ignored});
        EXPECT_EQ(p.read(10, 10s), "0 1 2 3 4 ");
        p.close_out();
        auto r = p.finish(10s);
        EXPECT_FALSE(r.timed_out);
        EXPECT_EQ(r.err, ignored ? write_error(EPIPE) : "");
        EXPECT_EQ(r.exit_code, ignored ? 1 : -1);
        EXPECT_EQ(r.signal, ignored ? 0 : SIGPIPE);
    }
}

TEST(Countlist, ReportsAFailedWriteAndStopsAtOnce)
{
    struct Case {
        child::Stream out;
        const char *count;
        int error;
    };
    const Case cases[] = {
        {child::Stream::dev_full, "2147483647", ENOSPC}, // fails in the loop
        {child::Stream::dev_full, "3", ENOSPC},          // fails at the final flush
        {child::Stream::dev_full, "0", ENOSPC},          // the line end alone
        {child::Stream::closed, "2147483647", EBADF},
        {child::Stream::closed, "5", EBADF},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "output " << c.out << ", count " << c.count << ": "
                                        << std::strerror(c.error));
        auto r = child::run(countlist, {c.count}, {}, {.out = c.out});
        EXPECT_FALSE(r.timed_out);
        EXPECT_EQ(r.err, write_error(c.error));
        EXPECT_EQ(r.exit_code, 1);
    }
}

} // namespace
