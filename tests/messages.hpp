// What the programs write, from tests/messages.cmake, the one place that says
// it for every test: the prompt, the sum line and the write error's report,
// each without its line end.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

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

// Whether a failure's text compares values that differ in a message: of
// gtest's "Which is: ..." lines, a value each, some hold a literal run of a
// format (as "Their sum is = ") and some do not.
inline bool differs_in_a_message(std::string_view text)
{
    std::vector<std::string_view> values;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        if (const std::string_view line = text.substr(0, end); line.find("Which is: ") != line.npos)
            values.push_back(line);
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    for (std::string_view format : {MESSAGE_PROMPT, MESSAGE_SUM, MESSAGE_WRITE_ERROR}) {
        for (std::size_t at = 0; at < format.size();) {
            const std::size_t end = std::min(format.find('%', at), format.size());
            const std::string_view run = format.substr(at, end - at);
            const auto holding = std::count_if(
                values.begin(), values.end(), [run](std::string_view v) { return v.find(run) != v.npos; });
            if (run.size() > 3 && holding > 0 && holding < std::ssize(values))
                return true;
            at = end + 2; // past "%d" or "%s"
        }
    }
    return false;
}

// Where the compared text is a document's, not this file's, the failure names
// the document instead: within a Documented, no hint comes.
inline bool hinting = true;
struct Documented {
    Documented()
    {
        hinting = false;
    }
    ~Documented()
    {
        hinting = true;
    }
    Documented(const Documented &) = delete;
    Documented &operator=(const Documented &) = delete;
};

// Such a failure names the one file that gives the tests the messages.
class Source : public testing::EmptyTestEventListener {
    void OnTestPartResult(const testing::TestPartResult &result) override
    {
        if (hinting && result.failed() && differs_in_a_message(result.message()))
            std::printf("The messages that the tests expect are tests/messages.cmake's: where the programs' "
                        "message is meant to change, change it there.\n");
    }
};
inline const bool source_listens = (testing::UnitTest::GetInstance()->listeners().Append(new Source), true);

} // namespace messages
