#include "programs.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using programs::countlist;
using programs::text;

// The line countlist writes for a count of n, built independently of it.
std::string line(int n)
{
    std::string text;
    for (int i = 0; i < n; i++)
        text += std::to_string(i) + ' ';
    return text + '\n';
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
        {{"100000"}, line(100000)}, // far more than any output buffer
        {{"--help"}, "\n"},
        {{"- 3"}, "\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        auto r = programs::run(countlist, c.args);
        EXPECT_EQ(r.out, text(c.out));
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.exit_code, 0);
    }
}

// A count below INT_MIN is INT_MIN, an empty line; each of these, wrapped into
// the int range instead, would be a short positive count, and a line of it.
TEST(Countlist, SaturatesCountsBelowTheIntRange)
{
    for (const char *arg : {"-4294967293", "-4294967295", "-8589934588", "-99999999999999999999999"}) {
        SCOPED_TRACE(arg);
        auto r = programs::run(countlist, {arg});
        EXPECT_EQ(r.out, text("\n"));
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.exit_code, 0);
    }
}

// A count past INT_MAX must give the endless line of INT_MAX, not a short line
// from a wrapped value (4294967299 wraps to 3), so a bounded prefix tells them apart.
TEST(Countlist, SaturatesCountsAboveTheIntRange)
{
    std::string expected = line(1000);
    expected.pop_back(); // the line end of INT_MAX integers is far beyond
    for (const char *arg : {"2147483647", "2147483648", "4294967299", "99999999999999999999999"}) {
        SCOPED_TRACE(arg);
        auto p = programs::start(countlist, {arg});
        EXPECT_EQ(p.read(expected, programs::patience()), expected);
        p.close_out();
        programs::expect_broken_pipe(p.finish(programs::patience()), countlist, false);
    }
}

} // namespace
