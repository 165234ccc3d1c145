/*
 * Tests renaming a character throughout a script document. RenameDocument builds a script from
 * rows and hands it to a document, and ReplaceCharacter then runs on that document's script and
 * text. The largest test plants the old name in each place it wants renamed, puts another document
 * in front, and checks both afterwards. The others take one condition each: a change of case only,
 * smart quotes turned off, several omitted scenes, and a secured document.
 */
#include "model/find/SVReplaceCharacterDlg.h"

#include "model/DualDialogueBuilder.h"
#include "model/ScriptBuilder.h"
#include "model/find/FindTestDisplay.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "support/fakes/SVFakePlatformDocument.h"
#include "support/recording/SVRecordingObserver.h"

#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/boards/SVListMgr.h"
#include "model/documents/SVSPDocument.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/galleytext/pages/SVRTText.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/notes/SVScriptNote.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/pagination/headers/SVHeaderMgr.h"
#include "model/boards/SVListItem.h"
#include "model/script/SVScript.h"
#include "model/script/scenes/SVScene.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/dualdialogue/SVEmbeddedDualDialogue.h"
#include "model/scripttext/omitted/SVEmbeddedOmittedScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::string WholeText(const SVGalleyText& text)
{
    return text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0);
}

// The range spans the whole text, so earlier content is replaced; on an empty text it is 0 to 0
// and this is a plain insertion.
void Write(SVGalleyText& text, const std::string& words)
{
    text.InsertString(words, SVRangeSpec(0, text.GetTextSize()));
}

// A script document whose script is built from rows (the builder's until Open), its edits
// recorded in the document's undo manager, observing its script as an opened document does.
class RenameDocument {
public:
    // The initializers depend on the declaration order of the members: the document is reached
    // through platform, and the builder takes its undo owner from the script that document starts
    // with.
    explicit RenameDocument(const std::vector<ScriptRow>& rows)
        : platform(std::make_unique<SVSPDocument>()), document(static_cast<SVSPDocument&>(*platform.GetDocument())),
          builder(std::make_unique<ScriptBuilder>(rows, document.GetScript()->GetUndoOwner()))
    {
    }
    ~RenameDocument()
    {
        // The text is detached from the undo manager before the members, and with them the
        // document that manager came from, are destroyed.
        if (document.GetScript())
            Text().SetOwnerUndoMgr(nullptr);
    }
    // Moves the script from the builder into the document. Anything that needs the builder, such
    // as embedding a dual dialogue, has to be done before this call.
    void Open()
    {
        document.SetScript(builder->ReleaseScript());
        document.StartObserving();
        Text().SetOwnerUndoMgr(document.GetUndoMgr());
    }
    RenameDocument(const RenameDocument&) = delete;
    RenameDocument& operator=(const RenameDocument&) = delete;

    // Before Open this is the script the document was created with, not the one built from the
    // rows, so tests call Open first.
    SVScript& Script() { return *document.GetScript(); }
    SVSPText& Text() { return *Script().GetText(); }

    SVFakePlatformDocument platform;
    SVSPDocument& document;
    std::unique_ptr<ScriptBuilder> builder;
};

// Adds nothing to the engine fixture, since each test needs a document with rows of its own.
class SVReplaceCharacterDlgTest : public GalleyEngineFixture {};

