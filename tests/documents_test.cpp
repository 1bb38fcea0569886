// Every example that the README and the manual pages show, a "$ command" line
// and the lines under it, is run, and must give what the document shows.
// bench/README.md shows none: its figures are the machine's.
#include "child_process.hpp"
#include "programs.hpp"
#include "rendered.hpp"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

struct Example {
    std::string command;
    std::string shown;
};

std::vector<std::string> lines_of(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Adds the examples of one block of lines: each "$ " line and the lines up to the next one.
void add_examples(const std::vector<std::string> &block, std::vector<Example> &examples)
{
    bool open = false;
    for (const auto &line : block) {
        if (line.starts_with("$ ")) {
            examples.push_back({line.substr(2), ""});
            open = true;
        } else if (open) {
            examples.back().shown += line + '\n';
        }
    }
}

// A fenced block may stand indented in a list; its lines lose the fence's indentation.
std::vector<Example> readme_examples(const std::string &path)
{
    std::ifstream file(path);
    std::vector<Example> examples;
    std::vector<std::string> block;
    bool fenced = false;
    std::size_t indent = 0;
    for (std::string line; std::getline(file, line);) {
        auto text = std::min(line.find_first_not_of(' '), line.size());
        if (line.compare(text, 3, "```") == 0) {
            if (fenced)
                add_examples(block, examples);
            block.clear();
            fenced = !fenced;
            indent = text;
        } else if (fenced) {
            block.push_back(line.substr(std::min(text, indent)));
        }
    }
    return examples;
}

std::vector<Example> page_examples(const std::string &page)
{
    std::vector<std::string> block;
    bool in_section = false;
    for (const auto &line : lines_of(rendered(page))) {
        bool heading = !line.empty() && line[0] != ' ';
        if (heading)
            in_section = line == "EXAMPLES";
        else if (in_section)
            block.push_back(line.substr(std::min(line.find_first_not_of(' '), line.size())));
    }
    while (!block.empty() && block.back().empty())
        block.pop_back();
    std::vector<Example> examples;
    add_examples(block, examples);
    return examples;
}

TEST(Documents, EveryExampleGivesWhatTheDocumentShows)
{
    const char *inherited = std::getenv("PATH");
    const std::string path = std::string(DOCUMENTS_PATH) + ':' + (inherited != nullptr ? inherited : "/usr/bin:/bin");
    // Not every system has a full device; the rest of a document's examples still run.
    const bool full_device = std::filesystem::exists("/dev/full");
    struct Document {
        std::string name;
        std::vector<Example> examples;
    };
    const Document documents[] = {
        {"README.md", readme_examples(README_PATH)},
        {"countlist.1", page_examples(MAN_DIR "/countlist.1")},
        {"sumthree.1", page_examples(MAN_DIR "/sumthree.1")},
    };
    int skipped = 0;
    for (const auto &document : documents) {
        EXPECT_FALSE(document.examples.empty()) << document.name << " shows no example: the reading is broken";
        // A document's examples run one after another in a folder of their own,
        // where one may leave a file for the next.
        const auto folder = child::temporary_folder("documents_test." + document.name);
        for (const auto &example : document.examples) {
            if (!full_device && example.command.find("/dev/full") != std::string::npos) {
                skipped++;
                continue;
            }
            SCOPED_TRACE(document.name + ": $ " + example.command);
            // What a terminal shows: standard output and standard error together.
            auto r = child::run(BASH_PATH,
                                {"-c", "cd \"$0\" && exec 2>&1 && " + example.command, folder.string()},
                                {},
                                {.environment = {{"PATH", path}}},
                                programs::patience());
            EXPECT_FALSE(r.timed_out);
            EXPECT_EQ(r.out, example.shown) << "standard error: " << testing::PrintToString(r.err) << ", exit status "
                                            << r.exit_code << ", signal " << r.signal;
        }
        std::filesystem::remove_all(folder);
    }
    if (skipped > 0)
        GTEST_SKIP() << skipped << " examples write to /dev/full, which this system does not have";
}

} // namespace

