// The manual pages as a reader sees them at 80 columns, for every test that reads them.
#pragma once

#include "child_process.hpp"

#include <regex>
#include <string>

#include <gtest/gtest.h>

// The page as plain text, by groff or, given its path, by mandoc, whose bold
// and underlining are overstruck characters.
inline std::string rendered(const std::string &page, const std::string &mandoc = "")
{
    auto shown = mandoc.empty() ? child::run(GROFF_PATH, {"-man", "-Tascii", "-P-cbou", "-rLL=80n", page})
                                : child::run(mandoc, {"-T", "ascii", "-O", "width=80", page});
    EXPECT_EQ(shown.exit_code, 0) << page;
    return std::regex_replace(shown.out, std::regex(".\b"), "");
}