TEST_F(SVReplaceCharacterDlgTest, ARenameReachesEveryStoreOfTheScriptsOwnDocument)
{
    // The empty fourth paragraph, index 3, is the place where the dual dialogue is embedded below.
    RenameDocument renamed({{"SH", "INT. HOUSE - DAY"},
                            {"C", "BOB"},
                            {"D", "Hi. Bob is here, not BOBBY."},
                            {"G", ""},
                            {"SH", "EXT. GARDEN - NIGHT"},
                            {"A", "BOB digs."},
                            {"SH", "INT. CELLAR - DAY"},
                            {"A", "Bob hides."}});
    // A dual dialogue, the header, the title page, an alternate, per-character texts, an
    // omitted scene.
    dualtest::Embed(*renamed.builder, 3, {{"C", "BOB"}, {"D", "Bob?"}}, {{"C", "MARY"}, {"D", "Yes, Bob."}});
    renamed.Open();
    SVSPText& text = renamed.Text();
    SVScript& script = renamed.Script();
    ASSERT_NE(SVRenameOwner::Of(script), nullptr);
    Write(text.GetHeaderMgr().GetHeaderTextRef(), "Draft of Bob");
    Write(renamed.document.GetTitlePage(), "BOB: a story");
    auto alternate = std::make_shared<SVGalleyText>();
    Write(*alternate, "Bob again.");
    text.GetAltManager().AddAlt(alternate);
    text.GetCuewiseLists().Characters().push_back(SVCharacter("BOB"));
    script.ForceBuildSceneList();
    ASSERT_EQ(script.GetSceneCount(), 3);
    const SVScene first = script.GetScene(0);
    // Both the old and the new name get a text in this scene, so the rename has two texts to join
    // instead of one to move.
    first.SetCharacterText("BOB", SVAttributedString("Bob wants out."));
    first.SetCharacterText("ROBERT", SVAttributedString("Old arc."));
    first.SetTitle("Bob at home");
    // Omitting the last scene takes "Bob hides." out of the running text and into an embedded
    // scene, which the rename has to enter separately. The scene list is rebuilt afterwards
    // because the omission changes it.
    script.GetScene(2).Omit();
    script.ForceBuildSceneList();
    SVListStatus status{};
    const std::shared_ptr<SVListItem> beat = script.GetListMgr().CreateListItem(SVListItemType::Beat, nullptr, status);
    ASSERT_TRUE(beat);
    script.GetListMgr().AddListItem(script.GetDefaultListID(), beat);
    beat->FindAttribute(sv::attributes::Title)->SetValue(std::string("Bob digs"));
    auto note = std::make_shared<SVScriptNote>();
    note->InsertBodyText("Ask Bob first.", SVRangeSpec(0, 0), false, false);
    const SVScriptNote::Time now = SVScriptNote::Now();
    const int noteID = script.GetScriptNoteMgr()->RegisterScriptNote(note, SVScriptNoteMgr::kUnanchored, SVUUID(), "",
                                                                     SVColor(), "", SVWriter(), now, now, false, SVUUID::Nil());

    // Another document is in front, with an undo step of its own.
    ScriptBuilder front(std::vector<ScriptRow>{{"A", "Bob elsewhere."}});
    SVFakePlatformDocument frontPlatform(std::make_unique<SVSPDocument>());
    SVDocument& frontDocument = *frontPlatform.GetDocument();
    // Puts the other document in front, so a rename that went by the front window instead of the
    // script it was given would change "Bob elsewhere.".
    FindTestDisplay display(front.Text(), &frontDocument);

    ASSERT_TRUE(renamed.document.GetUndoMgr());
    // Gives the undo manager an edit to hold, so the later check that nothing can be undone has
    // something to show. Clearing the modified flag next leaves the rename as the only cause for
    // it being set again.
    text.TypeText("x", false);
    renamed.document.SetModified(false);

    SVRecordingObserver::Log log;
    SVRecordingObserver observer("seen", &log);
    SVNotificationCenter::GetInstance().AddObserver(&observer, "Doc Modified", nullptr);
    SVReplaceCharacterDlg dialog(&script);
    dialog.ReplaceCharacter("BOB", "Robert", false, &text);
    // The observer and its log are locals, so the observer is taken off the notification center
    // before they go away.
    SVNotificationCenter::GetInstance().RemoveObserver(&observer, "");
    EXPECT_FALSE(log.empty());

    const std::string all = WholeText(text);
    EXPECT_NE(all.find("ROBERT"), std::string::npos);
    EXPECT_NE(all.find("Hi. Robert is here, not BOBBY."), std::string::npos);
    EXPECT_NE(all.find("ROBERT digs."), std::string::npos);
    // The search is case-sensitive, so the BOBBY that has to stay does not count as a leftover
    // "Bob".
    EXPECT_EQ(all.find("Bob"), std::string::npos);
    EXPECT_EQ(WholeText(text.GetHeaderMgr().GetHeaderTextRef()), "Draft of Robert");
    // In running text an all-capitals BOB gives ROBERT, but the character list below, which also
    // held "BOB", takes the name as typed, "Robert".
    EXPECT_EQ(WholeText(renamed.document.GetTitlePage()), "ROBERT: a story");
    EXPECT_EQ(WholeText(*alternate), "Robert again.");
    EXPECT_EQ(script.GetScriptNoteMgr()->GetNoteText(noteID), "Ask Robert first.");
    EXPECT_EQ(beat->FindAttribute(sv::attributes::Title)->GetValue(), "Robert digs");
    EXPECT_EQ(text.GetCuewiseLists().GetCharacters().front().GetName(), "Robert");
    EXPECT_EQ(WholeText(front.Text()), "Bob elsewhere.");

    int at = 0;
    // Moves at forward to the next embedded item of the given kind. That is why at goes back to 0
    // before the search for the omitted scene.
    text.FindNextEmbeddedRef(at, kEmbeddedDualDialogue);
    const std::unique_ptr<SVEmbeddedDualDialogue> dual = SVEmbeddedDualDialogue::At(text, at);
    ASSERT_TRUE(dual);
    EXPECT_EQ(WholeText(*dual->GetLeftText()), "ROBERT\rRobert?");
    EXPECT_EQ(WholeText(*dual->GetRightText()), "MARY\rYes, Robert.");
    at = 0;
    text.FindNextEmbeddedRef(at, kEmbeddedOmittedScene);
    const std::unique_ptr<SVEmbeddedOmittedScene> omitted = SVEmbeddedOmittedScene::At(text, at);
    ASSERT_TRUE(omitted);
    EXPECT_NE(WholeText(omitted->GetText()).find("Robert hides."), std::string::npos);

    const SVScene scene = script.GetScene(0);
    EXPECT_EQ(scene.GetTitle(), "Robert at home");
    // The text already kept for ROBERT comes first, then a separator line, then BOB's text with
    // the name inside it renamed too. BOB's own entry is empty afterwards.
    EXPECT_EQ(scene.GetCharacterText("ROBERT").GetText(), std::string("Old arc.") + "\n---\n" + "Robert wants out.");
    EXPECT_TRUE(scene.GetCharacterText("BOB").IsEmpty());

    // The rename leaves nothing to undo, not even the edit typed before it, and marks its own
    // document modified but not the one in front.
    EXPECT_FALSE(renamed.document.GetUndoMgr()->CanUndo());
    EXPECT_TRUE(renamed.document.IsModified());
    EXPECT_FALSE(frontDocument.IsModified());
}

