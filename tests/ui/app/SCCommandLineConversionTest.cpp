// The program itself, run as a child process with a home, settings, data and cache folders of the
// test's own: the command-line conversion's printed lines, exit statuses and files left.
#include "ui/app/SCProgramRunner.h"

#include "support/scoped/SVTempFolder.h"

#include <gtest/gtest.h>
#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-page.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Write(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Every file under the folder with its bytes, the font cache left out.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().string().find("/fontconfig/") == std::string::npos)
            files[entry.path().string()] = Read(entry.path().string());
    return files;
}

// The text of each page of a PDF file; empty when it cannot be read.
std::vector<std::string> PdfPages(const std::string& path) {
    std::vector<std::string> pages;
    const std::unique_ptr<poppler::document> pdf(poppler::document::load_from_file(path));
    if (!pdf)
        return pages;
    for (int i = 0; i < pdf->pages(); ++i) {
        const std::unique_ptr<poppler::page> page(pdf->create_page(i));
        const poppler::byte_array utf8 = page->text().to_utf8();
        pages.emplace_back(utf8.begin(), utf8.end());
    }
    return pages;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

class SCCommandLineConversionTest : public ::testing::Test {
protected:
    // One font cache for the whole table: building it is the slow part of a first start.
    static void SetUpTestSuite() { sCache = new SVTempFolder; }
    static void TearDownTestSuite() {
        delete sCache;
        sCache = nullptr;
    }

    SCCommandLineConversionTest() {
        home = folder.File("home");
        work = folder.File("work");
        fs::create_directories(work);
        fs::create_directories(home + "/run");
        ::chmod((home + "/run").c_str(), 0700);
        // The writer's settings as a previous session left them: a conversion changes nothing.
        Write(home + "/.config/Scrivora/Scrivora 13.conf", "[General]\nFirst%20Run=true\nWorkspace=true\n");
        Write(home + "/.local/share/Scrivora/Scrivora 13/kept.txt", "kept");
        script = work + "/The Keeper.svx";
        Write(script, Read(std::string(SCRIVORA_TEST_DATA) + "/xml/script-v6-settings.svx"));
        before = Snapshot(home);
    }

    std::map<std::string, std::string> Environment(bool platformSet) const {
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

    SCProgramRun Run(const std::vector<std::string>& arguments, bool platformSet = true,
                     std::optional<long> fileSizeLimit = std::nullopt) const {
        return RunProgram(SCRIVORA_PROGRAM_PATH, arguments, Environment(platformSet), work, fileSizeLimit);
    }

    void ExpectSettingsUnchanged() const { EXPECT_EQ(Snapshot(home), before) << "the writer's files changed"; }

    SVTempFolder folder;
    std::string home;
    std::string work;
    std::string script;
    std::map<std::string, std::string> before;
    static SVTempFolder* sCache;
};

SVTempFolder* SCCommandLineConversionTest::sCache = nullptr;

constexpr char kSource[] = "--svx-src";
constexpr char kDestination[] = "--pdf-dest";
constexpr char kTitlePage[] = "--pdf-include-title-page";

TEST_F(SCCommandLineConversionTest, ArgumentsWithoutASourceOrDestinationPrintTheirLinesAndExitTwo) {
    const std::string opening = "Opening \"" + script + "\"";
    const std::string missing = "Missing \"--pdf-dest\" paramater with a path";
    struct Row {
        const char* name;
        std::vector<std::string> arguments;
        std::string out;
    };
    const std::vector<Row> rows = {
        {"no source", {}, ""},
        {"a destination alone", {kDestination, "out.pdf"}, ""},
        {"the source option last", {kDestination, "out.pdf", kSource}, ""},
        {"no destination", {kSource, "The Keeper.svx"}, Lines({opening, missing})},
        {"the destination option last", {kSource, "The Keeper.svx", kDestination}, Lines({opening, missing})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const SCProgramRun run = Run(row.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, row.out);
        // A launch that asks for no conversion says how to ask for one.
        if (row.out.empty()) {
            EXPECT_NE(run.err.find("usage: scrivora --svx-src"), std::string::npos) << run.err;
        }
        EXPECT_FALSE(fs::exists(work + "/out.pdf"));
    }
    EXPECT_EQ(Read(script), Read(std::string(SCRIVORA_TEST_DATA) + "/xml/script-v6-settings.svx"));
    ExpectSettingsUnchanged();
}

TEST_F(SCCommandLineConversionTest, SourcesThatAreNoScriptAreNeverReadAndExitThree) {
    Write(work + "/notes.svx", "These are notes, not a document.\n");
    Write(work + "/letter.svx",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Scrivora DocumentType=\"Text\" Template=\"No\" Version=\"6\">\n"
          "  <Content>\n    <Paragraph><Text>Dear reader,</Text></Paragraph>\n  </Content>\n</Scrivora>\n");
    // A pipe nobody writes to: reading it would wait forever.
    ASSERT_EQ(::mkfifo((work + "/pipe.svx").c_str(), 0600), 0);
    struct Row {
        const char* name;
        std::string file;
        const char* failure;
    };
    const std::vector<Row> rows = {
        {"missing", "gone.svx", "Unable to open\"%s\""},
        {"not a document", "notes.svx", "Unable to open\"%s\""},
        {"a pipe", "pipe.svx", "Unable to open\"%s\""},
        {"a folder", "", "Unable to open\"%s\""},
        {"a rich-text document", "letter.svx", "Unable to create document for \"%s\""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string full = row.file.empty() ? work : work + "/" + row.file;
        std::string failure = row.failure;
        failure.replace(failure.find("%s"), 2, full);
        const SCProgramRun run = Run({kSource, row.file.empty() ? work : row.file, kDestination, "out.pdf"});
        EXPECT_EQ(run.status, 3);
        EXPECT_EQ(run.out, Lines({"Opening \"" + full + "\"", failure}));
        EXPECT_FALSE(fs::exists(work + "/out.pdf"));
    }
    ExpectSettingsUnchanged();
}

TEST_F(SCCommandLineConversionTest, DestinationsThatCannotBeWrittenKeepWhatWasThereAndExitFour) {
    const std::string original = Read(script);
    ASSERT_EQ(::symlink(script.c_str(), (work + "/link.svx").c_str()), 0);
    Write(work + "/a file", "not a folder");
    Write(work + "/stale.pdf", "an earlier PDF");
    struct Row {
        const char* name;
        std::string destination;
        std::string printed;
        std::optional<long> fileSizeLimit;
    };
    const std::vector<Row> rows = {
        {"a missing folder", "no folder/out.pdf", work + "/no folder/out.pdf", std::nullopt},
        {"a file for a folder", "a file/out.pdf", work + "/a file/out.pdf", std::nullopt},
        {"the source itself", "The Keeper.svx", script, std::nullopt},
        {"a link to the source", "link.svx", work + "/link.svx", std::nullopt},
        // Every write past 4 KiB fails, as on a full disk: the export fails half-way.
        {"a stale PDF and a failing export", "stale.pdf", work + "/stale.pdf", 4096},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const SCProgramRun run = Run({kSource, "The Keeper.svx", kDestination, row.destination}, true, row.fileSizeLimit);
        EXPECT_EQ(run.status, 4) << run.err;
        EXPECT_EQ(run.out, Lines({"Opening \"" + script + "\"", "Saving \"" + row.printed + "\"",
                                  "Unable to write \"" + row.printed + "\""}));
    }
    EXPECT_EQ(Read(script), original);
    EXPECT_EQ(Read(work + "/stale.pdf"), "an earlier PDF");
    EXPECT_FALSE(fs::exists(work + "/no folder"));
    const std::vector<std::string> left = [this] {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(work))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }();
    EXPECT_EQ(left, (std::vector<std::string>{"The Keeper.svx", "a file", "link.svx", "stale.pdf"}))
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
    std::vector<std::size_t> pageCounts;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Write(work + "/out.pdf", "an earlier PDF");
        const SCProgramRun run = Run(row.arguments, row.platformSet);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, Lines({"Opening \"" + script + "\"", "Saving \"" + work + "/out.pdf\""}));
        const std::vector<std::string> pages = PdfPages(work + "/out.pdf");
        ASSERT_FALSE(pages.empty());
        EXPECT_EQ(pages.front().find("THE LAST KEEPER") != std::string::npos, row.titlePage) << pages.front();
        EXPECT_NE(pages[row.titlePage ? 1 : 0].find("INT. LIGHTHOUSE - NIGHT"), std::string::npos);
        pageCounts.push_back(pages.size());
        EXPECT_FALSE(fs::exists(work + "/x.pdf"));
    }
    ASSERT_EQ(pageCounts.size(), 2u);
    EXPECT_EQ(pageCounts[1], pageCounts[0] + 1);
    ExpectSettingsUnchanged();
}

// The conversion opens the script without a window: a "File Name" field of the header prints the
// script's file name all the same.
TEST_F(SCCommandLineConversionTest, TheHeadersFileNameFieldPrintsTheScriptsName) {
    std::string xml = Read(script);
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
             {"<DynamicLabel Type=\"Scene #\"", "<DynamicLabel Type=\"File Name\""},
             {"HeaderFirstPage=\"No\"", "HeaderFirstPage=\"Yes\""}}) {
        const std::size_t at = xml.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        xml.replace(at, from.size(), to);
    }
    Write(script, xml);
    const SCProgramRun run = Run({kSource, "The Keeper.svx", kDestination, "out.pdf"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> pages = PdfPages(work + "/out.pdf");
    ASSERT_FALSE(pages.empty());
    EXPECT_NE(pages.front().find("The Keeper, page"), std::string::npos) << pages.front();
}

} // namespace
