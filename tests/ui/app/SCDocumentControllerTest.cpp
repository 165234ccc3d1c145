/*
 * Opens, lists and closes documents through a controller and checks what it returns, announces and
 * remembers. The shared fixture supplies a temporary home, the controller and dialogs that record
 * alerts and give prepared answers. Results are watched along three ways: the return value, the
 * callback handed to an open, and notifications caught by recording observers. Several tests
 * depend on the order of calls, since opens, quits and closes influence one another.
 */
#include "ui/app/SCDocumentController.h"

#include "core/services/app/SVAutoSaveSuspender.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "platform/documents/SCDocument.h"
#include "support/recording/SVRecordingObserver.h"
#include "ui/app/UIDocumentsTestSupport.h"

#include <unistd.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace {

using SCDocumentControllerTest = UIDocumentsTest;

// Records "document opened" while it lives.
struct OpenedLog {
    OpenedLog() {
        observer.SetTag("opened", &log);
        SVNotificationCenter::GetInstance().AddObserver(&observer, SCDocumentController::kDocumentOpened);
    }
    // Runs before the members are destroyed, so the observer still exists while the centre is told
    // to drop it.
    ~OpenedLog() { SVNotificationCenter::GetInstance().RemoveObserver(&observer, std::string()); }
    // Declared before the observer that holds a pointer to it, and therefore destroyed after it.
    SVRecordingObserver::Log log;
    SVRecordingObserver observer;
};

TEST_F(SCDocumentControllerTest, OneFileOpenedTwiceOnceThroughALinkIsOneDocument) {
    const std::string path = Write("Pilot.svx", ScriptXML("Gulls."));
    const std::string link = home.Path("Shortcut.svx");
    ASSERT_EQ(::symlink(path.c_str(), link.c_str()), 0);
    // A hard link has no target to resolve: its path is as real as the first one. Recognising it
    // takes the identity of the file itself, not a comparison of cleaned-up paths.
    const std::string hardLink = home.Path("Hard.svx");
    ASSERT_EQ(::link(path.c_str(), hardLink.c_str()), 0);
    OpenedLog opened;
    std::vector<bool> already;
    const auto record = [&already](SCNSDocument*, bool wasOpen) { already.push_back(wasOpen); };
    SCNSDocument* first = controller->OpenDocumentWithContentsOfURL(path, true, record);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(controller->OpenDocumentWithContentsOfURL(link, true, record), first);
    EXPECT_EQ(controller->OpenDocumentWithContentsOfURL(hardLink, true, record), first);
    EXPECT_EQ(controller->OpenDocumentWithContentsOfURL(home.Path("./Pilot.svx"), true, record), first);
    EXPECT_EQ(controller->GetOpenDocuments().size(), 1u);
    // The callback runs for an open that finds the document already there too, and its flag tells
    // the two cases apart.
    EXPECT_EQ(already, (std::vector<bool>{false, true, true, true}));
    ASSERT_EQ(opened.log.size(), 4u); // announced again for the open one
    // rfind with position 0 tests for a prefix: the announcement carries a file URL, not a bare
    // path.
    EXPECT_EQ(opened.log[0].info.rfind("file://", 0), 0u);
    EXPECT_NE(opened.log[0].info.find("Pilot.svx"), std::string::npos);
    EXPECT_NE(opened.log[0].sender, nullptr);
    // One entry, under the path it was first opened by; the links and the "./" spelling add none.
    EXPECT_EQ(controller->GetRecentDocumentPaths(), std::vector<std::string>{path});
}

