// The runner that every other test stands on.
#include "child_process.hpp"

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <sys/time.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

const std::string sh = SH_PATH;

long open_descriptors()
{
    long n = 0;
    for ([[maybe_unused]] const auto &entry : std::filesystem::directory_iterator("/proc/self/fd"))
        n++;
    return n;
}

// Whether the test process has a child that is not reaped, running or not.
bool has_children()
{
    errno = 0;
    return ::waitpid(-1, nullptr, WNOHANG) != -1 || errno != ECHILD;
}

// Whether pid has ended within the limit; a process that is dead but not yet
// reaped by whoever adopted it counts as ended.
bool ends(pid_t pid, std::chrono::milliseconds limit)
{
    for (auto deadline = std::chrono::steady_clock::now() + limit;; std::this_thread::sleep_for(10ms)) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), {});
        auto state = text.rfind(") ");
        if (!stat || (state != std::string::npos && text.compare(state, 3, ") Z") == 0))
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
    }
}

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
    const long before = open_descriptors();
    for (auto out : {child::Stream::pipe, child::Stream::terminal, child::Stream::gone_terminal}) {
        SCOPED_TRACE(testing::Message() << "output " << out);
        EXPECT_THROW(child::Process("/nonexistent/program", {}, {.out = out}), std::system_error);
    }
    for (auto in : {child::Stream::dev_full, child::Stream::gone_terminal, child::Stream::terminal}) {
        SCOPED_TRACE(testing::Message() << "input " << in << " with output to a pipe");
        EXPECT_THROW(child::Process(TRUE_PATH, {}, {.in = in}), std::invalid_argument);
    }
    EXPECT_EQ(open_descriptors(), before);
}

TEST(ChildProcess, AFinishedProcessStaysFinishedAndLeavesOthersAlone)
{
    child::Process first(sh, {"-c", "exit 3"});
    child::Process second(sh, {"-c", "exit 4"});
    EXPECT_EQ(second.read(1, 10s), ""); // second has ended, and waits to be reaped
    EXPECT_EQ(first.finish().exit_code, 3);
    EXPECT_EQ(first.finish().exit_code, 3);
    auto r = second.finish();
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.exit_code, 4);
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

// Each script writes the process number of whatever it starts in the
// background, on a line of its own; none of them may outlive the row.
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
        {"waits for a process of its own past the time-out", "sleep 30 & echo $!; wait", 0, 200ms, true, -1},
        {"leaves a process of its own behind that holds the output", "sleep 30 & echo $!", 0, 200ms, true, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        child::Process p(sh, {"-c", c.script});
        p.write(std::string(c.input, 'x'));
        auto r = p.finish(c.limit);
        EXPECT_EQ(r.timed_out, c.timed_out);
        EXPECT_EQ(r.exit_code, c.exit_code);
        std::istringstream pids(r.out);
        for (pid_t pid; pids >> pid;)
            EXPECT_TRUE(ends(pid, 5s)) << "process " << pid << " is still running";
    }
}

} // namespace