// Old and new name differ only in case and so stand for the same character. Joining the text to
// itself would double it and clearing the old entry would lose it; exactly "Wants out." has to
// remain.
TEST_F(SVReplaceCharacterDlgTest, ACaseOnlyRenameKeepsThePerCharacterText)
{
    RenameDocument renamed({{"SH", "INT. HOUSE - DAY"}, {"C", "BOB"}, {"D", "Hi."}});
    renamed.Open();
    SVScript& script = renamed.Script();
    script.ForceBuildSceneList();
    script.GetScene(0).SetCharacterText("BOB", SVAttributedString("Wants out."));
    SVReplaceCharacterDlg dialog(&script);
    dialog.ReplaceCharacter("BOB", "Bob", false, &renamed.Text());
    EXPECT_EQ(script.GetScene(0).GetCharacterText("BOB").GetText(), "Wants out.");
}

TEST_F(SVReplaceCharacterDlgTest, WithoutSmartQuotesOnlyTheQuotesAreStraightenedAndAccentsStay)
{
    RenameDocument renamed({{"SH", "INT. HOUSE - DAY"}, {"C", "ZOE"}, {"D", "Zoe\u2019s line."}});
    renamed.Open();
    renamed.Text().SetSmartQuotes(false);
    ASSERT_FALSE(renamed.Text().UsesSmartQuotes());
    SVReplaceCharacterDlg dialog(&renamed.Script());
    // The curly quotes in the new name become straight ones while the accent is kept. The cue ZOE
    // is all capitals, so the name is written in capitals there, with U+00EB turned into U+00CB.
    dialog.ReplaceCharacter("ZOE", "Zo\u00EB \u2018Z\u2019", false, &renamed.Text());
    const std::string all = WholeText(renamed.Text());
    EXPECT_NE(all.find("ZO\u00CB 'Z'"), std::string::npos) << all;
}

