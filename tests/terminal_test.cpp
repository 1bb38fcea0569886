// The programs on a pseudo-terminal, as a person at a terminal meets them. The
// terminal ends each line with "\r\n" and echoes what is typed.
#include "messages.hpp"
#include "programs.hpp"

#include <cerrno>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using programs::countlist;
using programs::sumthree;
const std::string prompt = messages::prompt + "\r\n";

class Terminal : public testing::Test {
protected:
    void SetUp() override
    {
        if (programs::windows)
            GTEST_SKIP() << "the Windows programs have no terminals";
        if (const std::string why = child::no_terminal(); !why.empty())
            GTEST_SKIP() << "this machine gives no pseudo-terminal: " << why;
    }
};

TEST_F(Terminal, SumthreeShowsThePromptWaitsForThreeIntegersAndSumsWhatIsTyped)
{
    auto p = programs::start(sumthree, {}, {.in = child::Stream::terminal, .out = child::Stream::terminal});
    EXPECT_EQ(p.read(prompt, programs::patience()), prompt);
    p.write("1\r");                                            // Enter
    EXPECT_EQ(p.read("1\r\n", programs::patience()), "1\r\n"); // the echo
    EXPECT_EQ(p.read(1, 300ms), "");                           // and nothing more: still waiting
    p.write("-2 100\r");
    auto r = p.finish(programs::patience());
    EXPECT_EQ(r.out, "-2 100\r\n" + messages::sum_line(99, 3) + "\r\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.exit_code, 0);
}

// Ctrl+D at the start of a line ends the input, which ends the sum early.
TEST_F(Terminal, SumthreeEndsItsInputAtTheEndOfFileKeyAtTheStartOfALine)
{
    auto p = programs::start(sumthree, {}, {.in = child::Stream::terminal, .out = child::Stream::terminal});
    EXPECT_EQ(p.read(prompt, programs::patience()), prompt);
    p.write("4 5\r");
    EXPECT_EQ(p.read("4 5\r\n", programs::patience()), "4 5\r\n");
    p.write(std::string(1, programs::end_of_input_key - '@'));
    auto r = p.finish(programs::patience());
    EXPECT_EQ(r.out, messages::sum_line(9, 2) + "\r\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.exit_code, 0);
}

TEST_F(Terminal, CountlistShowsItsLine)
{
    auto r = programs::run(countlist, {"3"}, {}, {.out = child::Stream::terminal});
    EXPECT_EQ(r.out, "0 1 2 \r\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.exit_code, 0);
}

// A terminal's window closed under a shell: the hang-up sends SIGHUP to the
// shell, the session's leader, which passes it on to its job, as an interactive
// shell does; meanwhile the job may meet the gone terminal first. Either way the
// job ends promptly: silently by the signal, or reporting the failed write.
TEST_F(Terminal, AHangUpUnderAShellEndsItsJobBySignalOrByAReportedWriteError)
{
    // The job reads the terminal too, as a shell's foreground job does. The shell
    // passes the signal on to its process group; the subshell that runs the job
    // catches it, so that the job's own action is the default, and says how the
    // job ended, "exit 129" for the signal, on the job's standard error. The
    // shells' own words go nowhere: their word for the signal, and bash 5.3's
    // for a second wait on a job that the first one already reaped.
    const std::string shell = "trap 'trap \"\" HUP; kill -HUP 0' HUP; exec 3<&0 4>&2 2>/dev/null; "
                              "( trap : HUP; \"$@\" <&3 2>&4 3<&- 4>&-; echo \"exit $?\" >&4 ) & "
                              "wait; wait"; // the signal interrupts the first wait
    struct Case {
        const programs::Program &program;
        std::vector<std::string> args;
        std::string first;
    };
    const Case cases[] = {
        {countlist, {"2147483647"}, "0 1 2 3 4 "},
        {sumthree, {}, prompt},
    };
    for (const auto &c : cases) {
        for (int run = 0; run < 3; run++) {
            SCOPED_TRACE(testing::Message() << c.program.name << ", run " << run);
            std::vector<std::string> args = {"-c", shell, "bash", programs::executable(c.program)};
            for (const auto &word : programs::command(c.program, c.args))
                args.push_back(word);
            child::Process p(
                BASH_PATH, args, {.in = child::Stream::terminal, .out = child::Stream::controlling_terminal});
            EXPECT_EQ(p.read(c.first, programs::patience()), c.first);
            p.close_out();
            auto r = p.finish(programs::patience());
            EXPECT_FALSE(r.timed_out);
            // The signal may also come after the report, while the job exits. And a
            // closing terminal ends a read before its writes fail: sumthree's sum
            // line may still be taken in that moment, and lost with the terminal.
            const auto reported = programs::write_error(c.program, EIO);
            const bool taken = &c.program == &sumthree && r.err == "exit 0\n";
            EXPECT_TRUE(r.err == "exit 129\n" || r.err == reported + "exit 1\n" || r.err == reported + "exit 129\n" ||
                        taken)
                << "neither ended by SIGHUP, silently, nor by a reported write error: "
                << testing::PrintToString(r.err);
        }
    }
}

} // namespace
