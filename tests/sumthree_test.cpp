#include "messages.hpp"
#include "programs.hpp"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using programs::sumthree;
using programs::text;

const std::string prompt = messages::prompt + '\n';

std::string sum_line(long long sum, int rv)
{
    return messages::sum_line(static_cast<int>(sum), rv) + '\n';
}

TEST(Sumthree, SumsWhatTheReadConvertsAndTellsHowMany)
{
    struct Case {
        std::string input;
        long long sum;
        int rv;
        bool gnu_only = false; // the result is the GNU C library's, where C leaves it undefined
        std::vector<std::string> args = {};
        child::Stream in = child::Stream::pipe;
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
        {"+", 0, 0},        // a sign began a number that never came: not end of input
        {"1-2-3\n", -4, 3}, // a sign ends the number before it
        {"0x10 1 2\n", 0, 1},
        {"abc\n", 0, 0},
        {"", 0, -1},
        {"", 0, -1, false, {}, child::Stream::closed},  // a closed standard input is end of input
        {"1 2 3\n", 6, 3, false, {"5", "--help", "-"}}, // arguments are ignored
        {" \n\t\n", 0, -1},
        // Digits past the int range saturate, in each of the three places; a wrap would make
        // 4294967299 into 3.
        {"4294967299 0 0\n", 2147483647, 3},
        {"-4294967299 0 0\n", -2147483648LL, 3},
        {"0 4294967299 0\n", 2147483647, 3},
        {"0 0 -4294967299\n", -2147483648LL, 3},
        // Past long long, the GNU C library saturates too.
        {"99999999999999999999999 0 -1\n", 2147483646, 3, true},
        {"-99999999999999999999999 0 1\n", -2147483647, 3, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << testing::PrintToString(c.input) << ", input " << c.in << ", arguments "
                                        << testing::PrintToString(c.args));
        auto r = programs::run(sumthree, c.args, c.input, {.in = c.in});
        if (c.gnu_only && !programs::gnu_libc) {
            // What C promises all the same: the prompt, then a sum line with the count.
            EXPECT_TRUE(r.out.starts_with(text(prompt))) << r.out;
            const auto rest = r.out.substr(std::min(r.out.size(), text(prompt).size()));
            int sum = 0;
            int rv = 0;
            EXPECT_EQ(std::sscanf(rest.c_str(), MESSAGE_SUM, &sum, &rv), 2) << r.out;
            EXPECT_EQ(rest, text(sum_line(sum, c.rv)));
        } else {
            EXPECT_EQ(r.out, text(prompt + sum_line(c.sum, c.rv)));
        }
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.exit_code, 0);
    }
}

TEST(Sumthree, PromptsOverAPipeBeforeTheReadAndWaitsForAllThree)
{
    auto p = programs::start(sumthree, {});
    EXPECT_EQ(p.read(text(prompt), programs::patience()), text(prompt));
    p.write("1\n2\n");
    EXPECT_EQ(p.read(1, 200ms), "");
    p.write("3\n");
    auto r = p.finish(programs::patience());
    EXPECT_EQ(r.out, text(sum_line(6, 3)));
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.exit_code, 0);
}

TEST(Sumthree, ReadsTheLineThatCountlistWrites)
{
    // pipefail: the status is 0 only if both programs exit 0. $3 is the
    // launcher, when there is one.
    auto r = child::run(BASH_PATH,
                        {"-c",
                         "set -o pipefail; ${3:+\"$3\"} \"$1\" 3 | ${3:+\"$3\"} \"$2\"",
                         "bash",
                         programs::countlist.path,
                         sumthree.path,
                         programs::launcher},
                        {},
                        {},
                        programs::patience());
    EXPECT_EQ(r.out, text(prompt + sum_line(3, 3)));
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.exit_code, 0);
}

} // namespace
