// The programs on a pseudo-terminal, as a person at a terminal meets them. The
// terminal ends each line with "\r\n" and echoes what is typed.
#include "child_process.hpp"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

const std::string countlist = COUNTLIST_PATH;
const std::string sumthree = SUMTHREE_PATH;
const std::string prompt = "Please enter three integers:\r\n";

std::string write_error(const char *program)
{
    return std::string(program) + ": write error: " + std::strerror(EIO) + '\n';
}

TEST(Terminal, SumthreeShowsThePromptWaitsForThreeIntegersAndSumsWhatIsTyped)
{
    child::Process p(sumthree, {}, {.in = child::Stream::terminal, .out = child::Stream::terminal});
    EXPECT_EQ(p.read(prompt.size(), 10s), prompt);
    p.write("1\r");                     // Enter
    EXPECT_EQ(p.read(3, 10s), "1\r\n"); // the echo
    EXPECT_EQ(p.read(1, 300ms), "");    // and nothing more: still waiting
    p.write("-2 100\r");
    auto r = p.finish();
    EXPECT_EQ(r.out, "-2 100\r\nTheir sum is = 99 (rv = 3)\r\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.exit_code, 0);
}

TEST(Terminal, CountlistShowsItsLine)
{
    auto r = child::run(countlist, {"3"}, {}, {.out = child::Stream::terminal});
    EXPECT_EQ(r.out, "0 1 2 \r\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.exit_code, 0);
}

// A gone terminal fails each write at once, not only at the final flush; with
// its standard input open and silent, sumthree must not wait to read after a
// failed prompt.
TEST(Terminal, AGoneTerminalIsAWriteErrorAndNothingWaitsAfterIt)
{
    struct Case {
        const char *name;
        const std::string &path;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"countlist", countlist, {"3"}},
        {"countlist", countlist, {"2147483647"}},
        {"sumthree", sumthree, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << ' ' << testing::PrintToString(c.args));
        child::Process p(c.path, c.args, {.out = child::Stream::gone_terminal});
        auto r = p.wait(5s);
        EXPECT_FALSE(r.timed_out);
        EXPECT_EQ(r.err, write_error(c.name));
        EXPECT_EQ(r.exit_code, 1);
    }
}

TEST(Terminal, SumthreeReportsATerminalThatWentAwayAfterThePrompt)
{
    child::Process p(sumthree, {}, {.out = child::Stream::terminal});
    EXPECT_EQ(p.read(prompt.size(), 10s), prompt);
    p.close_out();
    p.write("1 2 3\n");
    auto r = p.finish(5s);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.err, write_error("sumthree"));
    EXPECT_EQ(r.exit_code, 1);
}

} // namespace
