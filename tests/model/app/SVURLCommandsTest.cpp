/*
 * Follows a scrivora link from its raw text to its effect in a script window. The parser splits
 * the link into a path and an optional second command, the path check decides whether the file may
 * be opened, and the handler carries out a single command by name. The three stages are tested
 * apart: the parser on plain strings, the path check on real files in a temporary folder, and the
 * handler on a small script with a test display. The handler's open callback records paths instead
 * of opening documents.
 */
#include "model/app/SVURLCommands.h"

#include "core/text/ranges/SVRangeSpec.h"
#include "model/ScriptBuilder.h"
#include "model/app/SVURLHandler.h"
#include "model/find/FindTestDisplay.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/runs/SVParDataInfo.h"
#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

using Kind = sv::url::SVURLRequest::Kind;

// The expected message and the second command are independent of the kind. A link with a good path
// but a broken second command is still kOpen, with the message set and no second command.
struct ParseCase {
    const char* what;
    std::string url;
    Kind kind;
    std::string path;
    std::string message;
    std::optional<sv::url::SVURLCommand> second;
};

TEST(SVURLCommandsTest, ParsesLinksSplittingRawTextBeforeDecoding) {
    // Splitting comes before decoding, so %3B and %3D end up as ";" and "=" inside a value, while
    // a raw "=" there makes the command malformed. The message quotes the decoded text:
    // "open=%25@%25s" is reported as "open=%@%s".
    const std::vector<ParseCase> cases = {
        {"the prefix alone", "scrivora://", Kind::kActivate, "", "", std::nullopt},
        {"the prefix in any case", "SCRIVORA://", Kind::kActivate, "", "", std::nullopt},
        {"a script", "scrivora://script=/tmp/a%20b.svx", Kind::kOpen, "/tmp/a b.svx", "", std::nullopt},
        {"missing path", "scrivora://script", Kind::kMalformed, "", "Command malformed: script", std::nullopt},
        {"another first command", "scrivora://open=/tmp/a.svx", Kind::kMalformed, "",
         "Command malformed: open=/tmp/a.svx", std::nullopt},
        {"unknown second command", "scrivora://script=/a.svx;jump=2", Kind::kOpen, "/a.svx", "",
         sv::url::SVURLCommand{"jump", "2"}},
        {"second command without =", "scrivora://script=/a.svx;gototext", Kind::kOpen, "/a.svx",
         "Command malformed: gototext", std::nullopt},
        {"raw = in a value", "scrivora://script=/a.svx;gototext=a=b", Kind::kOpen, "/a.svx",
         "Command malformed: gototext=a=b", std::nullopt},
        {"raw = in the path", "scrivora://script=/a=b.svx", Kind::kMalformed, "",
         "Command malformed: script=/a=b.svx", std::nullopt},
        {"encoded ; and = stay in the value", "scrivora://script=/a.svx;gototext=INT.%20HOUSE%3B%20NIGHT%3D",
         Kind::kOpen, "/a.svx", "", sv::url::SVURLCommand{"gototext", "INT. HOUSE; NIGHT="}},
        {"a third command is ignored", "scrivora://script=/a.svx;gotobookmark=Door;gototext", Kind::kOpen,
         "/a.svx", "", sv::url::SVURLCommand{"gotobookmark", "Door"}},
        {"wrong scheme", "https://script=/a.svx", Kind::kMalformed, "", "Command malformed: https://script=/a.svx",
         std::nullopt},
        {"a bare path", "/home/a.svx", Kind::kMalformed, "", "Command malformed: /home/a.svx", std::nullopt},
        {"%@ in a value is text", "scrivora://open=%25@%25s", Kind::kMalformed, "", "Command malformed: open=%@%s",
         std::nullopt},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.what);
        const sv::url::SVURLRequest request = sv::url::ParseURL(c.url);
        EXPECT_EQ(request.kind, c.kind);
        EXPECT_EQ(request.path, c.path);
        EXPECT_EQ(request.message, c.message);
        // Has to stop the test on a mismatch, because the lines below dereference the request's
        // second command.
        ASSERT_EQ(request.second.has_value(), c.second.has_value());
        if (c.second) {
            EXPECT_EQ(request.second->name, c.second->name);
            EXPECT_EQ(request.second->value, c.second->value);
        }
    }
}