namespace {

// Every place where a document states a message, an exit status or a value of
// rv that no example of it shows, found by the words around it, which stay
// when the statement changes: what it states must be what the programs do,
// with the document's words for what varies.
TEST(Documents, StateEachMessageAsTheProgramsWriteIt)
{
    using programs::countlist;
    using programs::sumthree;
    auto sum = programs::run(sumthree, {}, "7 8 9\n");
    auto lines = lines_of(sum.out);
    ASSERT_EQ(lines.size(), 2u) << sum.out;
    const std::string &prompt = lines[0];
    auto report = programs::run(countlist, {"3"}, {}, {.out = child::Stream::closed}).err;
    // The sum line and the report with the words for what varies in them.
    auto with = [](std::string text, const std::vector<std::pair<std::string, std::string>> &words) {
        for (const auto &[shown, word] : words) {
            const auto at = text.find(shown);
            if (at == std::string::npos)
                ADD_FAILURE() << "the program wrote \"" << text << "\", which lacks \"" << shown << '"';
            else
                text.replace(at, shown.size(), word);
        }
        return text;
    };
    const std::string sum_line = with(lines[1], {{"24", "sum"}, {"(rv = 3)", "(rv = rv)"}});
    // The exit statuses and the values of rv, as the programs give them.
    auto status = [](const child::Outcome &r) { return std::to_string(r.exit_code); };
    auto rv = [](const child::Outcome &r) {
        std::smatch found;
        return std::regex_search(r.out, found, std::regex("[(]rv = (-?[0-9]+)[)]")) ? found[1].str() : r.out;
    };
    const std::string written = status(programs::run(countlist, {"3"}));
    const std::string summed = status(sum);
    const std::string failed = status(programs::run(countlist, {"3"}, {}, {.out = child::Stream::closed}));
    const std::string failed_sum = status(programs::run(sumthree, {}, "1 2 3", {.out = child::Stream::closed}));
    const std::string rv_at_end = rv(programs::run(sumthree, {}));
    const std::string rv_none = rv(programs::run(sumthree, {}, "x"));
    const std::string rv_all = rv(sum);
    const std::string rv_sign = rv(programs::run(sumthree, {}, "-"));
    // The ends of the range that a count or an integer saturates to, which the
    // programs' tests prove; the status a shell gives a program ended by
    // SIGPIPE; the key that ends a terminal's input, which Terminal.* types.
    const std::string int_max = std::to_string(std::numeric_limits<int>::max());
    const std::string int_min = std::to_string(std::numeric_limits<int>::min());
    const std::string by_sigpipe = std::to_string(128 + SIGPIPE);
    const std::string end_key = std::string("Ctrl+") + programs::end_of_input_key;
    report = report.substr(0, report.find('\n'));
    const std::string bad_descriptor = std::strerror(EBADF);
    // The README gives the GNU C library's words, as its users read them.
    const std::string hung_up = programs::gnu_libc ? std::strerror(EIO) : "Input/output error";
    std::ifstream file(README_PATH);
    const std::string readme{std::istreambuf_iterator<char>(file), {}};
    // Each renderer fills and breaks the lines its own way, so that any space
    // between two words of a pattern may be a line's end.
    struct Renderer {
        std::string name, mandoc;
    };
    std::vector<Renderer> renderers = {{"groff", ""}};
    if (!std::string(MANDOC_PATH).empty())
        renderers.push_back({"mandoc", MANDOC_PATH});
    for (const auto &renderer : renderers) {
        SCOPED_TRACE("the pages rendered by " + renderer.name);
        const std::string pages[] = {rendered(MAN_DIR "/countlist.1", renderer.mandoc),
                                     rendered(MAN_DIR "/sumthree.1", renderer.mandoc)};
        struct Statement {
            const char *document;
            const std::string &text;
            const char *around; // a regular expression whose group is the statement
            std::string written;
        };
        const Statement statements[] = {
            {"README.md",
             readme,
             "write one line to standard\nerror, `([^`]*)`",
             with(report, {{"countlist", "NAME"}, {bad_descriptor, "REASON"}})},
            {"README.md",
             readme,
             "as a rule reports the failed write,\n`([^`]*)`",
             with(report, {{"countlist", "NAME"}, {bad_descriptor, hung_up}})},
            {"README.md", readme, "Writes the prompt `([^`]*)`", prompt},
            {"README.md", readme, "Both programs exit ([0-9]+) once they have written", written},
            {"README.md", readme, "`NAME: write error: REASON`, and exit ([0-9]+)", failed},
            {"README.md", readme, "converted \\(read as numbers\\), or (-?[0-9]+)", rv_at_end},
            {"README.md", readme, "counts as the nearest end of it, (-?[0-9]+) or", int_max},
            {"README.md", readme, "counts as the nearest end of it, -?[0-9]+ or (-?[0-9]+)[.]", int_min},
            {"README.md", readme, "ends silently by SIGPIPE \\(status ([0-9]+) in a shell\\)", by_sigpipe},
            {"README.md", readme, "type the integers and Enter; (Ctrl[+][A-Z])", end_key},
            {"sumthree(1)", pages[1], "writes the prompt\n\n +([^\n]*)\n", prompt},
            {"sumthree(1)", pages[1], "writes the line\n\n +([^\n]*)\n", sum_line},
            {"countlist(1)",
             pages[0],
             "writes one line to standard error:\n\n +([^\n]*)\n",
             with(report, {{bad_descriptor, "reason"}})},
            {"sumthree(1)",
             pages[1],
             "writes one line to standard error:\n\n +([^\n]*)\n",
             with(report, {{"countlist", "sumthree"}, {bad_descriptor, "reason"}})},
            // The exit statuses and the values of rv.
            {"countlist(1)", pages[0], "EXIT STATUS\n +([0-9]+) +The line was written", written},
            {"countlist(1)", pages[0], "\n +([0-9]+) +The output could not be written", failed},
            {"countlist(1)", pages[0], "Broken pipe +and +exits +([0-9]+)", failed},
            {"sumthree(1)", pages[1], "EXIT STATUS\n +([0-9]+) +Both lines were written", summed},
            {"sumthree(1)", pages[1], "\n +([0-9]+) +The output could not be written", failed_sum},
            {"sumthree(1)", pages[1], "Broken pipe +and +exits +([0-9]+)", failed_sum},
            {"sumthree(1)", pages[1], "converted, +from +(-?[0-9]+)", rv_none},
            {"sumthree(1)", pages[1], "converted, +from +-?[0-9]+[ \n]+to +(-?[0-9]+)", rv_all},
            {"sumthree(1)", pages[1], "or +(-?[0-9]+) +when +the +input +ended +before", rv_at_end},
            {"sumthree(1)", pages[1], "so +that +gives +(-?[0-9]+), +not", rv_sign},
            // The ends of the range, in each page.
            {"countlist(1)", pages[0], "anything above (-?[0-9]+) counts", int_max},
            {"countlist(1)", pages[0], "above -?[0-9]+ counts as (-?[0-9]+), anything", int_max},
            {"countlist(1)", pages[0], "anything below (-?[0-9]+) as", int_min},
            {"countlist(1)", pages[0], "anything below -?[0-9]+ as (-?[0-9]+)[.]", int_min},
            {"sumthree(1)", pages[1], "anything above (-?[0-9]+) counts", int_max},
            {"sumthree(1)", pages[1], "above -?[0-9]+ counts as (-?[0-9]+), anything", int_max},
            {"sumthree(1)", pages[1], "anything below (-?[0-9]+) as", int_min},
            {"sumthree(1)", pages[1], "anything below -?[0-9]+ as (-?[0-9]+)[.]", int_min},
        };
        const messages::Documented compared; // a difference is the document's or the program's
        for (const auto &statement : statements) {
            SCOPED_TRACE(std::string(statement.document) + ", where it says " + statement.around);
            std::smatch found;
            const std::string around =
                std::regex_replace(statement.around, std::regex(" \\+| (?![^\\[]*\\])"), "[ \n]+");
            ASSERT_TRUE(std::regex_search(statement.text, found, std::regex(around)))
                << "the words around the statement are gone: find it again, or drop it from this table";
            // Its line: the file's for the README, the rendered page's for a page.
            const auto line = 1 + std::count(statement.text.begin(), statement.text.begin() + found.position(1), '\n');
            EXPECT_EQ(found[1].str(), statement.written)
                << statement.document << ":" << line << (statement.text == readme ? "" : " as rendered")
                << ": the document states what the program does not do";
        }
    }
}

// The hint of tests/messages.cmake comes with a failed comparison of what a
// program wrote where the two differ in a message, and with no other.
TEST(Documents, HintAtTheMessagesFileWhereAComparedMessageDiffers)
{
    const struct {
        std::string out, expected;
        bool hint;
    } cases[] = {
        {"Please enter 3 integers:\n", messages::prompt + '\n', true},
        {"", messages::write_error("countlist", "Broken pipe") + '\n', true},
        {messages::prompt + '\n' + messages::sum_line(4, 3) + '\n',
         messages::prompt + '\n' + messages::sum_line(3, 3) + '\n',
         false},
        {"0 1 2 \n", "0 1 \n", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.out + " against " + c.expected);
        testing::TestPartResultArray failures;
        {
            const testing::ScopedFakeTestPartResultReporter reporter(&failures);
            EXPECT_EQ(c.out, c.expected);
        }
        ASSERT_EQ(failures.size(), 1);
        EXPECT_EQ(messages::differs_in_a_message(failures.GetTestPartResult(0).message()), c.hint)
            << failures.GetTestPartResult(0).message();
    }
}

} // namespace
