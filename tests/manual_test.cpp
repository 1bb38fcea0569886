#include "child_process.hpp"
#include "messages.hpp"
#include "rendered.hpp"

#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

const std::string groff = GROFF_PATH;
const std::string pages = MAN_DIR;

TEST(ManualPages, RenderWithoutWarningsAndHaveTheUsualSections)
{
    for (const std::string name : {"countlist", "sumthree"}) {
        SCOPED_TRACE(name);
        const std::string page = name + ".1";
        auto checked = child::run(groff, {"-man", "-Tutf8", "-ww", "-z", pages + "/" + page});
        EXPECT_EQ(checked.err, "");
        EXPECT_EQ(checked.exit_code, 0);

        // -P-cbou: plain text, without overstriking or escape sequences.
        auto shown = child::run(groff, {"-man", "-Tutf8", "-P-cbou", pages + "/" + page});
        EXPECT_EQ(shown.exit_code, 0);
        for (const char *section : {"NAME", "SYNOPSIS", "DESCRIPTION", "EXIT STATUS", "EXAMPLES"})
            EXPECT_NE(shown.out.find(std::string("\n") + section + "\n"), std::string::npos) << section;
        EXPECT_NE(shown.out.find("saturates"), std::string::npos);
    }
}

// At 80 columns, as man shows it in a terminal of that width, by groff and by
// mandoc: no line runs past it, and each message stands whole on one line,
// unhyphenated, so that a search finds it.
TEST(ManualPages, ShowEveryMessageWholeAt80Columns)
{
    const std::string mandoc = MANDOC_PATH;
    for (const std::string name : {"countlist", "sumthree"})
        for (const bool by_mandoc : {false, true}) {
            if (by_mandoc && mandoc.empty())
                continue;
            SCOPED_TRACE(name + (by_mandoc ? ", by mandoc" : ", by groff"));
            const std::string shown = rendered(pages + "/" + name + ".1", by_mandoc ? mandoc : "");
            std::istringstream lines(shown);
            for (std::string line; std::getline(lines, line);)
                EXPECT_LE(line.size(), 80u) << line;
            for (const auto &message : {messages::write_error(name, "Input/output error"),
                                        messages::write_error(name, "Broken pipe"),
                                        messages::write_error(name, "No space left on device")})
                EXPECT_NE(shown.find(message), std::string::npos) << "not on one line: " << message;
        }
}

// mandoc's lint, stricter than groff's warnings, finds nothing to say.
TEST(ManualPages, PassMandocsLintWithoutAWarning)
{
    const std::string mandoc = MANDOC_PATH;
    if (mandoc.empty())
        GTEST_SKIP() << "mandoc is not installed";
    for (const std::string name : {"countlist", "sumthree"}) {
        SCOPED_TRACE(name);
        auto linted = child::run(mandoc, {"-T", "lint", "-W", "warning", pages + "/" + name + ".1"});
        EXPECT_EQ(linted.out + linted.err, "");
        EXPECT_EQ(linted.exit_code, 0);
    }
}

} // namespace
