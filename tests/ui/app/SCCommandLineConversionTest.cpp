// The program itself, run as a child process with a home, settings, data and cache folders of the
// test's own: the command-line conversion's printed lines, exit statuses and files left.
#include "ui/app/SCProgramRunner.h"

#include "model/exchange/pdfimport/PdfFixture.h"

#include "support/scoped/SVTempFolder.h"
#include "support/SVBuildTreePaths.h"
#include "support/SVPdfPageTexts.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk, so PDF and script files compare exactly. A file
// that cannot be opened reads as an empty string, the same as an empty file.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Creates the parent folders first and replaces a file that is already there. The stream is a
// temporary that closes at the end of its statement, so the bytes are in the file before a child
// process started next can look for it.
void Write(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Every file under the folder with its bytes, the font cache left out.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
    // Keyed by full path with the contents as value, so comparing two snapshots shows an added, a
    // removed and a changed file alike. Folders, pipes and sockets are not recorded.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().string().find("/fontconfig/") == std::string::npos)
            files[entry.path().string()] = Read(entry.path().string());
    return files;
}

// Ends the last line with a newline too, as the program's output does: {"a", "b"} gives "a\nb\n",
// and an empty list gives an empty string.
std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// GoogleTest builds a new fixture for each test, so each starts with a fresh home and work folder,
// while the font cache outlives them all. A test puts its files into work, starts the program
// there through Run, compares status, output and files, and mostly ends with
// ExpectSettingsUnchanged.
class SCCommandLineConversionTest : public ::testing::Test {
protected:
    // One font cache for the whole table: building it is the slow part of a first start.
    static void SetUpTestSuite() { sCache = new SVTempFolder; }
    // The pointer is cleared so that nothing stale is left behind if the suite is set up once more
    // in the same process.
    static void TearDownTestSuite() {
        delete sCache;
        sCache = nullptr;
    }

    // The order matters: the settings and data files have to be written before the snapshot at the
    // end records them. The script lies in work, outside home, so tests may rewrite it without
    // upsetting that snapshot.
    SCCommandLineConversionTest() {
        home = folder.File("home");
        work = folder.File("work");
        fs::create_directories(work);
        // The runtime folder gets mode 0700 because Qt complains on the error output about one
        // that others can enter, and some tests expect that output to be empty.
        fs::create_directories(home + "/run");
        ::chmod((home + "/run").c_str(), 0700);
        // The writer's settings as a previous session left them: a conversion changes nothing.
        Write(home + "/.config/Scrivora/Scrivora 13.conf", "[General]\nFirst%20Run=true\nWorkspace=true\n");
        // A file in the data folder that no conversion has a reason to touch: its loss or change
        // shows up in the snapshot.
        Write(home + "/.local/share/Scrivora/Scrivora 13/kept.txt", "kept");
        // The space in the name means that paths have to survive argument passing and printing in
        // one piece.
        script = work + "/The Keeper.svx";
        // A copy, so that the tests that aim the destination at the source cannot reach the shared
        // test data.
        Write(script, Read(sv::buildtree::TestData() + "/xml/script-v6-settings.svx"));
        before = Snapshot(home);
    }

    // The map names neither DISPLAY nor WAYLAND_DISPLAY. With platformSet false the Qt platform is
    // left out as well, so the conversion has to manage without being told of a display.
    std::map<std::string, std::string> Environment(bool platformSet = true) const {
        std::map<std::string, std::string> environment{
            {"HOME", home},
            {"XDG_CONFIG_HOME", home + "/.config"},
            {"XDG_DATA_HOME", home + "/.local/share"},
            {"XDG_CACHE_HOME", sCache->GetPath()},
            {"XDG_RUNTIME_DIR", home + "/run"},
            {"PATH", "/usr/bin:/bin"},
        };
        if (platformSet)
            environment["QT_QPA_PLATFORM"] = "offscreen";
        return environment;
    }

    // The program starts with work as its current folder. Bare names such as "out.pdf" therefore
    // resolve there, while the expected lines spell out the full path. The limit is in bytes, and
    // without one the file size is not restricted.
    SCProgramRun Run(const std::vector<std::string>& arguments, bool platformSet = true,
                     std::optional<long> fileSizeLimit = std::nullopt) const {
        return RunProgram(sv::buildtree::Path("program"), arguments, Environment(platformSet), work, fileSizeLimit);
    }

