/*
 * Exercises the note manager on a small script: how notes get their IDs, how they are registered,
 * pasted, deleted, renumbered, renamed and typed, and how they survive storage and the clipboard.
 * A note is anchored by a text range, the runs manager keeps that range, and order, scene and page
 * number follow from it. Renumbering can be asked for, follow a registration, or wait for the next
 * periodic tick after a change notification. The ID counter is shared by the whole process, so the
 * fixture puts it back after each test.
 */
#include "model/notes/NotesTestSupport.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/streams/objects/SVStreamObjectVector.h"
#include "core/strings/SVDateTime.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/notes/SVSPScrapNoteScrapItem.h"
#include "model/runs/SVParDataInfo.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/script/SVScript.h"
#include "model/scripttext/tokens/SVSPTextTokens.h"
#include "support/recording/SVRecordingDialogFactory.h"
#include "support/recording/SVRecordingObserver.h"
#include "support/scoped/SVScopedProgramStrings.h"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using Range = SVGenericRange<int>;

// Keeps the ID counter of the process as the test found it.
class ScopedIDCounter {
public:
    // The counter is static and outlives any manager, so without this a test that sets it would
    // change the IDs later tests get.
    ScopedIDCounter() : mSaved(SVScriptNoteMgr::GetIDCounter()) {}
    ~ScopedIDCounter() { SVScriptNoteMgr::SetIDCounter(mSaved); }
    ScopedIDCounter(const ScopedIDCounter&) = delete;
    ScopedIDCounter& operator=(const ScopedIDCounter&) = delete;

private:
    int mSaved;
};

// Grants every token and records the note ID the "InsertScriptNote" tokens carry when they
// complete, as a collaboration delegate sends them.
class SentIDsDelegate : public SVSPTextCommandDelegate {
public:
    using SVSPTextCommandDelegate::SVSPTextCommandDelegate;
    // The handler is attached before the request is granted but runs at completion, because the
    // manager takes the note's ID only after the grant; reading the argument here would be too
    // early. The handler keeps a pointer to this delegate, which therefore has to outlive the
    // token's completion.
    bool AllowTokenRequest(SVSPTextTokenPublisher* text) override
    {
        if (SVBaseToken* token = GetCurrentToken(); token && token->GetName() == "InsertScriptNote") {
            token->SetCompletionHandler([this](SVBaseToken& done) {
                sent.push_back(static_cast<sv::sptext::InsertNoteToken&>(done).GetArgument<1>());
            });
        }
        return SVSPTextCommandDelegate::AllowTokenRequest(text);
    }
    std::vector<int> sent;
};

// Answers the input dialog with the scripted text, or cancels.
class AnsweringDialogFactory : public SVRecordingDialogFactory {
public:
    // Both outcomes are scripted through the fields: the answer is returned together with the
    // cancel flag, and each call is logged as title and prompt joined by a bar.
    InputDialogResult RunInputDialog(const std::string& prompt, const std::string& title, const std::string&,
                                     const std::string&, const Filter*) override
    {
        asked.push_back(title + "|" + prompt);
        return InputDialogResult(cancel, answer);
    }
    std::vector<std::string> asked;
    std::string answer;
    bool cancel = false;
};

// Paragraphs 1, 3 and 5 are scene headings with the stored numbers 1, 2 and 3, and the action
// after each belongs to that scene. Paragraph 0 stands before any scene, which gives the tests a
// place without a scene number.
class NoteManager : public NotesFixture {
protected:
    NoteManager()
        : NotesFixture({{"A", "FADE IN:"},
                        {"SH", "INT. HOUSE - DAY"},
                        {"A", "Bob enters."},
                        {"SH", "EXT. GARDEN - NIGHT"},
                        {"A", "Ann waits."},
                        {"SH", "INT. CAR - DAY"},
                        {"A", "They drive."}})
    {
        for (const auto& [index, number] : std::vector<std::pair<int, std::string>>{{1, "1"}, {3, "2"}, {5, "3"}})
            SVParDataInfo::SetParagraphData(*Text().GetScriptParagraphDataMgr(), SVParDataInfo::kNumber, number,
                                            script.ParagraphStart(index));
    }

    // One character past the paragraph's start, so that an anchor built from it lies inside the
    // paragraph and not on its boundary.
    int At(int paragraph) const { return script.ParagraphStart(paragraph) + 1; }

