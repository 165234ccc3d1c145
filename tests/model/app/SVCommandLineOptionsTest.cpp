/*
 * Runs a table of argument lists through `SVCommandLineOptions::Parse` and compares the fault
 * text, the kind of launch, the files and the links that come out.
 */
#include "model/app/SVCommandLineOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Which launch an argument list asks for: a conversion, the interactive program with the files
// it names, neither (help, version, conversion options without a source) or none at all (faulty).
TEST(SVCommandLineOptionsTest, FilesAskForTheInteractiveLaunchAndNeverStandBesideAConversionsOptions) {
    // `urls` stands last and has a default, so rows without links can leave it out.
    struct Row {
        const char* name;
        std::vector<std::string> arguments;
        bool interactive;
        std::vector<std::string> files;
        std::string fault;
        std::vector<std::string> urls = {};
    };
    // A faulty row expects no files even where the list names one, while "--help" keeps its file
    // and still asks for no interactive launch. Links are recognised whatever the case of their
    // scheme and are kept apart from the files, each list in its own order.
    const std::vector<Row> rows = {
        {"nothing", {}, true, {}, ""},
        {"files in their order", {"b.svx", "dir with space/a.svx"}, true, {"b.svx", "dir with space/a.svx"}, ""},
        {"a file whose name begins with a dash", {"./-draft.svx"}, true, {"./-draft.svx"}, ""},
        {"a file beside a conversion", {"a.svx", "--svx-src", "s.svx", "--pdf-dest", "o.pdf"}, false, {},
         "Unexpected argument \"a.svx\""},
        {"a file after a conversion", {"--svx-src", "s.svx", "--pdf-dest", "o.pdf", "a.svx"}, false, {},
         "Unexpected argument \"a.svx\""},
        {"a file beside the title-page option", {"--pdf-include-title-page", "a.svx"}, false, {},
         "Unexpected argument \"a.svx\""},
        {"a file and an unknown option", {"a.svx", "--bogus"}, false, {}, "Unknown option \"--bogus\""},
        {"a destination alone", {"--pdf-dest", "o.pdf"}, false, {}, ""},
        {"help with a file", {"--help", "a.svx"}, false, {"a.svx"}, ""},
        {"the version", {"--version"}, false, {}, ""},
        {"links beside files", {"Scrivora://script=/a.svx", "b.svx", "scrivora://"}, true, {"b.svx"}, "",
         {"Scrivora://script=/a.svx", "scrivora://"}},
        {"a link beside a conversion", {"--svx-src", "s.svx", "scrivora://"}, false, {},
         "Unexpected argument \"scrivora://\""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The program's name comes first, as in `argv`; it must not turn up among the files.
        std::vector<std::string> arguments = {"scrivora"};
        arguments.insert(arguments.end(), row.arguments.begin(), row.arguments.end());
        const SVCommandLineOptions options = SVCommandLineOptions::Parse(arguments);
        EXPECT_EQ(options.fault, row.fault);
        EXPECT_EQ(options.AsksForInteractiveLaunch(), row.interactive);
        // Holds for every row, including those with both a source and a destination, because there
        // the stray argument makes the list faulty.
        EXPECT_FALSE(options.AsksForConversion());
        EXPECT_EQ(options.files, row.files);
        EXPECT_EQ(options.urls, row.urls);
    }
}
