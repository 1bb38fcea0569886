// The runner that every other test stands on.
#include "child_process.hpp"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

const std::string sh = SH_PATH;

// Without /proc, which not every system has: the descriptors open below a bound
// far above any that a test opens.
int open_descriptors()
{
    int n = 0;
    for (int fd = 0; fd < 1024; fd++)
        n += ::fcntl(fd, F_GETFD) != -1;
    return n;
}

// Whether the test process has a child that is not reaped, running or not.
bool has_children()
{
    errno = 0;
    return ::waitpid(-1, nullptr, WNOHANG) != -1 || errno != ECHILD;
}

// A pipe whose write end every process that a child starts inherits: its read
// end comes to end of file once all of them have gone, reaped or not, which
// needs nothing of the system beyond POSIX.
class Witness {
public:
    Witness()
    {
        int fds[2];
        if (::pipe(fds) != 0)
            throw std::system_error(errno, std::generic_category(), "pipe");
        read_ = fds[0];
        write_ = fds[1];
        ::fcntl(read_, F_SETFD, FD_CLOEXEC);
    }
    ~Witness()
    {
        ::close(read_);
        close_write();
    }
    Witness(const Witness &) = delete;
    Witness &operator=(const Witness &) = delete;
    // Once the child has started with it.
    void close_write()
    {
        if (write_ >= 0)
            ::close(write_);
        write_ = -1;
    }
    // Whether every holder has gone within the limit.
    bool all_gone(std::chrono::milliseconds limit) const
    {
        pollfd p = {read_, POLLIN, 0};
        char byte;
        return ::poll(&p, 1, static_cast<int>(limit.count())) == 1 && ::read(read_, &byte, 1) == 0;
    }

private:
    int read_ = -1;
    int write_ = -1;
};

TEST(ChildProcess, FeedsALargeInputWhileDrainingTheOutput)
{
    // Far more than a pipe holds in either direction: a runner that writes all
    // of the input before reading any output deadlocks here.
    std::string input;
    for (int i = 0; input.size() < (4u << 20); i++)
        input += std::to_string(i) + '\n';
    auto r = child::run(CAT_PATH, {}, input);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.out.size(), input.size());
    EXPECT_TRUE(r.out == input);
    EXPECT_EQ(r.exit_code, 0);
}

TEST(ChildProcess, AStartThatFailsLeavesNoDescriptorOpen)
{
    child::run(TRUE_PATH, {}); // the runner's one-time set-up may open descriptors
    // Not a path such as /nonexistent, which a build machine may have, closed to its user.
    const auto folder = child::temporary_folder("child_process_test");
    const auto missing = folder / "missing" / "program";
    const std::string no_terminal = child::no_terminal();
    const int before = open_descriptors();
    for (auto out : {child::Stream::pipe, child::Stream::terminal, child::Stream::gone_terminal}) {
        if (out != child::Stream::pipe && !no_terminal.empty())
            continue;
        SCOPED_TRACE(testing::Message() << "output " << out);
        try {
            auto r = child::run(missing.string(), {}, {}, {.out = out});
            EXPECT_EQ(r.exit_code, 127) << "a start that fails without a throw must exit 127";
        } catch (const std::system_error &e) {
            EXPECT_EQ(e.code(), std::errc::no_such_file_or_directory);
        }
    }
    for (auto in : {child::Stream::dev_full, child::Stream::gone_terminal, child::Stream::terminal}) {
        SCOPED_TRACE(testing::Message() << "input " << in << " with output to a pipe");
        EXPECT_THROW(child::Process(TRUE_PATH, {}, {.in = in}), std::invalid_argument);
    }
    EXPECT_EQ(open_descriptors(), before);
    std::filesystem::remove(folder);
    if (!no_terminal.empty())
        GTEST_SKIP() << "the rows of a terminal's output, as this machine gives no pseudo-terminal: " << no_terminal;
}