    // As a member it is built after the base fixture and destroyed before it, so the counter is
    // saved before the test body and restored after it.
    const ScopedIDCounter counter;
};

} // namespace

// ---- IDs ----

TEST_F(NoteManager, TheProcessWideCounterGivesIDsInTurnAndReadIDsMoveItOn)
{
    struct Case {
        const char* what;
        int counterBefore;
        std::function<int(NoteManager&)> act;
        int id;
        int counterAfter;
    };
    // Registration leaves the counter one past the larger of its old value and the note's ID: 12
    // with ID 40 gives 41, and 60 with ID 45 gives 61. A paste with a new ID uses up two numbers,
    // so 10 yields note 11 and counter 12. A paste that keeps a lower ID leaves the counter at 10.
    const std::vector<Case> cases = {
        {"insert", 1, [](NoteManager& t) { return t.Notes().InsertScriptNote(false, -1); }, 1, 2},
        {"register without ID", 5, [](NoteManager& t) { return t.Register(-1, {3, 4, false}); }, 5, 6},
        {"register keeping ID 40", 12, [](NoteManager& t) { return t.Register(40, {3, 4, false}); }, 40, 41},
        {"register keeping a lower ID", 60, [](NoteManager& t) { return t.Register(45, {3, 4, false}); }, 45, 61},
        {"paste with a new ID", 10,
         [](NoteManager& t) { return t.Notes().PasteScriptNote(SVScriptNote(3), {3, 4, false}, true); }, 11, 12},
        {"paste keeping its ID", 10,
         [](NoteManager& t) { return t.Notes().PasteScriptNote(SVScriptNote(3), {3, 4, false}, false); }, 3, 10},
    };
    // Each case uses IDs no earlier case holds.
    for (const Case& c : cases) {
        SVScriptNoteMgr::SetIDCounter(c.counterBefore);
        EXPECT_EQ(c.act(*this), c.id) << c.what;
        EXPECT_EQ(SVScriptNoteMgr::GetIDCounter(), c.counterAfter) << c.what;
    }
}

TEST_F(NoteManager, AnInsertTakesItsIDOnlyOnceGrantedAndItsTokenCarriesIt)
{
    SVScriptNoteMgr::SetIDCounter(20);
    NoteRefusingDelegate refusing(Text());
    refusing.refused = {"InsertScriptNote"};
    Text().SetCommandDelegate(&refusing);
    EXPECT_EQ(Notes().InsertScriptNote(true, -1), -1);
    // A refused insert must not use up a number; the granted insert below still gets 20.
    EXPECT_EQ(SVScriptNoteMgr::GetIDCounter(), 20);
    EXPECT_EQ(Notes().GetNoteCount(), 0);

    SentIDsDelegate sending(Text());
    Text().SetCommandDelegate(&sending);
    Text().SetSelection(SVRangeSpec(At(2), At(2) + 3), false);
    const int id = Notes().InsertScriptNote(true, -1);
    // The text belongs to the fixture and outlives the two local delegates, so it must go back to
    // its own delegate before they are destroyed.
    Text().SetCommandDelegate(&Text().GetLocalCommandDelegate());
    EXPECT_EQ(id, 20);
    EXPECT_EQ(sending.sent, std::vector<int>{20});
    EXPECT_EQ(Notes().GetAnchorStart(id), At(2));
    EXPECT_EQ(Notes().GetScriptNote(id)->GetWriter().GetID(), SVWriter::GetCurrentWriter().GetID());
}

TEST_F(NoteManager, AnIDTheManagerHoldsAlreadyIsReplacedAndTheFirstNoteKeepsItsAnchor)
{
    ASSERT_EQ(Register(5, {At(2), At(2) + 2, false}, "first"), 5);
    // A file or another document brings note 5 again.
    const int second = Register(5, {At(4), At(4) + 2, false}, "second");
    // The last argument asks to keep ID 5, but this manager already holds it, so the paste has to
    // give way to a fresh number.
    const int pasted = Notes().PasteScriptNote(*Notes().GetScriptNote(5), {At(6), At(6) + 2, false}, false);
    EXPECT_NE(second, 5);
    EXPECT_NE(pasted, 5);
    EXPECT_NE(pasted, second);
    EXPECT_EQ(Notes().GetNoteCount(), 3);
    EXPECT_EQ(Notes().GetAnchorStart(5), At(2));
    EXPECT_EQ(Notes().GetScriptNote(5)->GetName(), "first");
    EXPECT_EQ(Notes().GetAnchorStart(second), At(4));
    EXPECT_EQ(Notes().GetScriptNote(pasted)->GetName(), "first");
    // Replies are filed by reference ID, so a copy sharing the first note's reference would share
    // its replies too.
    EXPECT_NE(Notes().GetScriptNote(pasted)->GetRefID(), Notes().GetScriptNote(5)->GetRefID());
}

