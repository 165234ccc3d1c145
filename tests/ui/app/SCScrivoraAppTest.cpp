/*
 * Drives the application object through replacing a document's content, opening new documents and
 * reopening the latest one, and opening the Plotwall template. The fixture puts templates in a
 * private resource folder, and each test then calls the application and reads the result back
 * through the platform document, its owner and the core script. Failures are observed in two ways:
 * the returned pointer or flag, and the alerts the recording dialog factory has collected. A
 * separate test at the end works on document type tables alone and needs no fixture.
 */
#include "ui/app/SCScrivoraApp.h"

#include "core/services/app/SVAppPrefs.h"
#include "core/services/undo/SVUndoMgr.h"
#include "platform/documents/SCDocument.h"
#include "platform/undo/SCUndoManager.h"
#include "support/recording/SVRecordingFeatureUses.h"
#include "ui/app/support/SCDocumentTypes.h"
#include "ui/app/UIDocumentsTestSupport.h"

namespace {

// The application object with its own document controller; the fixture's controller stays idle.
class SCScrivoraAppTest : public UIDocumentsTest {
protected:
    // The body runs after the app member has been constructed, so the resource folder is set only
    // once the application exists. The tests rely on the templates being looked up later, when a
    // document is asked for.
    SCScrivoraAppTest() {
        // The built-in templates of a resource folder of the test's own.
        templates = home.Path("resources/Data/Templates/Script");
        home.MakeFolder(templates);
        ::setenv("SCRIVORA_RESOURCE_DIR", home.Path("resources").c_str(), 1);
        SVTempHome::WriteFile(templates + "/Screenplay.svxt", ScriptXML("FADE IN:", 6, true));
    }
    // Goes before the base fixture is torn down, so the document factory, dialogs and home folder
    // are still there while the application is destroyed.
    SCScrivoraApp app;
    std::string templates;
};

// A replacement must be all or nothing: the edit and its undo entry are made first, so that a
// failed attempt which had already touched the document would show.
TEST_F(SCScrivoraAppTest, ReplacingWithBadXMLKeepsTheTextAndTheUndoHistory) {
    SCDocument* opened = app.CreateDocumentFromXML(ScriptXML("The old scene."));
    auto* document = dynamic_cast<SCSPDocument*>(opened);
    ASSERT_NE(document, nullptr);
    SCNSDocument* owner = document->GetNSDocument();
    EXPECT_TRUE(owner->GetFilePath().empty());
    SVSPText& text = *document->GetSPDocument()->GetScriptText();
    // Typing records into the document's undo manager.
    text.SetOwnerUndoMgr(document->GetSPDocument());
    // The caret goes to the very start, which puts the typed words before the existing ones.
    text.SetSelection(SVRangeSpec(0, 0), false);
    text.TypeText("Edited. ");
    ASSERT_TRUE(document->GetSPDocument()->CanUndo());

    // Four kinds of refusal: a start tag that is never closed, well-formed files of type "Text"
    // and of an unknown type, and empty input.
    for (const std::string& bad : {std::string("<Scrivora DocumentType=\"Script\""), ScriptXML("Not a script.", 6, false, "Text"),
                                  ScriptXML("Unknown.", 6, false, "Other"), std::string()}) {
        // Cleared in each round, so the count of one below belongs to this input alone.
        dialogs->alerts.clear();
        EXPECT_EQ(app.ReplaceDocumentWithXML(*document, bad), nullptr) << bad;
        // "Edited. " has 8 characters and "The old scene." 14, hence 22.
        EXPECT_EQ(ScriptTextOf(owner).substr(0, 22), "Edited. The old scene.");
        EXPECT_TRUE(document->GetSPDocument()->CanUndo());
        EXPECT_EQ(dialogs->alerts.size(), 1u);
    }
    // Success hands back the same document object, so pointers held by callers stay valid across a
    // replacement.
    EXPECT_EQ(app.ReplaceDocumentWithXML(*document, ScriptXML("The new scene.")), document);
    EXPECT_EQ(ScriptTextOf(owner).substr(0, 14), "The new scene.");
    EXPECT_FALSE(document->GetSPDocument()->CanUndo());
    ASSERT_NE(owner->GetUndoManager(), nullptr);
    // The owner's undo manager must still lead to this document's core after the content has
    // changed; otherwise undo commands would go elsewhere.
    EXPECT_EQ(owner->GetUndoManager()->GetCoreUndoMgr(), document->GetSPDocument());
}

TEST_F(SCScrivoraAppTest, NewDocumentsComeFromTheChosenTemplateElseTheBuiltInOne) {
    // No template chosen (the settings may hold the first one found when they were made).
    SVAppPrefs::GetInstance()->SetDefaultTemplate(SVFileSpec());
    // With no recent document the most recent one is a new document.
    SCDocument* fresh = app.ReopenMostRecentDocument();
    ASSERT_NE(fresh, nullptr);
    // The name is "Untitled" and the template's file name without its extension.
    EXPECT_EQ(fresh->GetNSDocument()->GetDisplayName(), "Untitled Screenplay");
    EXPECT_EQ(ScriptTextOf(fresh->GetNSDocument()).substr(0, 8), "FADE IN:");

    const std::string chosen = Write("mine/Pitch.svxt", ScriptXML("COLD OPEN", 6, true));
    SVAppPrefs::GetInstance()->SetDefaultTemplate(SVFileSpec(chosen));
    SCDocument* pitch = app.NewDocument();
    ASSERT_NE(pitch, nullptr);
    EXPECT_EQ(pitch->GetNSDocument()->GetDisplayName(), "Untitled Pitch");
    EXPECT_TRUE(pitch->GetNSDocument()->GetFilePath().empty());

    // A chosen template that is gone: the built-in template again.
    ::unlink(chosen.c_str());
    SCDocument* again = app.NewDocument();
    ASSERT_NE(again, nullptr);
    // The first "Untitled Screenplay" is still open, so this one gets a 2. "Untitled Pitch" does
    // not count towards it: numbers run separately for each name.
    EXPECT_EQ(again->GetNSDocument()->GetDisplayName(), "Untitled Screenplay 2");
    SVAppPrefs::GetInstance()->SetDefaultTemplate(SVFileSpec());

    // A saved document is the most recent one.
    const std::string saved = Write("Draft.svx", ScriptXML("Draft."));
    ASSERT_NE(app.OpenDocumentAtURL(saved), nullptr);
    // The file is already open, and both ways of asking for it must answer the one existing
    // document, not a second copy.
    EXPECT_EQ(app.ReopenMostRecentDocument(), app.OpenDocumentFromFileSpec(SVFileSpec(saved)));
    EXPECT_EQ(app.GetFrontPlatformDocument()->GetNSDocument()->GetFilePath(), saved);
}

// File → New Plotwall opens the built-in Plotwall template as a new script and counts it once;
// without the template the writer is told, nothing opens and nothing is counted.
TEST_F(SCScrivoraAppTest, NewPlotwallOpensItsTemplateAsANewScriptAndAMissingOneOnlyAlerts) {
    SVScopedRecordingFeatureUses uses;
    // The fixture wrote only Screenplay.svxt, so this first attempt finds no Plotwall template.
    EXPECT_FALSE(app.OpenPlotwallTemplate());
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_EQ(dialogs->alerts[0].message, "The document \"Plotwall.svxt\" could not be opened.");
    EXPECT_EQ(app.GetFrontPlatformDocument(), nullptr);
    EXPECT_TRUE(uses.GetUses().empty());

    // Written after the failed attempt: the next call has to look at the folder again.
    SVTempHome::WriteFile(templates + "/Plotwall.svxt", ScriptXML("THE WALL", 6, true));
    ASSERT_TRUE(app.OpenPlotwallTemplate());
    SCDocument* made = app.GetFrontPlatformDocument();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->GetNSDocument()->GetFilePath().empty()) << "a template opens as a new script";
    EXPECT_EQ(ScriptTextOf(made->GetNSDocument()).substr(0, 8), "THE WALL");
    // One use after two attempts shows that the failed one added nothing.
    ASSERT_EQ(uses.GetUses().size(), 1u);
    EXPECT_EQ(uses.GetUses()[0].first, "New Document Created");
    EXPECT_EQ(uses.GetUses()[0].second,
              (SVScopedRecordingFeatureUses::Attributes{{"category", "Plotwall"}, {"trigger.source", "Welcome Window"}}));
    // Still the alert of the first attempt, as the list was not cleared in between.
    EXPECT_EQ(dialogs->alerts.size(), 1u);
}

TEST(SCDocumentTypesTest, ExtensionsOfViewersAndEditorsAndTheirTypeCodes) {
    const std::vector<sv::ui::SCDocumentType> types = {
        {"A", "Editor", {"svx", "svxt"}, {"SVSc"}},
        {"B", "None", {"html"}, {"MSIE"}},
        {"C", "Viewer", {"txt"}, {"TEXT"}},
    };
    EXPECT_EQ(sv::ui::GetDocumentExtensions(types), (std::vector<std::string>{".svx", ".svxt", ".txt"}));
    // Each four-letter code is packed with its first letter in the highest byte: "SVSc" is 53 56
    // 53 63. The "None" type keeps its code here although its extension is left out above.
    EXPECT_EQ(sv::ui::GetDocumentOSTypes(types), (std::vector<std::uint32_t>{0x53565363, 0x4D534945, 0x54455854}));
    const std::vector<std::string> declared = sv::ui::GetDocumentExtensions();
    EXPECT_EQ(declared.front(), ".svx");
    EXPECT_EQ(std::count(declared.begin(), declared.end(), ".html"), 0);
}

} // namespace