TEST_F(SCDocumentControllerTest, AFailedOpenAnnouncesNothingAndAddsNothing) {
    OpenedLog opened;
    // An unfinished start tag: the file can be read, but it is not XML that can be parsed.
    const std::string bad = Write("Broken.svx", "<Scrivora");
    const std::string folder = home.Path("Folder.svx");
    home.MakeFolder(folder);
    const std::string fifo = home.Path("Pipe.svx");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {bad, folder, fifo, home.Path("Missing.svx")}) {
        bool called = false;
        // A marker that is neither null nor a document, and is never dereferenced. Finding null
        // afterwards proves that the callback was really given null.
        SCNSDocument* reported = reinterpret_cast<SCNSDocument*>(1);
        EXPECT_EQ(controller->OpenDocumentWithContentsOfURL(path, true,
                                                            [&](SCNSDocument* document, bool) {
                                                                called = true;
                                                                reported = document;
                                                            }),
                  nullptr)
            << path;
        // The callback has already run when the call returns, for failures as well.
        EXPECT_TRUE(called);
        EXPECT_EQ(reported, nullptr);
    }
    EXPECT_TRUE(opened.log.empty());
    EXPECT_TRUE(controller->GetOpenDocuments().empty());
    EXPECT_TRUE(controller->GetRecentDocumentPaths().empty());
    // The broken file's message, then for each path without a readable file (never read: the
    // pipe would block) why it could not be opened.
    ASSERT_EQ(dialogs->alerts.size(), 4u);
    const std::vector<std::pair<std::string, std::string>> unreadable = {
        {"Folder.svx", "It is not a file."},
        {"Pipe.svx", "It is not a file."},
        {"Missing.svx", "No such file or directory"},
    };
    // Alert 0 belongs to Broken.svx, so the entry at i is compared with alert i + 1: Folder.svx
    // with alert 1, Missing.svx with alert 3.
    for (std::size_t i = 0; i < unreadable.size(); ++i) {
        EXPECT_EQ(dialogs->alerts[i + 1].message, "The document \"" + unreadable[i].first + "\" could not be opened.");
        EXPECT_EQ(dialogs->alerts[i + 1].informative, unreadable[i].second);
    }
}

// Opening is synchronous inside an autosave suspension; an open or a quit asked for meanwhile
// waits until the document being opened is complete.
TEST_F(SCDocumentControllerTest, OpensAndQuitsArrivingDuringAnOpenAreQueued) {
    const std::string first = Write("First.svx", ScriptXML("One."));
    const std::string second = Write("Second.svx", ScriptXML("Two."));
    std::vector<std::string> order;
    int suspendedDuringOpen = 0;
    SVRecordingObserver::Log log;
    SVRecordingObserver reentering("reenter", &log);
    bool asked = false;
    reentering.SetReaction([&](const SVNotification&) {
        // The notification can come again, for instance when the second document becomes active.
        // Without the flag the reaction would then ask for another open and another quit.
        if (asked)
            return;
        asked = true;
        suspendedDuringOpen = SVAutoSaveSuspender::GetCount();
        order.push_back(std::string("inside, opening ") + (controller->IsOpening() ? "yes" : "no"));
        // A queued open returns null at once, which is not a failure here: its callback reports
        // the document later.
        EXPECT_EQ(controller->OpenDocumentWithContentsOfURL(second, true,
                                                            [&order](SCNSDocument* document, bool) {
                                                                order.push_back(document ? "second opened" : "second failed");
                                                            }),
                  nullptr);
        // Asked for after the second open, so it has to wait behind it.
        controller->RequestQuit([&order] { order.push_back("quit"); });
        order.push_back("inside done");
    });
    SVNotificationCenter::GetInstance().AddObserver(&reentering, "Active Document Changed");
    controller->OpenDocumentWithContentsOfURL(first, true, [&order](SCNSDocument*, bool) { order.push_back("first opened"); });
    // The reaction refers to local variables of this test, so it is taken out before they go.
    SVNotificationCenter::GetInstance().RemoveObserver(&reentering, std::string());
    // "inside done" before "first opened" shows that both requests came back without being carried
    // out. After the first document's callback the queue runs in the order of asking: the open,
    // then the quit.
    EXPECT_EQ(order, (std::vector<std::string>{"inside, opening yes", "inside done", "first opened", "second opened", "quit"}));
    EXPECT_GT(suspendedDuringOpen, 0);
    // The count is back at zero, so each suspension made for an open was given back.
    EXPECT_EQ(SVAutoSaveSuspender::GetCount(), 0);
    // The quit callback just notes its name, so both documents are still open.
    EXPECT_EQ(controller->GetOpenDocuments().size(), 2u);
    // Front to back: the last opened first.
    EXPECT_EQ(controller->GetFrontDocument()->GetDisplayName(), "Second.svx");
}

