/*
 * Checks how the document factory turns bytes, an extension and a name into a document, or refuses
 * them with a message. The extension selects a way in, and for script files the document type
 * inside the XML then decides between a script and a text document. Further tests cover replacing
 * a way in at run time, the check for older file versions, the holding back of notifications
 * during an open, and the default template. The fixture installs a new factory for every test, so
 * a registration made in one does not reach the next.
 */
#include "ui/app/SCScrivoraDocumentFactory.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/strings/SVStringID.h"
#include "core/strings/SVStringLookup.h"
#include "model/documents/SVRTDocument.h"
#include "support/recording/SVRecordingObserver.h"
#include "platform/windows/SCWindow.h"

#include <QWidget>

#include "ui/app/SCDocumentWindows.h"
#include "ui/app/SCRTDocument.h"
#include "ui/app/UIDocumentsTestSupport.h"

#include <stdexcept>

namespace {

using SCScrivoraDocumentFactoryTest = UIDocumentsTest;

// Looks the expected text up by its number, so the table below does not repeat the wording of the
// alerts.
std::string Message(int index) { return sv::LoadString(SVStringID(sv::strings::kScrivoraSet, index)); }

// The way in by extension and document type: what is made, or which message refuses the file.
TEST_F(SCScrivoraDocumentFactoryTest, TheWayInFollowsTheExtensionAndTheDocumentType) {
    struct Row {
        const char* extension;
        std::string data;
        const char* made; // "script", "text" or "" (refused)
        int message;      // the refusal's message, 0 for none
    };
    // The rows show the order of the decisions. "SVX" opens like "svx", so case does not matter.
    // "zzz" is refused with 160 although its data is a valid script, because the extension is
    // judged first. An "svx" with broken XML, an unknown type or no data passes that stage and
    // gets 159 instead. "txt" is refused here because no way in for it has been registered.
    const Row rows[] = {
        {"svx", ScriptXML("Gulls."), "script", 0},
        {"SVX", ScriptXML("Gulls."), "script", 0},
        {"svxt", ScriptXML("Gulls.", 6, true), "script", 0},
        {"svx", ScriptXML("Plain.", 6, false, "Text"), "text", 0},
        {"svx", ScriptXML("Other.", 6, false, "Other"), "", 159},
        {"svx", "<Scrivora DocumentType=\"Script\"", "", 159},
        {"svx", "", "", 159},
        {"idx", ScriptXML("x"), "", 343},
        {"dat", ScriptXML("x"), "", 343},
        {"txt", "FADE IN:", "", 160},
        {"pdf", "%PDF-1.4", "", 160},
        {"svr", "legacy", "", 160},
        {"zzz", ScriptXML("x"), "", 160},
        {"", ScriptXML("x"), "", 160},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.extension) + ": " + row.data.substr(0, 40));
        dialogs->alerts.clear();
        const std::unique_ptr<SCDocument> document = Factory().OpenDocument(nullptr, row.data, row.extension, "Pilot");
        // A document of some unexpected class becomes "other", which matches no row and so fails
        // the check instead of passing as a refusal.
        const std::string made = !document                                        ? ""
                                 : dynamic_cast<SCSPDocument*>(document.get())   ? "script"
                                 : dynamic_cast<SCRTDocument*>(document.get())   ? "text"
                                                                                 : "other";
        EXPECT_EQ(made, row.made);
        if (row.message == 0) {
            EXPECT_TRUE(dialogs->alerts.empty());
            continue;
        }
        ASSERT_EQ(dialogs->alerts.size(), 1u);
        EXPECT_EQ(dialogs->alerts[0].message, Message(row.message));
        // Both sides of the comparison above come from the same lookup, so it would also hold for
        // a placeholder; this rules out a bare dash.
        EXPECT_NE(Message(row.message), "-");
        EXPECT_EQ(dialogs->alerts[0].buttonSet, 0);
        // The open was given no owner, and the alert stands without a parent window.
        EXPECT_FALSE(dialogs->alerts[0].hasParent);
    }
}