// ---- registration, replies, deletion ----

TEST_F(NoteManager, RepliesAreFiledUnderTheirParentAndDeletionsAnnounceThemselves)
{
    const int parent = Register(-1, {At(2), At(2) + 2, false});
    auto reply = std::make_shared<SVScriptNote>();
    const SVUUID parentRef = Notes().GetScriptNote(parent)->GetRefID();
    const SVScriptNote::Time now = SVScriptNote::Now();
    // The parent's reference in the last argument turns the note into a reply: it is found through
    // GetReplies and not by its ID, adds nothing to the note count and gets no run, even though a
    // range is passed.
    const int replyID = Notes().RegisterScriptNote(reply, {At(2), At(2) + 2, false}, SVUUID(), "Re", SVColor(), "",
                                                   SVWriter(), now, now, false, parentRef);
    EXPECT_EQ(Notes().GetNoteCount(), 1);
    EXPECT_EQ(Notes().GetScriptNote(replyID), nullptr);
    ASSERT_EQ(Notes().GetReplies(parentRef).size(), 1u);
    EXPECT_FALSE(reply->IsPlaced());
    EXPECT_EQ(Runs().GetRun(replyID), nullptr);

    SVRecordingObserver::Log log;
    SVRecordingObserver observer("o", &log);
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    for (const char* name : {"Doc Modified", "Script Changed", "ScriptNote Deleted", "Close Script Note Popover"})
        centre.AddObserver(&observer, name, &Text());
    Notes().DeleteScriptNote(999);
    EXPECT_TRUE(log.empty());
    Notes().DeleteScriptNote(parent);
    centre.RemoveObserver(&observer, "");
    EXPECT_EQ(Describe(log), (std::vector<std::string>{"o:Close Script Note Popover", "o:ScriptNote Deleted",
                                                        "o:Doc Modified", "o:Script Changed"}));
    EXPECT_EQ(Notes().GetNoteCount(), 0);
    EXPECT_EQ(Runs().GetRun(parent), nullptr);
    // Deleting the parent leaves its replies filed under the old reference.
    EXPECT_EQ(Notes().GetReplies(parentRef).size(), 1u);
}

TEST_F(NoteManager, OrphanedNotesInADeletedRangeGoUnlessTheirParagraphRunIsHeld)
{
    SVSPParagraphDataMgr& paragraphs = *Text().GetScriptParagraphDataMgr();
    paragraphs.SetRunData(SVSPParagraphRun(), At(4)).SetStateFlag(1);
    const int loose = Register(-1, {At(2), At(2) + 2, false});
    const int held = Register(-1, {At(4), At(4) + 2, false});
    const int outside = Register(-1, {At(6), At(6) + 2, false});
    ASSERT_EQ(Notes().GetNoteCount(), 3);
    // The range ends where paragraph 5 starts, so it covers paragraphs 2 to 4. The note in
    // paragraph 2 goes, the one in 4 is spared by the state flag set on its paragraph run, and the
    // one in 6 is out of reach.
    Text().DeleteOrphanScriptNotes(SVRangeSpec(script.ParagraphStart(2), script.ParagraphStart(5)));
    EXPECT_EQ(Notes().GetScriptNote(loose), nullptr);
    EXPECT_NE(Notes().GetScriptNote(held), nullptr);
    EXPECT_NE(Notes().GetScriptNote(outside), nullptr);
}

// ---- numbering ----