    // For a test that has to add or drop variables itself, starting from what Environment returns.
    SCProgramRun Run(const std::vector<std::string>& arguments, const std::map<std::string, std::string>& environment) const {
        return RunProgram(sv::buildtree::Path("program"), arguments, environment, work);
    }

    // Covers home alone. What a run leaves in work is for the single test to check.
    void ExpectSettingsUnchanged() const { EXPECT_EQ(Snapshot(home), before) << "the writer's files changed"; }

    SVTempFolder folder;
    std::string home;
    std::string work;
    std::string script;
    // The files of home as the constructor left them, the reference for ExpectSettingsUnchanged.
    std::map<std::string, std::string> before;
    // Valid from SetUpTestSuite to TearDownTestSuite. Environment dereferences it, so it cannot be
    // called outside that span.
    static SVTempFolder* sCache;
};

SVTempFolder* SCCommandLineConversionTest::sCache = nullptr;

constexpr char kSource[] = "--svx-src";
constexpr char kDestination[] = "--pdf-dest";
constexpr char kTitlePage[] = "--pdf-include-title-page";

// The usage the program prints, its first line.
constexpr char kUsage[] = "usage: scrivora --svx-src <script.svx> --pdf-dest <file.pdf> [--pdf-include-title-page]\n";

// The effective user decides about file access, and root passes over the permission bits. Rows
// that rely on chmod to provoke a failure ask this first and are skipped.
bool IsRoot() { return ::geteuid() == 0; }

