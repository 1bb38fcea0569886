#include "child_process.hpp"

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
        EXPECT_NE(shown.out.find(name + ' ' + VERSION), std::string::npos) << "the version";
        EXPECT_NE(shown.out.find("saturates"), std::string::npos);
        EXPECT_NE(shown.out.find("write error"), std::string::npos);
    }
}

} // namespace