TEST_F(NoteManager, RenumberingPlacesNotesInRunOrderWithTheirPageAndSceneNumbers)
{
    // The notes are registered out of text order, so an order taken from registration or from the
    // IDs would fail the checks below.
    const int inThird = Register(-1, {At(6), At(6) + 2, false});
    const int beforeFirst = Register(-1, {1, 3, false}); // on "FADE IN:", before any scene heading
    const int inFirst = Register(-1, {At(2), At(2) + 2, false});
    const int unanchored = Notes().AddUnanchoredNote(std::make_shared<SVScriptNote>());
    Notes().RenumberNotes();
    EXPECT_EQ(Notes().GetScriptNote(beforeFirst)->GetOrder(), 1);
    EXPECT_EQ(Notes().GetScriptNote(inFirst)->GetOrder(), 2);
    EXPECT_EQ(Notes().GetScriptNote(inThird)->GetOrder(), 3);
    // A note without a run takes no place, which is why the placed count is 3 for four notes.
    EXPECT_FALSE(Notes().GetScriptNote(unanchored)->IsPlaced());
    EXPECT_EQ(Notes().GetScriptNote(beforeFirst)->GetSceneNumber(), "");
    EXPECT_EQ(Notes().GetScriptNote(inFirst)->GetSceneNumber(), "1");
    EXPECT_EQ(Notes().GetScriptNote(inThird)->GetSceneNumber(), "3");
    EXPECT_EQ(Notes().GetScriptNote(inFirst)->GetPageNumber(), Text().GetPageLabelAt(SVPositionSpec(At(2)), 0));
    EXPECT_EQ(Notes().GetPlacedCount(), 3);
    EXPECT_EQ(Notes().GetOrderIndex().at(3), inThird);

    // A note in the middle scene, added after the others were numbered, gets its own scene.
    const int inSecond = Register(-1, {At(4), At(4) + 2, false});
    // No RenumberNotes call is made here: registering alone has to place the note and push the
    // later one from 3 to 4.
    EXPECT_EQ(Notes().GetScriptNote(inSecond)->GetSceneNumber(), "2");
    EXPECT_EQ(Notes().GetScriptNote(inSecond)->GetOrder(), 3);
    EXPECT_EQ(Notes().GetScriptNote(inThird)->GetOrder(), 4);
}

TEST_F(NoteManager, ABurstOfChangesRenumbersOnceAtTheNextTickAndAnnouncesOncePerActiveDocument)
{
    Register(-1, {At(2), At(2) + 2, false});
    // Settles anything the registration left pending, so that the count taken below starts from a
    // quiet state.
    Notes().DoPeriodicAction();
    SVRecordingObserver::Log log;
    SVRecordingObserver observer("o", &log);
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    centre.AddObserver(&observer, "All Script Note Data Updated", &script.Script());
    const int before = Notes().GetRenumberCount();
    for (int i = 0; i < 5; ++i)
        centre.PostNotification("Script Changed", &script.Script());
    EXPECT_TRUE(Notes().IsRebuildPending());
    // The first tick serves all five changes and the second finds nothing pending, so the count
    // rises by one.
    script.Script().DoPeriodicAction();
    script.Script().DoPeriodicAction();
    EXPECT_EQ(Notes().GetRenumberCount(), before + 1);
    EXPECT_TRUE(log.empty());
    // Renumbering alone is silent; the announcement comes with the tick after a change of the
    // active document, and just once for two ticks.
    centre.PostNotification("Active Document Changed", nullptr);
    script.Script().DoPeriodicAction();
    script.Script().DoPeriodicAction();
    EXPECT_EQ(Notes().GetRenumberCount(), before + 2);
    EXPECT_EQ(log.size(), 1u);
    centre.RemoveObserver(&observer, "");
}

// Works without the fixture, since it needs a script whose loading has not finished yet.
TEST(NoteManagerLoading, NotesStayUnplacedUntilTheScriptIsLoaded)
{
    GalleyEngineTestStartUp::Ensure();
    const SVScopedPreferences preferences;
    ScriptBuilder built({{"SH", "INT. HOUSE - DAY"}, {"A", "Bob enters."}});
    SVScriptNoteMgr& notes = *built.Text().GetScriptNoteMgr();
    auto note = std::make_shared<SVScriptNote>();
    const SVScriptNote::Time now = SVScriptNote::Now();
    notes.RegisterScriptNote(note, {20, 22, false}, note->GetRefID(), "", SVColor(), "", SVWriter(), now, now, false,
                             SVUUID::Nil());
    built.Script().DoPeriodicAction();
    EXPECT_FALSE(note->IsPlaced());
    EXPECT_EQ(note->GetPageNumber(), "");
    // The document's opening posts "Script is loaded", which renumbers at once.
    SVNotificationCenter::GetInstance().PostNotification("document has finished opening", &built.Script());
    EXPECT_EQ(note->GetOrder(), 1);
    EXPECT_TRUE(note->IsPlaced());
}