TEST_F(SCCommandLineConversionTest, ArgumentsWithoutASourceOrDestinationPrintTheirLinesAndExitTwo) {
    // The program prints the full path even though the argument is the bare file name.
    const std::string opening = "Opening \"" + script + "\"";
    const std::string missing = "Missing \"--pdf-dest\" parameter with a path";
    struct Row {
        const char* name;
        std::vector<std::string> arguments;
        std::string out;
    };
    // An empty expected output also marks the rows that must print the usage. The third row names
    // a source, so it gets as far as the opening line and reports the missing destination on the
    // standard output instead.
    const std::vector<Row> rows = {
        {"a destination alone", {kDestination, "out.pdf"}, ""},
        {"the title page alone", {kTitlePage}, ""},
        {"no destination", {kSource, "The Keeper.svx"}, Lines({opening, missing})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const SCProgramRun run = Run(row.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, row.out);
        // Conversion options without a source say how to ask for a conversion.
        if (row.out.empty()) {
            // A position of 0 means that the error output starts with the usage; more text may
            // follow it.
            EXPECT_EQ(run.err.find(kUsage), 0u) << run.err;
        }
        // The first row names this destination, so a file here would mean that something was
        // written without a source.
        EXPECT_FALSE(fs::exists(work + "/out.pdf"));
    }
    EXPECT_EQ(Read(script), Read(sv::buildtree::TestData() + "/xml/script-v6-settings.svx"));
    ExpectSettingsUnchanged();
}

TEST_F(SCCommandLineConversionTest, FaultyArgumentListsOpenNothingAndExitTwoWithTheFaultAndTheUsage) {
    struct Row {
        const char* name;
        std::vector<std::string> arguments;
        std::string fault;
    };
    // A word that is itself an option does not count as a path: in "--svx-src --pdf-dest out.pdf"
    // the source is the one reported missing. A destination option with nothing after it is a
    // fault of the list, found before anything is opened, unlike a list without that option, which
    // still opens its source.
    const std::vector<Row> rows = {
        {"a misspelt option",
         {kSource, "The Keeper.svx", kDestination, "out.pdf", "--pdf-include-title-pages"},
         "Unknown option \"--pdf-include-title-pages\""},
        {"an unknown short option", {"-o", "out.pdf", kSource, "The Keeper.svx"}, "Unknown option \"-o\""},
        {"an option in another case", {"--SVX-SRC", "The Keeper.svx", kDestination, "out.pdf"},
         "Unknown option \"--SVX-SRC\""},
        {"an extra argument", {kSource, "The Keeper.svx", kDestination, "out.pdf", "more.pdf"},
         "Unexpected argument \"more.pdf\""},
        {"a path without its option", {"The Keeper.svx", kDestination, "out.pdf"},
         "Unexpected argument \"The Keeper.svx\""},
        {"the destination's path an option", {kSource, "The Keeper.svx", kDestination, kTitlePage},
         "Missing \"--pdf-dest\" parameter with a path"},
        {"the source's path an option", {kSource, kDestination, "out.pdf"},
         "Missing \"--svx-src\" parameter with a path"},
        {"the source option last", {kDestination, "out.pdf", kSource}, "Missing \"--svx-src\" parameter with a path"},
        {"the destination option last", {kSource, "The Keeper.svx", kDestination},
         "Missing \"--pdf-dest\" parameter with a path"},
        {"an unknown option after help", {"--help", "--verbose"}, "Unknown option \"--verbose\""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const SCProgramRun run = Run(row.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "") << "nothing was to be opened";
        // The fault's line comes first and the usage directly after it. The first row thus needs
        // the line Unknown option "--pdf-include-title-pages", a newline and then kUsage at
        // position 0.
        EXPECT_EQ(run.err.find(row.fault + "\n" + kUsage), 0u) << run.err;
        EXPECT_FALSE(fs::exists(work + "/out.pdf"));
        // A file with the option's name would show that the option had been taken for the
        // destination path.
        EXPECT_FALSE(fs::exists(work + "/" + kTitlePage));
    }
    ExpectSettingsUnchanged();
}

TEST_F(SCCommandLineConversionTest, HelpAndVersionPrintOnTheOutputAndExitZeroWithoutConverting) {
    struct Row {
        const char* name;
        std::vector<std::string> arguments;
        bool usage;
    };
    // The second row is a complete conversion with help in the middle: help wins, status 0 is
    // returned and no PDF appears.
    const std::vector<Row> rows = {
        {"help", {"--help"}, true},
        {"help beside a conversion", {kSource, "The Keeper.svx", "--help", kDestination, "out.pdf"}, true},
        {"version", {"--version"}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const SCProgramRun run = Run(row.arguments);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        if (row.usage) {
            // Help has to begin with the usage line and may explain more below it.
            EXPECT_EQ(run.out.find(kUsage), 0u) << run.out;
        } else {
            // regex_match has to cover the whole output, so this allows the name, three numbers
            // joined by dots and one newline, with nothing before or after.
            EXPECT_TRUE(std::regex_match(run.out, std::regex("Scrivora [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << run.out;
        }
        EXPECT_FALSE(fs::exists(work + "/out.pdf"));
    }
    ExpectSettingsUnchanged();
}

TEST_F(SCCommandLineConversionTest, SourcesThatAreNoScriptAreNeverReadAndExitThree) {
    // Serves two rows: as a file whose contents are no document, and as the file standing where
    // "notes.svx/The Keeper.svx" needs a folder.
    Write(work + "/notes.svx", "These are notes, not a document.\n");
    // A well-formed document whose type is Text. It gets past the opening and is turned down for
    // its type, hence a message of its own.
    Write(work + "/letter.svx",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Scrivora DocumentType=\"Text\" Template=\"No\" Version=\"6\">\n"
          "  <Content>\n    <Paragraph><Text>Dear reader,</Text></Paragraph>\n  </Content>\n</Scrivora>\n");
    // The contents are those of a valid script, so the missing permission is the one thing that
    // can make this row fail.
    Write(work + "/locked.svx", Read(script));
    ::chmod((work + "/locked.svx").c_str(), 0);
    // A pipe nobody writes to: reading it would wait forever.
    ASSERT_EQ(::mkfifo((work + "/pipe.svx").c_str(), 0600), 0);
    // An empty file name stands for the work folder itself, and "%s" in the failure for the full
    // path. asRoot is false where the row depends on permissions.
    struct Row {
        const char* name;
        std::string file;
        const char* failure;
        bool asRoot;
    };
    // Each failure says why, in the system's words where the system gave them.
    const std::vector<Row> rows = {
        {"missing", "gone.svx", "Unable to open \"%s\": No such file or directory", true},
        {"a file for a folder", "notes.svx/The Keeper.svx", "Unable to open \"%s\": Not a directory", true},
        {"unreadable", "locked.svx", "Unable to open \"%s\": Permission denied", false},
        {"not a document", "notes.svx", "Unable to open \"%s\": Not a document the program can read", true},
        {"a pipe", "pipe.svx", "Unable to open \"%s\": Not a regular file", true},
        {"a folder", "", "Unable to open \"%s\": Is a directory", true},
        {"a rich-text document", "letter.svx", "Unable to create document for \"%s\": Not a script", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Permissions hold for nobody's reads and writes under the superuser.
        if (IsRoot() && !row.asRoot)
            continue;
        // "gone.svx" becomes work + "/gone.svx"; the empty name gives work without a trailing
        // slash, as the program is expected to print it.
        const std::string full = row.file.empty() ? work : work + "/" + row.file;
        std::string failure = row.failure;
        // Each row's failure holds one "%s". A text without it would make replace throw, since
        // find would return npos.
        failure.replace(failure.find("%s"), 2, full);
        const SCProgramRun run = Run({kSource, row.file.empty() ? work : row.file, kDestination, "out.pdf"});
        EXPECT_EQ(run.status, 3);
        // There is no "Saving" line: the run stops at the source, before it turns to the
        // destination. The failure belongs to the standard output.
        EXPECT_EQ(run.out, Lines({"Opening \"" + full + "\"", failure}));
        EXPECT_FALSE(fs::exists(work + "/out.pdf"));
    }
    ExpectSettingsUnchanged();
}

TEST_F(SCCommandLineConversionTest, DestinationsThatCannotBeWrittenKeepWhatWasThereAndExitFour) {
    // Kept for the comparison after the loop, because two rows name the source as the destination,
    // directly and through a link.
    const std::string original = Read(script);
    ASSERT_EQ(::symlink(script.c_str(), (work + "/link.svx").c_str()), 0);
    Write(work + "/a file", "not a folder");
    Write(work + "/stale.pdf", "an earlier PDF");
    fs::create_directories(work + "/a folder");
    // Mode 0555 lets the folder be listed and entered but takes no new file, so creating the PDF
    // in it is refused to an ordinary user.
    fs::create_directories(work + "/closed");
    ::chmod((work + "/closed").c_str(), 0555);
    // printed is the full path expected in the messages, reason the text after the colon, and
    // fileSizeLimit the bytes the child may write to a file.
    struct Row {
        const char* name;
        std::string destination;
        std::string printed;
        std::string reason;
        std::optional<long> fileSizeLimit;
        bool asRoot;
    };
    // For the link the message names the link as it was given, although the refusal comes from the
    // file it points to.
    const std::vector<Row> rows = {
        {"a missing folder", "no folder/out.pdf", work + "/no folder/out.pdf", "No such file or directory",
         std::nullopt, true},
        {"a file for a folder", "a file/out.pdf", work + "/a file/out.pdf", "Not a directory", std::nullopt, true},
        {"a folder", "a folder", work + "/a folder", "Is a directory", std::nullopt, true},
        {"a folder that takes no files", "closed/out.pdf", work + "/closed/out.pdf", "Permission denied",
         std::nullopt, false},
        {"the source itself", "The Keeper.svx", script, "It is the document being converted", std::nullopt, true},
        {"a link to the source", "link.svx", work + "/link.svx", "It is the document being converted", std::nullopt,
         true},
        // Every write past 4 KiB fails, as on a full disk: the export fails half-way.
        {"a stale PDF and a failing export", "stale.pdf", work + "/stale.pdf", "The PDF could not be written to the end",
         4096, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (IsRoot() && !row.asRoot)
            continue;
        // The display setting is passed with its default value just to reach the size limit behind
        // it.
        const SCProgramRun run = Run({kSource, "The Keeper.svx", kDestination, row.destination}, true, row.fileSizeLimit);
        EXPECT_EQ(run.status, 4) << run.err;
        // The source opens in all these rows, so both progress lines come before the failure, and
        // all three are on the standard output.
        EXPECT_EQ(run.out, Lines({"Opening \"" + script + "\"", "Saving \"" + row.printed + "\"",
                                  "Unable to write \"" + row.printed + "\": " + row.reason}));
    }
    // The rows share one work folder, so a single look after the loop covers what all of them left
    // behind.
    EXPECT_TRUE(fs::is_empty(work + "/a folder"));
    EXPECT_TRUE(fs::is_empty(work + "/closed"));
    EXPECT_EQ(Read(script), original);
    // The failing export had this file as its destination: the earlier bytes must survive a run
    // that breaks off half-way.
    EXPECT_EQ(Read(work + "/stale.pdf"), "an earlier PDF");
    // A missing parent folder is reported, not created.
    EXPECT_FALSE(fs::exists(work + "/no folder"));
    // Comparing the complete listing also catches a temporary file whose name the test could not
    // know. The names are sorted because a directory iterator gives them in no set order.
    const std::vector<std::string> left = [this] {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(work))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }();
    // The order is by byte value: the capital T comes before the small letters, and "a file"
    // before "a folder".
    EXPECT_EQ(left, (std::vector<std::string>{"The Keeper.svx", "a file", "a folder", "closed", "link.svx", "stale.pdf"}))
        << "a half-written file was left";
    ExpectSettingsUnchanged();
}

TEST_F(SCCommandLineConversionTest, AScriptIsWrittenWithAndWithoutItsTitlePageAnyDisplaySetting) {
    struct Row {
        const char* name;
        std::vector<std::string> arguments;
        bool platformSet;
        bool titlePage;
    };
    // Options stand anywhere; the first of each counts.
    const std::vector<Row> rows = {
        {"without the title page", {kSource, "The Keeper.svx", kDestination, "out.pdf"}, true, false},
        {"with the title page, options in another order, no display setting",
         {kTitlePage, kDestination, "out.pdf", kSource, "The Keeper.svx", kSource, "other.svx", kDestination, "x.pdf"},
         false,
         true},
    };
    // Filled in row order: index 0 is the run without the title page, index 1 the one with it.
    std::vector<std::size_t> pageCounts;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Puts an old file at the destination before each run, so a run has to replace it to pass;
        // these bytes are no PDF that could be read back.
        Write(work + "/out.pdf", "an earlier PDF");
        const SCProgramRun run = Run(row.arguments, row.platformSet);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, Lines({"Opening \"" + script + "\"", "Saving \"" + work + "/out.pdf\""}));
        const std::vector<std::string> pages = PdfPageTexts(work + "/out.pdf");
        ASSERT_FALSE(pages.empty());
        // Tests both directions at once: the title has to be on the first page when it was asked
        // for and must be absent when it was not.
        EXPECT_EQ(pages.front().find("THE LAST KEEPER") != std::string::npos, row.titlePage) << pages.front();
        // The title page pushes the script's opening scene from page index 0 to index 1.
        EXPECT_NE(pages[row.titlePage ? 1 : 0].find("INT. LIGHTHOUSE - NIGHT"), std::string::npos);
        pageCounts.push_back(pages.size());
        // The second row gives this as its second destination, which has to be ignored like the
        // second source.
        EXPECT_FALSE(fs::exists(work + "/x.pdf"));
    }
    ASSERT_EQ(pageCounts.size(), 2u);
    // The title page adds exactly one page and leaves the script's own page breaks alone: 3 pages
    // without it would mean 4 with it.
    EXPECT_EQ(pageCounts[1], pageCounts[0] + 1);
    ExpectSettingsUnchanged();
}

// The conversion opens the script without a window: a "File Name" field of the header prints the
// script's file name all the same.
// A plain-text or RTF source has no one to say whether it is a script: it is converted as one.
TEST_F(SCCommandLineConversionTest, PlainTextAndRTFSourcesAreConvertedAsScripts) {
    Write(work + "/scene.txt", "INT. STATION HALL - NIGHT\n\nRain drums on the roof.\n\n          JOHN\n     Late again.\n");
    Write(work + "/scene.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Courier;}}\\f0 INT. STATION HALL - NIGHT\\par\\par "
                               "Rain drums on the roof.\\par}");
    for (const char* source : {"scene.txt", "scene.rtf"}) {
        SCOPED_TRACE(source);
        // Without this the second source could pass on the PDF that the first one left.
        fs::remove(work + "/out.pdf");
        const SCProgramRun run = Run({kSource, source, kDestination, "out.pdf"});
        // Stops the test here on failure, since without a converted file the page checks below
        // would say nothing useful.
        ASSERT_EQ(run.status, 0) << run.out << run.err;
        const std::vector<std::string> pages = PdfPageTexts(work + "/out.pdf");
        ASSERT_FALSE(pages.empty());
        EXPECT_NE(pages.front().find("INT. STATION HALL - NIGHT"), std::string::npos) << pages.front();
        EXPECT_NE(pages.front().find("Rain drums on the roof."), std::string::npos) << pages.front();
    }
}

// A screenplay printed as PDF is read back as a script (the program loads its PDF library for it)
// and printed again: its scenes, not its running header's revision note.
TEST_F(SCCommandLineConversionTest, AScreenplayPdfSourceIsReadBackAndConvertedAsAScript) {
    using pdftest::Column;
    using pdftest::Line;
    // Each entry is a column, a height and a text. The gaps between the Line numbers leave blank
    // lines, and the deeper columns set the cue and its speech apart from the action at column 0.
    const pdftest::Page first = {{Column(0), Line(0), "INT. HOUSE - NIGHT"},
                                 {Column(0), Line(2), "Rain on the windows."},
                                 {Column(22), Line(4), "ANNA"},
                                 {Column(10), Line(5), "Who is there?"}};
    // The two texts at the plain height 48 form the running header, apart from the body rows that
    // Line places.
    const pdftest::Page second = {{Column(0), 48, "Rev. 4"},
                                  {Column(61), 48, "2."},
                                  {Column(0), Line(0), "EXT. STREET - DAY"},
                                  {Column(0), Line(2), "Nobody."}};
    Write(work + "/Night.pdf", pdftest::WritePdf({first, second}));
    const SCProgramRun run = Run({kSource, "Night.pdf", kDestination, "out.pdf"});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.out, Lines({"Opening \"" + work + "/Night.pdf\"", "Saving \"" + work + "/out.pdf\""}));
    const std::vector<std::string> pages = PdfPageTexts(work + "/out.pdf");
    ASSERT_FALSE(pages.empty());
    // The pages are joined because the new PDF may break them elsewhere than the source did; what
    // counts is that the lines are there.
    std::string all;
    for (const std::string& page : pages)
        all += page;
    for (const char* line : {"INT. HOUSE - NIGHT", "Rain on the windows.", "ANNA", "Who is there?", "EXT. STREET - DAY"})
        EXPECT_NE(all.find(line), std::string::npos) << line << " in " << all;
    EXPECT_EQ(all.find("Rev. 4"), std::string::npos) << all;
}

TEST_F(SCCommandLineConversionTest, TheHeadersFileNameFieldPrintsTheScriptsName) {
    // Two changes to the script: the header's scene number label becomes a file name label, and
    // the header is switched on for the first page, the one examined below.
    std::string xml = Read(script);
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
             {"<DynamicLabel Type=\"Scene #\"", "<DynamicLabel Type=\"File Name\""},
             {"HeaderFirstPage=\"No\"", "HeaderFirstPage=\"Yes\""}}) {
        const std::size_t at = xml.find(from);
        // Stops with the missing text named if the test data no longer contains it, where replace
        // would throw for npos.
        ASSERT_NE(at, std::string::npos) << from;
        xml.replace(at, from.size(), to);
    }
    Write(script, xml);
    const SCProgramRun run = Run({kSource, "The Keeper.svx", kDestination, "out.pdf"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> pages = PdfPageTexts(work + "/out.pdf");
    ASSERT_FALSE(pages.empty());
    // The name is printed without its ".svx" ending, followed by the text that comes after the
    // label in the header.
    EXPECT_NE(pages.front().find("The Keeper, page"), std::string::npos) << pages.front();
}

TEST_F(SCCommandLineConversionTest, WithoutARuntimeFolderAConversionPrintsOnlyItsOwnLinesAndLeavesNoFolder) {
    // Lies beside home and work, so what is left in it does not disturb the snapshot of home.
    const std::string temporary = folder.File("tmp");
    fs::create_directories(temporary);
    std::map<std::string, std::string> environment = Environment();
    // Without this variable Qt falls back to a runtime folder of its own in the temporary folder
    // and says so on the error output. TMPDIR moves that place into the test's folder, where a
    // leftover can be seen.
    environment.erase("XDG_RUNTIME_DIR");
    environment["TMPDIR"] = temporary;
    const SCProgramRun run = Run({kSource, "The Keeper.svx", kDestination, "out.pdf"}, environment);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, Lines({"Opening \"" + script + "\"", "Saving \"" + work + "/out.pdf\""}));
    // The main check for the output: Qt's notice about the missing variable must not reach the
    // user.
    EXPECT_EQ(run.err, "");
    EXPECT_FALSE(PdfPageTexts(work + "/out.pdf").empty());
    // Looks for "run" anywhere in the name, which covers Qt's "runtime-" folder with whatever user
    // name follows. Other temporary files are not objected to.
    for (const auto& entry : fs::directory_iterator(temporary))
        EXPECT_EQ(entry.path().filename().string().find("run"), std::string::npos)
            << entry.path() << " was left in the temporary folder";
    ExpectSettingsUnchanged();
}

} // namespace