TEST_F(SCScrivoraDocumentFactoryTest, ARegisteredWayInTakesItsCodeAndOlderVersionsAreToldOnOneParse) {
    int asked = 0;
    // The code 20 is the one the "txt" extension leads to. The function holds a reference to the
    // local counter, so it may be called only while this test runs.
    Factory().RegisterWayIn(20, [&asked](SCNSDocument* owner, std::string_view, const std::string&) {
        ++asked;
        return std::make_unique<SCSPDocument>(owner);
    });
    EXPECT_NE(Factory().OpenDocument(nullptr, "FADE IN:", "txt", "Notes"), nullptr);
    EXPECT_EQ(asked, 1);
    // Registering a null function takes the way in out again, and the same file is refused as
    // before.
    Factory().RegisterWayIn(20, nullptr);
    EXPECT_EQ(Factory().OpenDocument(nullptr, "FADE IN:", "txt", "Notes"), nullptr);

    struct Row {
        std::string data;
        bool older;
    };
    // Version 6 is the boundary: 5 is older, 6 itself and the later 7 are not. Data that is no XML
    // counts as not older.
    const Row rows[] = {{ScriptXML("a", 5), true}, {ScriptXML("a", 6), false}, {ScriptXML("a", 7), false}, {"not xml", false}};
    for (const Row& row : rows) {
        EXPECT_EQ(Factory().IsOlderXMLVersion(row.data), row.older) << row.data;
        // "not xml" opens nothing, so only the rows that give a document are compared with the
        // flag it carries.
        if (const auto document = Factory().OpenDocument(nullptr, row.data, "svx", "Pilot")) {
            EXPECT_EQ(document->WasReadFromOlderVersion(), row.older);
        }
    }
    // A refresh is for the document extension only.
    const auto document = Factory().OpenDocument(nullptr, ScriptXML("Kept."), "svx", "Pilot");
    // The same document and valid data are refused purely because the extension is "svxt".
    EXPECT_FALSE(Factory().RefreshDocument(*document, ScriptXML("New."), "svxt", "Pilot"));
}

// The notifications posted while the document is built are held; a read that throws inside the
// hold releases it and announces nothing of the abandoned document.
TEST_F(SCScrivoraDocumentFactoryTest, AThrowInsideTheOpenReleasesTheHoldAndPostsNothingItHeld) {
    SVRecordingObserver::Log log;
    SVRecordingObserver observer("seen", &log);
    SVNotificationCenter& center = SVNotificationCenter::GetInstance();
    center.AddObserver(&observer, "Held While Opening");
    center.AddObserver(&observer, "After");
    // Making the window is part of building the document, inside the hold.
    class ThrowingWindows : public SCDocumentWindows {
    public:
        // The post comes before the throw, so one notification is already waiting in the hold when
        // the open is abandoned.
        std::unique_ptr<SCWindow> MakeScriptWindow(SCSPDocument&, SCNSDocument&) override {
            SVNotificationCenter::GetInstance().PostNotification("Held While Opening");
            throw std::runtime_error("no window");
        }
    };
    // Puts the standard windows back when the test ends, also when an assertion leaves it early,
    // so that later tests do not get the throwing ones.
    struct RestoreWindows {
        ~RestoreWindows() { SCDocumentWindows::GetInstance(std::make_unique<SCDocumentWindows>()); }
    } restore;
    SCDocumentWindows::GetInstance(std::make_unique<ThrowingWindows>());
    // The window maker takes the owner by reference, so this test passes a real one where the
    // others pass null.
    SCNSDocument owner;
    EXPECT_THROW(Factory().OpenDocument(&owner, ScriptXML("x"), "svx", "Pilot"), std::runtime_error);
    center.PostNotification("After");
    // The observer is a local object and has to be taken off the shared center before it goes out
    // of scope.
    center.RemoveObserver(&observer, std::string());
    // The count tells both faults apart: none would mean that the hold was still in force, two
    // that the held notification was sent after all.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].name, "After");
}

TEST_F(SCScrivoraDocumentFactoryTest, TheDefaultTemplateIsLoadedOnlyWhenItIsATemplateFile) {
    const std::string templates = home.Path("resources/Data/Templates/Script");
    home.MakeFolder(templates);
    ::setenv("SCRIVORA_RESOURCE_DIR", home.Path("resources").c_str(), 1);
    // The path is answered before the file exists; whether it can be loaded shows only when the
    // template is applied.
    EXPECT_EQ(Factory().GetDefaultTemplateSpec().GetPath(), templates + "/Screenplay.svxt");
    SVSPDocument missing;
    EXPECT_FALSE(Factory().ApplyDefaultTemplate(missing));
    SVTempHome::WriteFile(templates + "/Screenplay.svxt", ScriptXML("FADE IN:", 6, true));
    SVSPDocument document;
    EXPECT_TRUE(Factory().ApplyDefaultTemplate(document));
    const auto text = document.GetScriptText();
    EXPECT_EQ(text->GetText(SVRangeSpec(0, text->GetTextSize()), 0, 0, 0, 0).substr(0, 8), "FADE IN:");
    // A document filled from the template is marked as such, which keeps it apart from an opened
    // script.
    EXPECT_TRUE(document.IsOpenedAsTemplate());
}

} // namespace