// ---- bodies, renaming, types ----

TEST_F(NoteManager, ANewNoteBodyCarriesTheElementStylesPulledLeftByThePreferences)
{
    // One indent is a valid number, the next is not, and the character indent is not set here at
    // all. The checks below expect 10, 15 and 25 units for them, so an unreadable value falls back
    // to 15.
    SVPreferences().SetString("EditorDialogueIndent", "10");
    SVPreferences().SetString("EditorIndent", "x");
    const SVScriptNoteMgr::NotePtr note = Notes().NewScriptNote(1);
    const SVElement& dialogue = *script.Element("D");
    const SVElement& character = *script.Element("C");
    const SVElement& action = *script.Element("A");
    // Checks that the body knows the element's style, then applies it to a one-letter text and
    // reads the paragraph's format back. The letter replaces what an earlier call wrote, so the
    // three checks do not mix.
    const auto indentOf = [&note](const SVElement& element) {
        const SVStyleSheetID id = element.GetParagraphSpec()->GetStyleSheetID();
        EXPECT_TRUE(note->GetBody()->HasParagraphStyle(id));
        note->GetBody()->SetText("x", sv::textinterface::range::DOCUMENT, false, false);
        note->GetBody()->SetStyleSheetID(id, sv::textinterface::range::DOCUMENT);
        return note->GetBody()->GetParagraphDesc(sv::textinterface::range::DOCUMENT);
    };
    // Each unit pulls the left indent in by 7.2, and the result is cut to a whole number after the
    // subtraction: 10 units take off 72, 15 take off 108 and 25 take off 180. Rounding at another
    // step could miss by one.
    const auto expected = [](const SVElement& element, int units) {
        return static_cast<int>(static_cast<float>(element.GetParagraphSpec()->GetLeftIndent()) - 7.2f * units);
    };
    EXPECT_EQ(indentOf(dialogue).GetLeftIndent(), expected(dialogue, 10));
    EXPECT_EQ(indentOf(character).GetLeftIndent(), expected(character, 25));
    EXPECT_EQ(indentOf(action).GetLeftIndent(), expected(action, 15)); // a value that is no number
}

TEST_F(NoteManager, ARenameReplacesWholeWordsInPlaceInMatchingNotesAndReplies)
{
    const int matching = Register(-1, {At(2), At(2) + 2, false}, "Bob's line");
    const int other = Register(-1, {At(4), At(4) + 2, false}, "Nothing here");
    SVScriptNote& note = *Notes().GetScriptNote(matching);
    note.InsertBodyText("Tell BOB now, not Bobby.", SVRangeSpec(0, 0), false, false);
    // The formatted word lies before the replacement. If the body were rewritten as plain text,
    // this style would be lost.
    note.GetBody()->SetFontDesc(SVFontDesc::StylesOn(1), SVRangeSpec(0, 4), false);
    SVScriptNote& untouched = *Notes().GetScriptNote(other);
    untouched.InsertBodyText("Ann waits.", SVRangeSpec(0, 0), false, false);
    const SVScriptNote::Time unchanged = boost::posix_time::time_from_string("2026-01-01 00:00:00");
    // A fixed time set after the text went in, so a touch by the replacement would show as a
    // different time.
    untouched.SetModified(unchanged);
    auto reply = std::make_shared<SVScriptNote>();
    reply->InsertBodyText("Bob agrees", SVRangeSpec(0, 0), false, false);
    const SVScriptNote::Time now = SVScriptNote::Now();
    Notes().RegisterScriptNote(reply, SVScriptNoteMgr::kUnanchored, SVUUID(), "", SVColor(), "", SVWriter(), now, now, false,
                               note.GetRefID());

    Notes().ReplaceInNotes("bob", "Robert");
    EXPECT_EQ(note.GetName(), "Bob's line"); // no whole word
    EXPECT_EQ(Notes().GetNoteText(matching), "Tell Robert now, not Bobby.");
    EXPECT_EQ(note.GetBody()->GetFontSpec(SVRangeSpec(0, 4)).GetStyle() & 1u, 1u); // the format stays
    EXPECT_EQ(reply->GetBody()->GetText(sv::textinterface::range::DOCUMENT, 0, 0, 0, 0), "Robert agrees");
    EXPECT_EQ(untouched.GetModified(), unchanged);
    EXPECT_EQ(Notes().GetNoteText(other), "Ann waits.");
}

