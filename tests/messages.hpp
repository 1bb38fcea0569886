// What the programs write, from tests/messages.cmake, the one place that says
// it for every test: the prompt, the sum line and the write error's report,
// each without its line end.
#pragma once

#include <cstdio>
#include <string>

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

} // namespace messages
