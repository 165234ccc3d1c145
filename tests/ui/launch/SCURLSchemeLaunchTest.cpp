// Links reaching the interactive launch: on its command line, and from a later start through the
// instance channel into the running program.
#include "ui/launch/LaunchTestSupport.h"

#include "core/services/display/SVDisplayMgr.h"
#include "model/find/SVFinder.h"
#include "model/runs/SVParDataInfo.h"
#include "model/scripttext/SVSPText.h"
#include "model/textpanes/SVTextDisplay.h"
#include "platform/documents/SCDocument.h"
#include "platform/documents/SCNSDocument.h"
#include "support/scoped/SVTempFolder.h"
#include "support/SVBuildTreePaths.h"
#include "ui/app/SCScrivoraApp.h"
#include "ui/app/launch/SCInstanceChannel.h"
#include "ui/app/launch/ServeWhile.h"

#include <gtest/gtest.h>

#include <QMessageBox>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One link with the outcome it must have: the alert texts in the order they appear, where an empty
// list means no alert at all, and whether the script's window comes up.
struct LinkRow {
    const char* what;
    std::string link;
    std::vector<std::string> alerts;
    bool opensScript;
};

TEST(SCURLSchemeLaunchTest, LinksOnTheCommandLineOpenTheirScriptOrSayWhatIsWrong) {
    const SVTempFolder folder;
    const std::string script = folder.File("Night Shift.svx");
    fs::copy_file(sv::buildtree::TestData() + "/xml/script-v6-settings.svx", script);
    // The space in the file name is written as %20, so the script is found only if the link is
    // decoded before the path is used.
    const std::string encoded = "scrivora://script=" + folder.GetPath() + "/Night%20Shift.svx";
    // The first command decides whether the script opens. A bad command after the semicolon is
    // reported while the script stays open, whereas a bad first command or a file that is no
    // script leaves its window out. The last row writes the scheme in capitals, so its alert also
    // shows that case doesn't matter there.
    const std::vector<LinkRow> rows = {
        {"a script", encoded, {}, true},
        {"an unknown second command", encoded + ";jump=2", {"The command \"jump\" is not recognized"}, true},
        {"a second command without =", encoded + ";gototext", {"Command malformed: gototext"}, true},
        {"another first command", "scrivora://open=<b>x</b>", {"Command malformed: open=<b>x</b>"}, false},
        {"a file that is no script", "SCRIVORA://script=/etc/passwd",
         {"document failed to open: The file “/etc/passwd” is not a script."}, false},
    };
    for (const LinkRow& row : rows) {
        SCOPED_TRACE(row.what);
        std::vector<std::string> titles;
        std::vector<std::string> alerts;
        const auto alert = [&](QDialog& dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
                alerts.push_back(box->text().toStdString());
                // The alert can repeat text taken from the link. As plain text, "<b>x</b>" is
                // shown as it was typed and not as a bold x.
                EXPECT_EQ(box->textFormat(), Qt::PlainText);
            }
        };
        const int status = RunLaunch(
            {"scrivora", row.link},
            [&](SCInteractiveLaunch&) {
                for (QWidget* window : VisibleWindows())
                    titles.push_back(window->windowTitle().toStdString());
                for (QWidget* window : VisibleWindows())
                    window->close();
            },
            {alert, alert});
        EXPECT_EQ(status, 0);
        // Compares the whole list, so a surplus alert fails a row just as a missing one does.
        EXPECT_EQ(alerts, row.alerts);
        // A window is expected in the failing rows too, one whose title lacks the script's name.
        // The ASSERT guards front() below and ends the test at the first row that breaks it.
        ASSERT_EQ(titles.size(), 1u);
        EXPECT_EQ(titles.front().find("Night Shift") != std::string::npos, row.opensScript) << titles.front();
    }
}

TEST(SCURLSchemeLaunchTest, ALinkFromALaterStartSelectsTheBookmarkInTheRunningProgram) {
    const SVTempFolder folder;
    const std::string script = folder.File("Night Shift.svx");
    fs::copy_file(sv::buildtree::TestData() + "/xml/script-v6-settings.svx", script);
    // Both ranges start out equal, so comparing them proves nothing if the callback left early.
    // The check that expected.start is above 0 catches that case.
    SVGenericRange<int> expected{-1, -1};
    SVGenericRange<int> selected{-1, -1};
    SCInstanceChannel::Role role = SCInstanceChannel::Role::kAlone;
    const int status = RunLaunch({"scrivora", script}, [&](SCInteractiveLaunch& launch) {
        SCNSDocument* document = launch.GetApp().GetDocumentController().GetFrontDocument();
        ASSERT_NE(document, nullptr);
        SVTextDisplay* display =
            SVDisplayMgr::GetInstance()->GetTextDisplayForDocument(document->GetSCDocument()->GetDocument());
        ASSERT_NE(display, nullptr);
        SVSPText* text = SVFinder::ScriptTextOf(display);
        ASSERT_NE(text, nullptr);
        // The end of the first paragraph is the position where the second begins, so it serves
        // both to place the bookmark and to look up the range that the link should select.
        const int second = text->GetParagraphRange(0).end;
        // The bookmark goes into the open document and isn't saved to the file, so the link can
        // find "Door" only in the running program's copy. Being on the second paragraph, it can't
        // be mistaken for a selection at the start of the text.
        SVParDataInfo::SetParagraphData(*text->GetScriptParagraphDataMgr(), SVParDataInfo::kBookmark, "Door", second);
        expected = text->GetParagraphRange(second);
        // A later start, on a thread of its own while this program serves the channel.
        std::string error;
        const std::string channelFolder = *SCInstanceChannel::DefaultFolder(error);
        ServeWhile([&] {
            SCInstanceChannel channel(channelFolder, nullptr);
            // The message is the word "url", a space and the link. Here the path keeps its plain
            // space, unlike the encoded link in the table of rows above.
            role = channel.Start({"url scrivora://script=" + script + ";gotobookmark=Door"});
        });
        // Read before the windows close, while the document and its display are still open.
        selected = display->GetStoredRange();
        for (QWidget* window : VisibleWindows())
            window->close();
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(role, SCInstanceChannel::Role::kForwarded);
    EXPECT_GT(expected.start, 0);
    EXPECT_EQ(selected, expected);
}

TEST(SCURLSchemeLaunchTest, LinksAreNotFiles) {
    // The two functions divide one argument list between them: the link goes to one, the file to
    // the other, and the program name to neither. The capital S shows that the scheme is
    // recognised whatever its case.
    EXPECT_EQ(SCInteractiveLaunch::FileArguments({"scrivora", "Scrivora://script=/a.svx", "/b.svx"}),
              std::vector<std::string>{"/b.svx"});
    EXPECT_EQ(SCInteractiveLaunch::URLArguments({"scrivora", "Scrivora://script=/a.svx", "/b.svx"}),
              std::vector<std::string>{"Scrivora://script=/a.svx"});
}

} // namespace
