// The programs on a pseudo-terminal, as a person at a terminal meets them. The
// terminal ends each line with "\r\n" and echoes what is typed.
#include "programs.hpp"

#include <string>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using programs::countlist;
using programs::sumthree;
const std::string prompt = "Please enter three integers:\r\n";

TEST(Terminal, SumthreeShowsThePromptWaitsForThreeIntegersAndSumsWhatIsTyped)
{
    auto p = programs::start(sumthree, {}, {.in = child::Stream::terminal, .out = child::Stream::terminal});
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
    auto r = programs::run(countlist, {"3"}, {}, {.out = child::Stream::terminal});
    EXPECT_EQ(r.out, "0 1 2 \r\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.exit_code, 0);
}

} // namespace