TEST_F(SCDocumentControllerTest, TheRecentListIsKeptAcrossControllersAndClosingAllEndsTheSessionFirst) {
    const std::string a = Write("A.svx", ScriptXML("a"));
    const std::string b = Write("B.svx", ScriptXML("b"));
    controller->OpenDocumentWithContentsOfURL(a, false);
    SCNSDocument* second = controller->OpenDocumentWithContentsOfURL(b, false);
    ASSERT_NE(second, nullptr);
    const std::string templatePath = Write("Screenplay.svxt", ScriptXML("t", 6, true));
    controller->OpenDocumentWithContentsOfURL(templatePath, false); // untitled: not listed
    {
        // A second controller knows nothing of these opens except what was stored. It lists the
        // newest first: B, then A.
        SCDocumentController another;
        EXPECT_EQ(another.GetRecentDocumentPaths(), (std::vector<std::string>{b, a}));
    }

    std::vector<std::string> steps;
    // Notes how many documents are open at the moment of the call, which tells whether the session
    // ended before or after the first close.
    controller->SetSessionEnder([&steps, this] {
        steps.push_back("session ended with " + std::to_string(controller->GetOpenDocuments().size()));
    });
    // B alone is marked as modified, so it is the one document that asks before closing.
    second->GetSCDocument()->SetModified(true);
    dialogs->sheetAnswer = kSheetSecondButton; // Cancel at the modified document
    EXPECT_FALSE(controller->CloseAllDocuments());
    // Three were open: A, B and the untitled copy of the template. The session is thus ended
    // before anything closes, even though the closing is then cancelled.
    EXPECT_EQ(steps, std::vector<std::string>{"session ended with 3"});
    // Closing goes from the front: the copy goes, B's Cancel stops the round, and A is not
    // reached. 3 - 1 leaves 2.
    EXPECT_EQ(controller->GetOpenDocuments().size(), 2u); // the template's copy closed, B stayed
    ASSERT_EQ(dialogs->alerts.size(), 1u) << dialogs->alerts[0].message;
    EXPECT_NE(dialogs->alerts[0].message.find("B.svx"), std::string::npos);
    dialogs->sheetAnswer = kSheetThirdButton; // Don't Save
    EXPECT_TRUE(controller->CloseAllDocuments());
    EXPECT_TRUE(controller->GetOpenDocuments().empty());
    // The file still holds the text it was created with after its document was closed without
    // saving.
    EXPECT_NE(SVTempHome::ReadFile(b).find(">b<"), std::string::npos);
    controller->ClearRecentDocuments();
    EXPECT_TRUE(controller->GetRecentDocumentPaths().empty());
}

// The open road gives the script's text its document as undo manager: typing in an opened
// document and in a new one is undone from the document, back to the text the file holds.
TEST_F(SCDocumentControllerTest, TypingInAnOpenedOrNewDocumentIsUndoneFromTheDocument) {
    const std::string path = Write("Pilot.svx", ScriptXML("Gulls circle the pier."));
    SCNSDocument* opened = controller->OpenDocumentWithContentsOfURL(path, false);
    ASSERT_NE(opened, nullptr);
    const SCNSDocument* fresh = controller->NewDocument();
    ASSERT_NE(fresh, nullptr);
    // The cast gives both entries one type; the list could not be deduced from a const and a
    // non-const pointer.
    for (const SCNSDocument* document : {static_cast<const SCNSDocument*>(opened), fresh}) {
        const auto* platform = dynamic_cast<const SCSPDocument*>(document->GetSCDocument());
        ASSERT_NE(platform, nullptr);
        SVSPDocument& core = *platform->GetSPDocument();
        // Taken before typing, as the text that undoing has to bring back.
        const std::string loaded = ScriptTextOf(document);
        EXPECT_FALSE(core.CanUndo()) << "reading records nothing";
        SVSPText& text = *core.GetScriptText();
        // An empty range at 0 puts the insertion point before the first character, so the typed
        // words come in front of the loaded text.
        text.SetSelection(SVRangeSpec(0, 0), false);
        text.TypeText("Rain. ");
        EXPECT_EQ(ScriptTextOf(document), "Rain. " + loaded);
        ASSERT_TRUE(core.CanUndo());
        // How many steps the typing is recorded as is left open, so this undoes until nothing
        // remains.
        while (core.CanUndo())
            core.Undo();
        EXPECT_EQ(ScriptTextOf(document), loaded);
    }
    // The sentence is 22 characters long; what follows it in the script's text is not compared.
    EXPECT_EQ(ScriptTextOf(opened).substr(0, 22), "Gulls circle the pier.");
}

} // namespace