// A read for more than the child writes ends with the output, pipe or
// terminal, not at its limit: a test that waited that out would only be slow.
TEST(ChildProcess, AReadEndsAtTheEndOfTheOutputNotAtItsLimit)
{
    const std::string no_terminal = child::no_terminal();
    for (auto out : {child::Stream::pipe, child::Stream::terminal}) {
        if (out != child::Stream::pipe && !no_terminal.empty())
            continue;
        SCOPED_TRACE(testing::Message() << "output " << out);
        for (bool expected : {false, true}) {
            child::Process p(sh, {"-c", "printf ab"}, {.out = out});
            const auto start = std::chrono::steady_clock::now();
            EXPECT_EQ(expected ? p.read("abcdef", 10s) : p.read(6, 10s), "ab");
            EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
            EXPECT_EQ(p.finish().exit_code, 0);
        }
    }
    if (!no_terminal.empty())
        GTEST_SKIP() << "the rows of a terminal's output, as this machine gives no pseudo-terminal: " << no_terminal;
}

// Both have ended and wait to be reaped when the younger is finished first: a
// runner that reaped any child would take the older one's status there.
TEST(ChildProcess, AFinishedProcessStaysFinishedAndLeavesOthersAlone)
{
    child::Process first(sh, {"-c", "exit 3"});
    child::Process second(sh, {"-c", "exit 4"});
    EXPECT_EQ(first.read(1, 10s), "");
    EXPECT_EQ(second.read(1, 10s), "");
    auto r = second.finish();
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.exit_code, 4);
    EXPECT_EQ(first.finish().exit_code, 3);
    EXPECT_EQ(first.finish().exit_code, 3);
    EXPECT_EQ(second.finish().exit_code, 4);
}

// A test may be started with signals blocked or ignored (nohup, a CI's
// runner): its children start as a shell's do, with none blocked and SIGPIPE
// and SIGHUP at their defaults, so that a child that raises one ends by it.
TEST(ChildProcess, AChildStartsWithNoSignalBlockedAndSIGPIPEAndSIGHUPAtTheirDefaults)
{
    for (int signal : {SIGPIPE, SIGHUP}) {
        for (bool blocked : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << "signal " << signal << (blocked ? " blocked" : " ignored") << " in the parent");
            sigset_t set;
            sigset_t old;
            sigemptyset(&set);
            sigaddset(&set, signal);
            auto old_action = std::signal(signal, SIG_DFL);
            if (blocked)
                ::pthread_sigmask(SIG_BLOCK, &set, &old);
            else
                std::signal(signal, SIG_IGN);
            child::Outcome r;
            std::string error;
            try {
                r = child::run(sh,
                               {"-c", "kill -s " + std::string(signal == SIGPIPE ? "PIPE" : "HUP") + " $$; exit 3"});
            } catch (const std::exception &e) {
                error = e.what();
            }
            if (blocked)
                ::pthread_sigmask(SIG_SETMASK, &old, nullptr);
            std::signal(signal, old_action);
            EXPECT_EQ(error, "");
            EXPECT_EQ(r.signal, signal) << "exit status " << r.exit_code;
        }
    }
}

// What a test program may inherit from whoever started it, set up for the
// scope of one row and put back after it.
class Parent {
public:
    enum Condition { ignores_sigchld, interrupts_every_wait };
    explicit Parent(Condition condition) : condition_(condition)
    {
        if (condition == ignores_sigchld) {
            std::signal(SIGCHLD, SIG_IGN);
        } else {
            // A handler without SA_RESTART, every 50 µs: any wait not retried fails with EINTR.
            struct sigaction action = {};
            action.sa_handler = [](int) {};
            sigaction(SIGALRM, &action, &old_);
            itimerval often = {{0, 50}, {0, 50}};
            setitimer(ITIMER_REAL, &often, nullptr);
        }
    }
    ~Parent()
    {
        if (condition_ == ignores_sigchld) {
            std::signal(SIGCHLD, SIG_DFL);
        } else {
            itimerval never = {};
            setitimer(ITIMER_REAL, &never, nullptr);
            sigaction(SIGALRM, &old_, nullptr);
        }
    }
    Parent(const Parent &) = delete;
    Parent &operator=(const Parent &) = delete;

private:
    Condition condition_;
    struct sigaction old_ = {};
};

