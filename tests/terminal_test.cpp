// The programs on a pseudo-terminal, as a person at a terminal meets them. The
// terminal ends each line with "\r\n" and echoes what is typed.
#include "programs.hpp"

#include <cerrno>
#include <csignal>
#include <string>
#include <vector>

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

TEST(Terminal, SumthreeReportsATerminalThatWentAwayAfterThePrompt)
{
    auto p = programs::start(sumthree, {}, {.out = child::Stream::terminal});
    EXPECT_EQ(p.read(prompt.size(), 10s), prompt);
    p.close_out();
    p.write("1 2 3\n");
    auto r = p.finish(5s);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.err, programs::write_error(sumthree, EIO));
    EXPECT_EQ(r.exit_code, 1);
}

// A terminal that hangs up ends a program at it by SIGHUP, silently; one started
// with SIGHUP ignored (nohup) finds its next write failing, and says so. The
// terminal hangs up once it has shown the first output.
TEST(Terminal, AHangUpEndsTheProgramSilentlyOrWithAReportWhenSighupIsIgnored)
{
    struct Case {
        const programs::Program &program;
        std::vector<std::string> args;
        std::string first;
        std::string input;
    };
    const Case cases[] = {
        {countlist, {"2147483647"}, "0 1 2 3 4 ", ""},
        {sumthree, {}, prompt, "1 2 3\n"},
    };
    for (const auto &c : cases) {
        for (bool ignored : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << c.program.name << ", SIGHUP " << (ignored ? "ignored" : "at its default"));
            // The shell leaves an ignored signal ignored for the program it becomes.
            std::vector<std::string> args = {
                "-c", std::string(ignored ? "trap '' HUP; " : "") + "exec \"$0\" \"$@\"", c.program.path};
            args.insert(args.end(), c.args.begin(), c.args.end());
            child::Process p(BASH_PATH, args, {.out = child::Stream::controlling_terminal});
            EXPECT_EQ(p.read(c.first.size(), 10s), c.first);
            p.close_out();
            p.write(c.input);
            auto r = p.finish(5s);
            EXPECT_FALSE(r.timed_out);
            EXPECT_EQ(r.err, ignored ? programs::write_error(c.program, EIO) : "");
            EXPECT_EQ(r.exit_code, ignored ? 1 : -1);
            EXPECT_EQ(r.signal, ignored ? 0 : SIGHUP);
        }
    }
}

} // namespace