TEST_F(NoteManager, TypesAreChosenOrAskedForAndNamesListNoneFirstIgnoringCase)
{
    const SVScopedDialogFactory<AnsweringDialogFactory> dialogs;
    const int id = Register(-1, {At(2), At(2) + 2, false});
    SVScriptNote& note = *Notes().GetScriptNote(id);
    struct Case {
        std::string chosen;
        std::string answer;
        bool cancel;
        bool changed;
        std::string type;
    };
    // The cases run in order on one note, so each starts from the type the previous one left. The
    // first four find no type and leave none, a cancelled or blank answer included. The last case
    // reports a change because draft was set just before.
    const std::vector<Case> cases = {
        {"None", "", false, false, ""},             // no type to no type
        {"", "", false, false, ""},
        {"New Type...", "", true, false, ""},       // cancelled
        {"New Type...", " ..", false, false, ""},   // nothing left
        {"New Type...", " Props\xE2\x80\xA6", false, true, "Props"},
        {"draft", "", false, true, "draft"},
        {"None", "", false, true, ""},
    };
    for (const Case& c : cases) {
        dialogs->answer = c.answer;
        dialogs->cancel = c.cancel;
        std::string type = c.chosen;
        EXPECT_EQ(Notes().ChangeNoteType(note, type), c.changed) << c.chosen << " / " << c.answer;
        EXPECT_EQ(note.GetType(), c.type) << c.chosen << " / " << c.answer;
    }
    EXPECT_EQ(dialogs->asked.front(), "New ScriptNote Type|Enter Type:");
    // Draft differs from the known draft only by case and adds no second entry; the first spelling
    // stays.
    Notes().AddTypeName("Draft");
    Notes().AddTypeName("aside");
    // None survives its removal and sorts ahead of the other names. Props is still listed although
    // the note no longer has that type.
    Notes().RemoveTypeName("None");
    EXPECT_EQ(std::vector<std::string>(Notes().GetTypeNameSet().begin(), Notes().GetTypeNameSet().end()),
              (std::vector<std::string>{"None", "aside", "draft", "Props"}));
}

TEST_F(NoteManager, TheManagerStoresItsDefinitionsAndMakesADefaultOne)
{
    const SVScopedProgramStrings strings;
    EXPECT_EQ(Notes().GetCurrentDefinitionIndex(), 0);
    ASSERT_EQ(Notes().GetNoteDefinitions().size(), 1u);
    EXPECT_EQ(Notes().GetNoteDefinitions()[0].GetMarker(), 33);
    EXPECT_EQ(Notes().GetNoteDefinitions()[0].GetID(), 1);
    EXPECT_FALSE(Notes().GetNoteDefinitions()[0].GetName().empty());
    SVNoteMarker second("Second");
    second.SetID(9);
    Notes().GetNoteDefinitions().push_back(second);
    Notes().SetCurrentDefinitionIndex(1);
    // Only two definitions exist, so 5 is out of range and the index has to stay at 1; the copy
    // read back below is checked for that.
    Notes().SetCurrentDefinitionIndex(5); // ignored
    Notes().SetNotesHidden(true);

    ScriptBuilder other;
    SVScriptNoteMgr& read = *other.Text().GetScriptNoteMgr();
    ReadStored(read, StoredBytes(Notes()));
    EXPECT_EQ(read.GetCurrentDefinitionIndex(), 1);
    EXPECT_TRUE(read.AreNotesHidden());
    ASSERT_NE(read.FindDefinition(9), nullptr);
    EXPECT_EQ(read.FindDefinition(9)->GetName(), "Second");
    // Storing the copy again must give the same bytes, which also covers stored values with no
    // check of their own here.
    EXPECT_EQ(StoredBytes(read), StoredBytes(Notes()));
}

// ---- the clipboard form ----