TEST(ChildProcess, EveryEndingReapsTheChildWhateverTheParentLeftSet)
{
    enum Ending { finished, timed_out, destroyed_unfinished };
    for (auto condition : {Parent::ignores_sigchld, Parent::interrupts_every_wait}) {
        for (auto ending : {finished, timed_out, destroyed_unfinished}) {
            SCOPED_TRACE(testing::Message() << "parent condition " << condition << ", ending " << ending);
            std::vector<child::Outcome> outcomes;
            std::string error;
            {
                Parent parent(condition);
                try {
                    for (int i = 0; i < 20; i++) {
                        child::Process p(sh, {"-c", ending == finished ? "exit 3" : "sleep 30"});
                        if (ending == finished)
                            outcomes.push_back(p.finish());
                        else if (ending == timed_out)
                            outcomes.push_back(p.finish(10ms));
                    }
                } catch (const std::exception &e) {
                    error = e.what();
                }
            } // checked with the parent's conditions undone, so that nothing here is interrupted
            EXPECT_EQ(error, "");
            for (const auto &r : outcomes) {
                EXPECT_EQ(r.timed_out, ending == timed_out);
                EXPECT_EQ(r.exit_code, ending == finished ? 3 : -1);
                EXPECT_EQ(r.signal, ending == timed_out ? SIGKILL : 0);
            }
            EXPECT_FALSE(has_children());
        }
    }
}

// Whatever a script starts in the background inherits the witness, and none of it may outlive the row.
TEST(ChildProcess, AMisbehavingChildIsFedAndEndsWithAllThatItStarted)
{
    struct Case {
        const char *what;
        const char *script;
        std::size_t input;
        std::chrono::milliseconds limit;
        bool timed_out;
        int exit_code;
    };
    const Case cases[] = {
        {"closes its output, then reads all of its input",
         "exec >&- 2>&-; cat >/dev/null; exit 7",
         1u << 20,
         10s,
         false,
         7},
        {"waits for a process of its own past the time-out", "sleep 30 & wait", 0, 200ms, true, -1},
        {"leaves a process of its own behind that holds the output", "sleep 30 & exit 5", 0, 10s, false, 5},
        {"leaves a process of its own behind on other output", "sleep 30 >/dev/null 2>&1 & exit 6", 0, 10s, false, 6},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Witness witness;
        child::Process p(sh, {"-c", c.script});
        witness.close_write();
        p.write(std::string(c.input, 'x'));
        auto r = p.finish(c.limit);
        EXPECT_EQ(r.timed_out, c.timed_out);
        EXPECT_EQ(r.exit_code, c.exit_code);
        EXPECT_TRUE(witness.all_gone(5s)) << "a process that the child started is still running";
    }
}

TEST(ChildProcess, SetsTheVariablesItIsGivenOverTheInheritedEnvironment)
{
    ::setenv("CHILD_PROCESS_TEST_KEPT", "kept", 1);
    ::setenv("CHILD_PROCESS_TEST_SET", "inherited", 1);
    const std::string value = "a value with a space, a ' and a \"";
    auto r = child::run(sh,
                        {"-c", "printf '%s|%s|%s' \"$CHILD_PROCESS_TEST_KEPT\" \"$CHILD_PROCESS_TEST_SET\" \"$NEW\""},
                        {},
                        {.environment = {{"CHILD_PROCESS_TEST_SET", value}, {"NEW", "new"}}});
    EXPECT_EQ(r.out, "kept|" + value + "|new");
    EXPECT_EQ(r.exit_code, 0);
}

} // namespace
