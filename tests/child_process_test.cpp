// The runner that every other test stands on.
#include "child_process.hpp"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

long open_descriptors()
{
    long n = 0;
    for ([[maybe_unused]] const auto &entry : std::filesystem::directory_iterator("/proc/self/fd"))
        n++;
    return n;
}

TEST(ChildProcess, FeedsALargeInputWhileDrainingTheOutput)
{
    // Far more than a pipe holds in either direction: a runner that writes all
    // of the input before reading any output deadlocks here.
    std::string input;
    for (int i = 0; input.size() < (4u << 20); i++)
        input += std::to_string(i) + '\n';
    auto r = child::run("/bin/cat", {}, input);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.out.size(), input.size());
    EXPECT_TRUE(r.out == input);
    EXPECT_EQ(r.exit_code, 0);
}

TEST(ChildProcess, AStartThatFailsLeavesNoDescriptorOpen)
{
    child::run("/bin/true", {}); // the runner's one-time set-up may open descriptors
    const long before = open_descriptors();
    for (auto out : {child::Stream::pipe, child::Stream::terminal, child::Stream::gone_terminal}) {
        SCOPED_TRACE(testing::Message() << "output " << out);
        EXPECT_THROW(child::Process("/nonexistent/program", {}, {.out = out}), std::system_error);
    }
    for (auto in : {child::Stream::dev_full, child::Stream::gone_terminal, child::Stream::terminal}) {
        SCOPED_TRACE(testing::Message() << "input " << in << " with output to a pipe");
        EXPECT_THROW(child::Process("/bin/true", {}, {.in = in}), std::invalid_argument);
    }
    EXPECT_EQ(open_descriptors(), before);
}

TEST(ChildProcess, AFinishedProcessStaysFinishedAndLeavesOthersAlone)
{
    child::Process first("/bin/sh", {"-c", "exit 3"});
    child::Process second("/bin/sh", {"-c", "exit 4"});
    EXPECT_EQ(second.read(1, 10s), ""); // second has ended, and waits to be reaped
    EXPECT_EQ(first.finish().exit_code, 3);
    EXPECT_EQ(first.finish().exit_code, 3);
    auto r = second.finish();
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.exit_code, 4);
}

} // namespace
