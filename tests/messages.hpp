// What the programs write, from tests/messages.cmake, the one place that says
// it for every test: the prompt, the sum line and the write error's report,
// each without its line end.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace messages {

inline const std::string prompt = MESSAGE_PROMPT;

inline std::string sum_line(int sum, int rv)
{
    char line[128];
    std::snprintf(line, sizeof line, MESSAGE_SUM, sum, rv);
    return line;
}

inline std::string write_error(const std::string &program, const char *reason)
{
    char line[256];
    std::snprintf(line, sizeof line, MESSAGE_WRITE_ERROR, program.c_str(), reason);
    return line;
}

// A failed check whose text holds a message names every file that holds the
// messages, to change together: any of a format's literal runs, as "Their sum
// is = ", shows it.
class Source : public testing::EmptyTestEventListener {
    void OnTestPartResult(const testing::TestPartResult &result) override
    {
        const std::string_view text = result.message();
        for (std::string_view format : {MESSAGE_PROMPT, MESSAGE_SUM, MESSAGE_WRITE_ERROR}) {
            for (std::size_t at = 0; at < format.size();) {
                const std::size_t end = std::min(format.find('%', at), format.size());
                if (result.failed() && end - at > 3 && text.find(format.substr(at, end - at)) != text.npos) {
                    std::printf("A message is written by countlist/countlist.cpp or sumthree/sumthree.cpp, "
                                "stated by man/countlist.1.in, man/sumthree.1.in and README.md, and given to "
                                "the tests by tests/messages.cmake: a change is made in each.\n");
                    return;
                }
                at = end + 2; // past "%d" or "%s"
            }
        }
    }
};
inline const bool source_listens = (testing::UnitTest::GetInstance()->listeners().Append(new Source), true);

} // namespace messages
