#include "child_process.hpp"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

const std::string sumthree = SUMTHREE_PATH;
const std::string prompt = "Please enter three integers:\n";

std::string sum_line(long long sum, int rv)
{
    return "Their sum is = " + std::to_string(sum) + " (rv = " + std::to_string(rv) + ")\n";
}

std::string write_error(int error)
{
    return std::string("sumthree: write error: ") + std::strerror(error) + '\n';
}

TEST(Sumthree, SumsWhatTheReadConvertsAndTellsHowMany)
{
    struct Case {
        std::string input;
        long long sum;
        int rv;
    };
    const Case cases[] = {
        {"1 2 3\n", 6, 3},
        {"10\n-4\n7\n", 13, 3},
        {"\t 1\n\n 2\t3", 6, 3},
        {"-1 -2 -3\n", -6, 3},
        {"010 010 010\n", 30, 3},
        {"+5 -0 7\n", 12, 3},
        {"2147483647 1 0\n", -2147483648LL, 3},
        {"-2147483648 -1 0\n", 2147483647, 3},
        {"2147483647 2147483647 2147483647\n", 2147483645, 3},
        {"1 2 3 4\n", 6, 3},
        {"1 2 3abc\n", 6, 3},
        {"1,2,3\n", 1, 1},
        {"1 2", 3, 2},
        {"1 2 +", 3, 2},
        {"0x10 1 2\n", 0, 1},
        {"abc\n", 0, 0},
        {"", 0, -1},
        {" \n\t\n", 0, -1},
        // Digits past the int range saturate; a wrap would make 4294967299 into 3.
        {"4294967299 0 0\n", 2147483647, 3},
        {"-4294967299 0 0\n", -2147483648LL, 3},
        // Past long long, C leaves the read undefined; these two pin the GNU C
        // library's saturation, and fail on a library that does otherwise.
        {"99999999999999999999999 0 -1\n", 2147483646, 3},
        {"-99999999999999999999999 0 1\n", -2147483647, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.input));
        auto r = child::run(sumthree, {}, c.input);
        EXPECT_EQ(r.out, prompt + sum_line(c.sum, c.rv));
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.exit_code, 0);
    }
}

TEST(Sumthree, PromptsOverAPipeBeforeTheReadAndWaitsForAllThree)
{
    child::Process p(sumthree, {});
    EXPECT_EQ(p.read(prompt.size(), 10s), prompt);
    p.write("1\n2\n");
    EXPECT_EQ(p.read(1, 200ms), "");
    p.write("3\n");
    auto r = p.finish();
    EXPECT_EQ(r.out, sum_line(6, 3));
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.exit_code, 0);
}

TEST(Sumthree, IgnoresItsArguments)
{
    auto r = child::run(sumthree, {"5", "--help", "-"}, "1 2 3\n");
    EXPECT_EQ(r.out, prompt + sum_line(6, 3));
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.exit_code, 0);
}

TEST(Sumthree, TakesAClosedStandardInputAsEndOfInput)
{
    auto r = child::run(sumthree, {}, {}, {.in = child::Stream::closed});
    EXPECT_EQ(r.out, prompt + sum_line(0, -1));
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.exit_code, 0);
}

TEST(Sumthree, ReportsAFailedPrompt)
{
    struct Case {
        child::Stream out;
        int error;
    };
    for (const auto &c : {Case{child::Stream::dev_full, ENOSPC}, Case{child::Stream::closed, EBADF}}) {
        SCOPED_TRACE(testing::Message() << "output " << c.out << ": " << std::strerror(c.error));
        auto r = child::run(sumthree, {}, "1 2 3\n", {.out = c.out});
        EXPECT_EQ(r.err, write_error(c.error));
        EXPECT_EQ(r.exit_code, 1);
    }
}

// The prompt got through; the reader then went away before the sum line.
TEST(Sumthree, EndsOnABrokenPipeSilentlyOrWithAReportWhenSigpipeIsIgnored)
{
    for (bool ignored : {false, true}) {
        SCOPED_TRACE(ignored ? "SIGPIPE ignored" : "SIGPIPE at its default");
        child::Process p(sumthree, {}, {.ignore_sigpipe = ignored});
        EXPECT_EQ(p.read(prompt.size(), 10s), prompt);
        p.close_out();
        p.write("1 2 3\n");
        auto r = p.finish();
        EXPECT_EQ(r.err, ignored ? write_error(EPIPE) : "");
        EXPECT_EQ(r.exit_code, ignored ? 1 : -1);
        EXPECT_EQ(r.signal, ignored ? 0 : SIGPIPE);
    }
}

TEST(Sumthree, ReadsTheLineThatCountlistWrites)
{
    // pipefail: the status is 0 only if both programs exit 0.
    auto r = child::run("/bin/bash", {"-c", "set -o pipefail; \"$0\" 3 | \"$1\"", COUNTLIST_PATH, sumthree});
    EXPECT_EQ(r.out, prompt + sum_line(3, 3));
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.exit_code, 0);
}

} // namespace