TEST_F(SVReplaceCharacterDlgTest, EveryOmittedSceneIsRenamedAtOddAndEvenOffsets)
{
    // The two openings are 3 and 4 characters long, which shifts everything after them by one, so
    // each omitted scene is met at an odd offset in one round and at an even one in the other.
    for (const char* opening : {"Go.", "Go!."}) {
        RenameDocument renamed({{"A", opening},
                                {"SH", "INT. A - DAY"},
                                {"A", "Bob one."},
                                {"SH", "INT. B - DAY"},
                                {"A", "Bob two."},
                                {"SH", "INT. C - DAY"},
                                {"A", "End."}});
        renamed.Open();
        SVScript& script = renamed.Script();
        script.ForceBuildSceneList();
        ASSERT_EQ(script.GetSceneCount(), 3);
        // The later scene is omitted first, so index 0 still names the first scene whatever the
        // omission does to the indexes after it.
        script.GetScene(1).Omit();
        script.ForceBuildSceneList();
        script.GetScene(0).Omit();
        script.ForceBuildSceneList();
        SVReplaceCharacterDlg(&script).ReplaceCharacter("BOB", "Robert", false, &renamed.Text());
        std::vector<int> offsets;
        SVSPText& text = renamed.Text();
        // The search moves at to the next omitted scene, or to the end of the text or beyond when
        // none is left; the loop's own step then passes the scene just checked so it is not found
        // again.
        for (int at = 0; at < text.GetTextSize(); ++at) {
            text.FindNextEmbeddedRef(at, kEmbeddedOmittedScene);
            if (at >= text.GetTextSize())
                break;
            offsets.push_back(at);
            const std::unique_ptr<SVEmbeddedOmittedScene> omitted = SVEmbeddedOmittedScene::At(text, at);
            ASSERT_TRUE(omitted);
            const std::string held = WholeText(omitted->GetText());
            EXPECT_EQ(held.find("Bob"), std::string::npos) << held;
            EXPECT_NE(held.find("Robert"), std::string::npos) << held;
        }
        // Without this count the test would pass even if the loop had found no omitted scene at
        // all.
        ASSERT_EQ(offsets.size(), 2u) << opening;
    }
}

TEST_F(SVReplaceCharacterDlgTest, ASecuredDocumentIsNotRenamed)
{
    RenameDocument renamed({{"SH", "INT. HOUSE - DAY"}, {"C", "BOB"}, {"D", "Hi, Bob."}});
    renamed.Open();
    // Security is set after Open and just before the rename, so it alone accounts for the text
    // staying exactly as built, both in the cue and in the dialogue.
    renamed.document.SetSecurity(true);
    SVReplaceCharacterDlg dialog(&renamed.Script());
    dialog.ReplaceCharacter("BOB", "ROBERT", false, &renamed.Text());
    EXPECT_EQ(WholeText(renamed.Text()), "INT. HOUSE - DAY\rBOB\rHi, Bob.");
}

} // namespace