TEST(SVURLCommandsTest, RefusesOverlongLinksAndEscapesLogLines) {
    // The name alone is kMaxLength characters, so the prefix and the ending push the link over the
    // limit.
    const std::string longLink = "scrivora://script=/" + std::string(sv::url::kMaxLength, 'a') + ".svx";
    EXPECT_EQ(sv::url::ParseURL(longLink).kind, Kind::kMalformed);
    // Hex digits count in either case, so %41 is "A" and %4a is "J". A "%" without two hex digits
    // after it stays as it is, also at the very end of the text.
    EXPECT_EQ(sv::url::PercentDecode("%41%4a%zz%4"), "AJ%zz%4");
    // A line break in a link would otherwise start a new line in the log.
    EXPECT_EQ(sv::url::EscapeForLog("a\nb\x1b"), "a\\x0ab\\x1b");
    EXPECT_EQ(sv::url::NotRecognizedMessage("jump"), "The command \"jump\" is not recognized");
}

class ScriptPathTest : public testing::Test {
protected:
    ScriptPathTest() {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folder.
        folder = std::filesystem::temp_directory_path() /
                 ("urlpaths-" + std::to_string(::getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    ~ScriptPathTest() override { std::filesystem::remove_all(folder); }
    std::string Write(const std::string& name, const std::string& bytes = "<x/>") {
        std::ofstream(folder / name) << bytes;
        return (folder / name).string();
    }
    std::filesystem::path folder;
};

TEST_F(ScriptPathTest, AcceptsOnlyCanonicalRegularScripts) {
    const std::string script = Write("Pilot.svx");
    Write("Notes.txt");
    Write("Draft.SVR");
    // The name has a script's ending, so the file type has to decide. Opening a pipe for reading
    // normally waits for a writer, so a check that simply opened the file would hang here.
    ASSERT_EQ(::mkfifo((folder / "pipe.svx").c_str(), 0600), 0);
    // Again the ending is right, but the link leads to a device and not to a regular file.
    std::filesystem::create_symlink("/dev/null", folder / "null.svx");
    std::filesystem::create_symlink(script, folder / "link.svxt");
    std::filesystem::create_directory(folder / "dir.svx");
    // The temporary folder may itself be reached through a symbolic link, so expected paths are
    // resolved the same way as the result. canonical() needs the file to exist, which is why the
    // files are made first.
    const std::string canonical = std::filesystem::canonical(script).string();
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {script, canonical},
        {(folder / "sub/../Pilot.svx").string(), std::nullopt}, // "sub" does not exist
        {(folder / "." / "Pilot.svx").string(), canonical},
        {(folder / "Draft.SVR").string(), std::filesystem::canonical(folder / "Draft.SVR").string()},
        {(folder / "Notes.txt").string(), std::nullopt},
        {(folder / "pipe.svx").string(), std::nullopt},
        {(folder / "null.svx").string(), std::nullopt},
        {(folder / "link.svxt").string(), canonical}, // its target is the script
        {(folder / "dir.svx").string(), std::nullopt},
        {(folder / "Missing.svx").string(), std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [path, expected] : cases) {
        SCOPED_TRACE(path);
        std::string error;
        const std::optional<std::string> checked = sv::url::CheckScriptPath(path, error);
        EXPECT_EQ(checked, expected);
        // The error text is filled exactly when the path is refused, so callers may show it
        // without a further test.
        EXPECT_EQ(error.empty(), expected.has_value());
    }
}

TEST_F(ScriptPathTest, RefusesScriptsOfTheSizeCap) {
    const std::string path = Write("Huge.svx");
    // Sets the size without writing the content. The cap is exclusive: a file of kMaxScriptSize
    // bytes is refused and one byte less passes.
    std::filesystem::resize_file(path, sv::url::kMaxScriptSize);
    std::string error;
    EXPECT_FALSE(sv::url::CheckScriptPath(path, error));
    std::filesystem::resize_file(path, sv::url::kMaxScriptSize - 1);
    EXPECT_TRUE(sv::url::CheckScriptPath(path, error));
}

// The handler in a script window over two scenes with the bookmarks Door and Window.
class SVURLHandlerTest : public GalleyEngineFixture {
protected:
    // The members are built before this body runs, so the bookmarks are put into the finished
    // script, on paragraphs 1 and 3 counted from 0.
    SVURLHandlerTest() {
        SVSPParagraphDataMgr& data = *script.Text().GetScriptParagraphDataMgr();
        SVParDataInfo::SetParagraphData(data, SVParDataInfo::kBookmark, "Door", script.ParagraphStart(1));
        SVParDataInfo::SetParagraphData(data, SVParDataInfo::kBookmark, "Window", script.ParagraphStart(3));
        display.Select(0, 0);
    }
    SVGenericRange<int> Paragraph(int paragraph) const {
        return script.Text().GetParagraphRange(script.ParagraphStart(paragraph));
    }

    // The order of these members matters: the display refers to the script's text and the handler
    // to the display's pane, so each must be built after, and destroyed before, the one it uses.
    ScriptBuilder script{{{"SH", "INT. HOUSE - DAY"}, {"A", "The door opens."}, {"SH", "EXT. YARD - NIGHT"},
                          {"A", "A window. House lights."}}};
    FindTestDisplay display{script.Text()};
    std::vector<std::string> opened;
    SVURLHandler handler{&display.pane, [this](const std::string& path) { opened.push_back(path); }};
};

TEST_F(SVURLHandlerTest, GoesToBookmarksAndFindsLiteralText) {
    EXPECT_TRUE(handler.HandleURL("gotobookmark", "Window"));
    EXPECT_EQ(display.Selection(), Paragraph(3));
    // An unknown bookmark still returns true and leaves the selection alone. The result says that
    // the command was handled, not that the target was found.
    EXPECT_TRUE(handler.HandleURL("gotobookmark", "Attic"));
    EXPECT_EQ(display.Selection(), Paragraph(3));

    display.Select(0, 0);
    // "A window. " is 10 characters long, so this is the offset of "House" in the last paragraph.
    const int house = script.ParagraphStart(3) + static_cast<int>(std::string("A window. ").size());
    EXPECT_TRUE(handler.HandleURL("gototext", "house"));
    // The search ignores case. "INT. " takes 5 characters, so HOUSE covers offsets 5 to 10 of the
    // first paragraph.
    EXPECT_EQ(display.Selection(), (SVGenericRange<int>{script.ParagraphStart(0) + 5, script.ParagraphStart(0) + 10}));
    EXPECT_TRUE(handler.HandleURL("gototext", "house lights"));
    EXPECT_EQ(display.Selection(), (SVGenericRange<int>{house, house + 12}));
    // A pattern's characters are text: ".*" occurs nowhere, so the selection stays.
    EXPECT_TRUE(handler.HandleURL("gototext", "d.*r"));
    EXPECT_EQ(display.Selection(), (SVGenericRange<int>{house, house + 12}));

    // Command names are compared with their case, unlike the link's prefix, which is accepted in
    // any case.
    EXPECT_FALSE(handler.HandleURL("GotoBookmark", "Door"));
    EXPECT_FALSE(handler.HandleURL("jump", "Door"));
    EXPECT_TRUE(opened.empty());
}

TEST_F(SVURLHandlerTest, OpensOnlyScriptsAndNeedsADisplayToGo) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("urlhandler-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Pilot.svx") << "<x/>";
    EXPECT_TRUE(handler.HandleURL("script", (folder / "Pilot.svx").string()));
    // Unlike a missing bookmark, a path that fails the check makes the command return false, and
    // the callback is not called.
    EXPECT_FALSE(handler.HandleURL("script", (folder / "Missing.svx").string()));
    EXPECT_FALSE(handler.HandleURL("script", "/etc/passwd"));
    EXPECT_EQ(opened, std::vector<std::string>{std::filesystem::canonical(folder / "Pilot.svx").string()});
    std::filesystem::remove_all(folder);

    // With no pane there is nothing to select in, so both navigation commands report false.
    SVURLHandler without(nullptr, nullptr);
    EXPECT_FALSE(without.HandleURL("gototext", "door"));
    EXPECT_FALSE(without.HandleURL("gotobookmark", "Door"));
}

} // namespace