TEST_F(NoteManager, NotesAndAnchorsSurviveTheirClipboardFormIntoAnotherScript)
{
    const int first = Register(-1, {At(2), At(2) + 4, false}, "Entrance");
    const int second = Register(-1, {At(4), At(4) + 3, false}, "Waiting");
    Notes().GetScriptNote(first)->InsertBodyText("Slower.", SVRangeSpec(0, 0), false, false);
    Notes().GetScriptNote(second)->SetColorValue(SVColor(0, 0, 65535));
    Notes().GetScriptNote(second)->SetTypeValue("Pace");
    Notes().GetScriptNote(second)->SetCreated(boost::posix_time::time_from_string("2026-03-04 05:06:07"));

    // Copying scenes 1 and 2 makes one item per note anchored in the range, as the clipboard does.
    const Range copied{script.ParagraphStart(1), script.ParagraphStart(5), false};
    std::vector<SVSPScrapNoteScrapItem> items;
    for (const auto& run : Runs().GetContainedRuns(copied)) {
        const auto note = run->GetNote();
        // Positions are kept relative to the start of the copied range, since absolute ones would
        // mean nothing in another script. The times travel as text.
        items.emplace_back(note, 0, run->GetRange().start - copied.start, run->GetRange().GetLength(),
                           SVSPScrapNoteScrapItem::ToTimeText(note->GetCreated()),
                           SVSPScrapNoteScrapItem::ToTimeText(note->GetModified()), note->GetWriter());
    }
    ASSERT_EQ(items.size(), 2u);
    const std::string bytes = StoredBytes(SVStreamObjectVector<SVSPScrapNoteScrapItem>(items));

    ScriptBuilder target({{"A", "Earlier."}, {"SH", "INT. HOUSE - DAY"}, {"A", "Bob enters."}, {"SH", "EXT. GARDEN - NIGHT"},
                          {"A", "Ann waits."}});
    target.Script().SetScriptLoaded();
    std::vector<SVSPScrapNoteScrapItem> read;
    // The list wraps the vector given to it, so reading the stream fills that vector, which must
    // outlive the list.
    SVStreamObjectVector<SVSPScrapNoteScrapItem> list(read);
    ReadStored(list, bytes);
    ASSERT_EQ(read.size(), 2u);
    SVScriptNoteMgr& pasted = *target.Text().GetScriptNoteMgr();
    const int at = target.ParagraphStart(1);
    for (SVSPScrapNoteScrapItem& item : read) {
        // The item carries the creation time as text beside the note, so it has to be put back on
        // the note before the paste for the check at the end to hold.
        item.GetNote().SetCreated(sv::ParseDateTime(item.GetCreatedText()));
        // Adding the stored offset to the start of the target's heading rebuilds the anchor, and
        // the length gives its end.
        pasted.PasteScriptNote(item.GetNote(), {at + item.GetStartOffset(), at + item.GetStartOffset() + item.GetLength(), false},
                               true);
    }
    ASSERT_EQ(pasted.GetNoteCount(), 2);
    // Runs come in text order, so index 0 is the note from the first scene, whatever ID the paste
    // gave it.
    const auto runs = target.Text().GetScriptNoteRunsMgr()->GetRuns();
    ASSERT_EQ(runs.size(), 2u);
    const auto one = runs[0]->GetNote();
    const auto two = runs[1]->GetNote();
    EXPECT_EQ(one->GetName(), "Entrance");
    EXPECT_EQ(pasted.GetNoteText(one->GetID()), "Slower.");
    EXPECT_EQ(target.Text().GetText(SVRangeSpec(runs[0]->GetRange()), 0, 0, 0, 0),
              Text().GetText(SVRangeSpec(At(2), At(2) + 4), 0, 0, 0, 0));
    EXPECT_EQ(two->GetName(), "Waiting");
    EXPECT_EQ(two->GetType(), "Pace");
    EXPECT_EQ(two->GetColor(), SVColor(0, 0, 65535));
    EXPECT_EQ(two->GetCreated(), boost::posix_time::time_from_string("2026-03-04 05:06:07"));
    EXPECT_EQ(target.Text().GetText(SVRangeSpec(runs[1]->GetRange()), 0, 0, 0, 0),
              Text().GetText(SVRangeSpec(At(4), At(4) + 3), 0, 0, 0, 0));
}
