// The track-changes commands on a real script document: accept and reject at the caret and all
// at once, with their undo steps; the toggle's question answered later through a sheet; the host
// rule of a collaboration session; next and previous through the popover.
#include "model/DualDialogueBuilder.h"
#include "model/ScriptBuilder.h"
#include "model/TrackedChangeBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/textpanes/TestTextPane.h"
#include "support/fakes/SVActivePaneDisplay.h"
#include "support/fakes/SVFakePlatformDocument.h"
#include "support/recording/SVRecordingCommandUIObject.h"
#include "support/recording/SVRecordingDialogFactory.h"

#include "core/services/app/SVCollabFactory.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVSPDocument.h"
#include "model/revisions/commands/SVAcceptTrackedChangeCommand.h"
#include "model/revisions/commands/SVGoToTrackedChangeCommand.h"
#include "model/revisions/commands/SVRejectAllTrackedChangesCommand.h"
#include "model/revisions/commands/SVRejectTrackedChangeCommand.h"
#include "model/revisions/commands/SVTrackChangesCommand.h"
#include "model/revisions/commands/SVTrackChangesIDs.h"
#include "model/revisions/commands/SVTrackChangesPopoverLink.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/dualdialogue/SVEmbeddedDualDialogue.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using ID = SVTrackChangesCommandID;
// In the dumps this writer appears as number 1 and kMe as number 2: "{+1:Hello }" is Ann's
// insertion, "{-2:old }" a deletion by kMe.
constexpr std::int16_t kAnn = TrackedChangeBuilder::kAnn;
// Stands for "no change here"; GetCommandRange returns an equal value when it finds nothing to act
// on.
constexpr SVGenericRange<int> kNoRange(kUnresolvedRangeStart, 0);

// Sheets are answered later: each is kept with its completion until the test answers it.
class DeferredSheets : public SVRecordingDialogFactory {
public:
    // The titles are kept in button order, so a test can compare them with kSheetFirstButton and
    // its neighbours.
    struct Sheet {
        std::string message, informative, first, second, third;
        bool hasParent;
        SheetCompletion completion;
    };
    // The second button's title arrives ahead of the first's. Both are strings, so a swap would
    // compile without complaint; the recording below puts them back in button order.
    int RunSheetAlert(const std::string&, const std::string& message, const std::string& informative,
                      const std::string& secondTitle, const std::string& firstTitle, const std::string& thirdTitle,
                      bool, bool, bool, SVWindow* parent, SheetCompletion completion) override
    {
        sheets.push_back({message, informative, firstTitle, secondTitle, thirdTitle, parent != nullptr,
                          std::move(completion)});
        // This returns before anybody has answered, so the result names no button. The choice
        // reaches the command through the completion alone.
        return 0;
    }
    // Answers the most recent sheet, with one of the kSheet...Button values.
    void Answer(int answer)
    {
        ASSERT_FALSE(sheets.empty());
        // The completion is moved out and its sheet removed before the call, because a completion
        // may open another sheet and so change the vector it came from. A sheet without a
        // completion is simply dropped.
        const SheetCompletion completion = std::move(sheets.back().completion);
        sheets.pop_back();
        if (completion)
            completion(answer);
    }
    std::vector<Sheet> sheets;
};

// The running session of one document, hosted here or joined.
class Session : public SVCollabFactory {
public:
    // The document's address is only compared, never followed, and the session does not own it.
    Session(const SVDocument* document, bool host) : mDocument(document), mHost(host) {}
    bool IsSessionDocument(const SVDocument* document) const override { return document == mDocument; }
    bool IsInSession() const override { return true; }
    bool IsHostingSession() const override { return mHost; }

private:
    const SVDocument* mDocument;
    bool mHost;
};

// Puts a Session in place as the shared collaboration factory for the length of a scope. It cannot
// be copied, since the end of a copy would reset the factory while the original was still in use.
class ScopedSession {
public:
    ScopedSession(const SVDocument* document, bool host)
    {
        SVCollabFactory::GetInstance(std::make_unique<Session>(document, host));
    }
    ~ScopedSession() { SVCollabFactory::Reset(); }
    ScopedSession(const ScopedSession&) = delete;
    ScopedSession& operator=(const ScopedSession&) = delete;
};

// A popover that shows the range it is given and "navigates" by recording where from.
class RecordingPopover : public SVTrackChangesPopoverLink {
public:
    bool IsShown() override { return shown; }
    SVGenericRange<int> GetChangeRange() override { return change; }
    SVGenericRange<int> GetInnerRange() override { return inner; }
    void SetChangeRange(const SVGenericRange<int>& range) override { change = range; }
    // The range is recorded as it stands at the call, so a command that starts from the selection
    // must call SetChangeRange first; otherwise kNoRange would show up in the list.
    void Navigate(SVSPText*, bool backward) override { navigations.push_back({change, backward}); }
    void Hide() override { shown = false; }

    bool shown = false;
    SVGenericRange<int> change = kNoRange;
    SVGenericRange<int> inner = kNoRange;
    // Start range and direction of each Navigate call, in call order; true means backward.
    std::vector<std::pair<SVGenericRange<int>, bool>> navigations;
};

// "Hello old world": "Hello " (0-6) plain, "old " (6-10) and the rest as each case marks them, in
// a shared script document with tracking on; its text pane is the focused, active one.
class SVTrackChangesCommandsTest : public GalleyEngineFixture {
protected:
    void SetUp() override { Build({{"A", "Hello old world"}}); }
    // The display manager is reset first because its display holds a plain pointer to the pane.
    // The text then lets go of its undo manager while the document is still alive. A test that
    // closed the document itself leaves a null pointer here, and the second step is skipped.
    void TearDown() override
    {
        SVDisplayMgr::Reset();
        if (document && document->GetScriptText())
            Text().SetOwnerUndoMgr(nullptr);
    }

    // Replaces the whole document and may be called several times in one test. The old pane and
    // the display that points to it go before the old document, since the pane was built on that
    // document's text.
    void Build(const std::vector<ScriptRow>& rows, const std::function<void(ScriptBuilder&)>& prepare = nullptr)
    {
        SVDisplayMgr::Reset();
        pane.reset();
        // The platform document owns the script document; the member set on the next line only
        // points to it.
        platform = std::make_unique<SVFakePlatformDocument>(std::make_unique<SVSPDocument>());
        document = static_cast<SVSPDocument*>(platform->GetDocument());
        ScriptBuilder built(rows);
        // Marks are made while the script is still outside the document and its text has no undo
        // manager. They therefore leave no undo steps, and the later "one step" checks count the
        // command's step alone.
        if (prepare)
            prepare(built);
        document->SetScript(built.ReleaseScript());
        Text().SetOwnerUndoMgr(document);
        Tracker().SetState(SVChangeTracker::kTrackingOn);
        pane = std::make_unique<TestTextPane>(Text());
        // Commands built without a text find theirs through the active display, so the pane has to
        // be in place before a test calls Update.
        SVDisplayMgr::GetInstance(std::make_unique<SVActivePaneDisplay>(pane.get()));
    }
    SVSPText& Text() const { return *document->GetScriptText(); }
    // The document is itself the change tracker; this only narrows the view of it.
    SVChangeTracker& Tracker() const { return *document; }
    std::string Dump() const { return TrackedChangeBuilder::Dump(Text()); }
    // A caret is a selection whose start and end are equal.
    void Caret(int at) const { Text().SetSelection(SVRangeSpec(at, at), false); }
    void Select(int start, int end) const { Text().SetSelection(SVRangeSpec(start, end), false); }
    // Runs the command's Update against a recording item and returns the enabled state it set. An
    // Update that sets none counts as disabled.
    bool Enabled(SVCommandImp& command, ID id) const
    {
        std::shared_ptr<SVRecordingCommandUIObject> item;
        SVCommandUIObject ui = SVRecordingCommandUIObject::Make(ToInt(id), item);
        command.Update(ui);
        return item->enabled.value_or(false);
    }
    void UndoAll() const
    {
        while (document->CanUndo())
            document->Undo();
    }
    void RedoAll() const
    {
        while (document->CanRedo())
            document->Redo();
    }

    // Members are destroyed in reverse order, so the pane declared last goes before the platform
    // document that keeps its text alive.
    std::unique_ptr<SVFakePlatformDocument> platform;
    SVSPDocument* document = nullptr;
    std::unique_ptr<TestTextPane> pane;
};

// One row of the caret test. The mark function runs inside Build, so each row starts from freshly
// marked text with an empty undo list.
struct AtCaretCase {
    const char* name;
    std::function<void(SVGalleyText&)> mark;
    int caret;
    bool accept;
    const char* after; // the text once resolved; "" when nothing is resolved
};

TEST_F(SVTrackChangesCommandsTest, AcceptAndRejectAtTheCaretResolveTheWholeChangeAsOneUndoStep)
{
    // Insert does not add text; it marks characters that are already there. Positions 6 to 10
    // cover "old ", with the end left out.
    const auto inserted = [](SVGalleyText& text) { TrackedChangeBuilder::Insert(text, 6, 10, kAnn); };
    const auto deleted = [](SVGalleyText& text) { TrackedChangeBuilder::Delete(text, 6, 10, kAnn); };
    // Two stretches of one writer's insertion are one change.
    const auto split = [](SVGalleyText& text) {
        // The two stretches meet at 8. The caret case at 9 lies in the second one, yet accepting
        // there must clear the first as well.
        TrackedChangeBuilder::Insert(text, 6, 8, kAnn);
        TrackedChangeBuilder::Insert(text, 8, 10, kAnn);
    };
    // A change includes its start and excludes its end: a caret at 6 finds it, one at 10 does not.
    // Position 15 is the end of the 15-character text.
    const std::vector<AtCaretCase> cases = {
        {"accept an insertion before its first character", inserted, 6, true, "Hello old world"},
        {"reject an insertion from inside it", inserted, 8, false, "Hello world"},
        {"accept a deletion", deleted, 7, true, "Hello world"},
        {"reject a deletion", deleted, 6, false, "Hello old world"},
        {"accept a change written in two stretches", split, 9, true, "Hello old world"},
        {"a caret just after the change names none", inserted, 10, true, ""},
        {"a caret at the text's end names none", inserted, 15, true, ""},
    };
    for (const AtCaretCase& c : cases) {
        SCOPED_TRACE(c.name);
        Build({{"A", "Hello old world"}}, [&](ScriptBuilder& built) { c.mark(built.Text()); });
        const std::string before = Dump();
        Caret(c.caret);
        const bool resolves = *c.after != '\0';
        // Neither popover nor text is passed, so this one works from the active pane. The same
        // accept command answers for both IDs, kAccept and kReject.
        SVAcceptTrackedChangeCommand validated(document, false, nullptr, nullptr);
        EXPECT_EQ(Enabled(validated, c.accept ? ID::kAccept : ID::kReject), resolves);

        std::unique_ptr<SVAcceptTrackedChangeCommand> command;
        if (c.accept)
            command = std::make_unique<SVAcceptTrackedChangeCommand>(document, false, nullptr, &Text());
        else
            command = std::make_unique<SVRejectTrackedChangeCommand>(document, false, nullptr, &Text());
        // Execute reports whether a change was resolved, which has to agree with the enabled state
        // checked above.
        EXPECT_EQ(command->Execute(), resolves);
        if (!resolves) {
            EXPECT_EQ(Dump(), before);
            // A command that found nothing must not leave an empty undo step behind.
            EXPECT_FALSE(document->CanUndo());
            continue;
        }
        EXPECT_EQ(Dump(), c.after) << "no mark is left";
        const std::string resolved = Dump();
        ASSERT_TRUE(document->CanUndo());
        document->Undo();
        EXPECT_EQ(Dump(), before);
        // After a single Undo nothing more can be undone, so text and marks were changed in one
        // step.
        EXPECT_FALSE(document->CanUndo()) << "one step";
        document->Redo();
        EXPECT_EQ(Dump(), resolved);
    }
}

TEST_F(SVTrackChangesCommandsTest, ASelectionOrTrackingOffOrNoActiveDisplayLeavesAcceptDisabled)
{
    Build({{"A", "Hello old world"}}, [](ScriptBuilder& built) { TrackedChangeBuilder::Insert(built.Text(), 6, 10, kAnn); });
    SVAcceptTrackedChangeCommand command(document, false, nullptr, nullptr);
    Caret(6);
    EXPECT_TRUE(Enabled(command, ID::kAccept));
    // The selection covers exactly the change, and the command is still disabled: it wants a
    // caret, not a range.
    Select(6, 10);
    EXPECT_FALSE(Enabled(command, ID::kAccept)) << "the inserted word selected";
    EXPECT_EQ(SVAcceptTrackedChangeCommand::GetCommandRange(nullptr, &Text()), kNoRange);
    Caret(6);
    Tracker().SetState(SVChangeTracker::kTrackingOff);
    EXPECT_FALSE(Enabled(command, ID::kAccept));
    // The second argument makes tracking the only condition besides an active display; no change
    // has to lie at the caret.
    SVAcceptTrackedChangeCommand whileTracking(document, true, nullptr, nullptr);
    EXPECT_FALSE(Enabled(whileTracking, ID::kAccept));
    Tracker().SetState(SVChangeTracker::kTrackingOn);
    // Position 0 is in the unmarked "Hello ", where the command without the flag would find no
    // change.
    Caret(0);
    EXPECT_TRUE(Enabled(whileTracking, ID::kAccept)) << "the flag needs only tracking on";
    SVDisplayMgr::Reset();
    EXPECT_FALSE(Enabled(whileTracking, ID::kAccept)) << "no active display";
}

TEST_F(SVTrackChangesCommandsTest, ThePopoversChangeWinsOverTheCaretAndReachesADualDialogueColumn)
{
    int at = 0;
    Build({{"A", "Hello"}, {"G", ""}, {"A", "Bye"}}, [&](ScriptBuilder& built) {
        // The middle row becomes a dual dialogue, and its position is kept for the lambdas and the
        // popover range below.
        at = dualtest::Embed(built, 1, {{"C", "JOHN"}, {"D", "Hi."}}, {{"C", "MARY"}, {"D", "Yo."}});
        std::unique_ptr<SVEmbeddedDualDialogue> object = SVEmbeddedDualDialogue::At(built.Text(), at);
        // "JOHN" takes positions 0 to 3 and the paragraph break 4, so "Hi." is 5 to 8 in the left
        // column's own text.
        TrackedChangeBuilder::Insert(*object->GetLeftText(), 5, 8, kAnn); // "Hi."
        // The marked column goes back into the script here. columns() opens a new object each time
        // and would not see the mark without this.
        object->WriteToRecord();
    });
    const auto columns = [&] {
        std::unique_ptr<SVEmbeddedDualDialogue> object = SVEmbeddedDualDialogue::At(Text(), at);
        // If the object is gone, "none" makes the comparison fail instead of following a null
        // pointer.
        return object ? TrackedChangeBuilder::Dump(*object->GetLeftText()) : std::string("none");
    };
    const std::string before = columns();
    ASSERT_EQ(before, "JOHN/{+1:Hi.}");
    RecordingPopover popover;
    popover.shown = true;
    // Two ranges name the change: the outer one finds the dual dialogue in the script text, the
    // inner one the words inside its column.
    popover.change = {at, at + 2};
    popover.inner = {5, 8};
    // The caret stands in plain "Hello", so only the popover can lead the commands to a change.
    Caret(0);
    SVRejectTrackedChangeCommand reject(document, false, &popover, &Text());
    ASSERT_TRUE(reject.Execute());
    EXPECT_EQ(columns(), "JOHN/");
    document->Undo();
    EXPECT_EQ(columns(), before);
    SVAcceptTrackedChangeCommand accept(document, false, &popover, &Text());
    ASSERT_TRUE(accept.Execute());
    EXPECT_EQ(columns(), "JOHN/Hi.");
    document->Undo();
    EXPECT_EQ(columns(), before);
    // Both commands were taken back with one Undo each, so nothing may be left on the undo list.
    EXPECT_FALSE(document->CanUndo());
}

TEST_F(SVTrackChangesCommandsTest, AcceptAndRejectAllAreOneUndoStepAndKeepTrackingOn)
{
    // The two marks have different writers and kinds. Accepting keeps "Hello " and removes "old ",
    // giving "Hello world"; rejecting does the reverse and gives "old world".
    const auto mark = [](ScriptBuilder& built) {
        TrackedChangeBuilder::Insert(built.Text(), 0, 6, kAnn);
        TrackedChangeBuilder::Delete(built.Text(), 6, 10, TrackedChangeBuilder::kMe);
    };
    for (const bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "accept all" : "reject all");
        Build({{"A", "Hello old world"}}, mark);
        const std::string before = Dump();
        std::unique_ptr<SVAcceptAllTrackedChangesCommand> command =
            accept ? std::make_unique<SVAcceptAllTrackedChangesCommand>(document)
                   : std::make_unique<SVRejectAllTrackedChangesCommand>(document);
        EXPECT_TRUE(Enabled(*command, accept ? ID::kAcceptAll : ID::kRejectAll));
        EXPECT_TRUE(command->Execute());
        EXPECT_EQ(Dump(), accept ? "Hello world" : "old world");
        // Turning tracking off through its sheet also resolves every change, so this checks that
        // the plain accept-all and reject-all commands leave the state alone.
        EXPECT_EQ(Tracker().GetState(), SVChangeTracker::kTrackingOn);
        const std::string after = Dump();
        document->Undo();
        EXPECT_EQ(Dump(), before);
        EXPECT_FALSE(document->CanUndo()) << "one step";
        RedoAll();
        EXPECT_EQ(Dump(), after);
        UndoAll();
        EXPECT_EQ(Dump(), before);
    }
    // Enabled with nothing to accept, disabled with tracking off.
    Build({{"A", "Plain"}});
    SVAcceptAllTrackedChangesCommand all(document);
    EXPECT_TRUE(Enabled(all, ID::kAcceptAll));
    Tracker().SetState(SVChangeTracker::kTrackingOff);
    EXPECT_FALSE(Enabled(all, ID::kAcceptAll));
}

// One row for each button of the sheet. The text, the tracking state and the modified flag are all
// checked after the answer.
struct ToggleCase {
    const char* name;
    int answer;
    const char* after;
    bool trackingAfter;
    bool modified;
};

TEST_F(SVTrackChangesCommandsTest, TurningTrackingOffWithChangesAsksAndActsOnTheLaterAnswer)
{
    const std::vector<ToggleCase> cases = {
        {"accept all", kSheetFirstButton, "Hello world", false, true},
        {"reject all", kSheetSecondButton, "old world", false, true},
        {"cancel", kSheetThirdButton, "{+1:Hello }{-2:old }world", true, false},
    };
    for (const ToggleCase& c : cases) {
        SCOPED_TRACE(c.name);
        SVScopedDialogFactory<DeferredSheets> sheets;
        Build({{"A", "Hello old world"}}, [](ScriptBuilder& built) {
            TrackedChangeBuilder::Insert(built.Text(), 0, 6, kAnn);
            TrackedChangeBuilder::Delete(built.Text(), 6, 10, TrackedChangeBuilder::kMe);
        });
        // Cleared after Build, so the flag checked later can only come from the command or its
        // answer.
        document->SetModified(false);
        const std::string before = Dump();
        // The command is a temporary and is gone by the next line. The completion held by the
        // sheet must work without it.
        EXPECT_TRUE(SVTrackChangesCommand(document, true, false).Execute());
        ASSERT_EQ(sheets->sheets.size(), 1U);
        // This reference is good only until Answer, which removes the sheet from the list.
        const DeferredSheets::Sheet& sheet = sheets->sheets.front();
        EXPECT_EQ(sheet.message, "Turn Off Change Tracking");
        EXPECT_EQ(sheet.informative, "To turn off change tracking, you must accept or reject all changes.");
        EXPECT_EQ(sheet.first, "Accept All Changes");
        EXPECT_EQ(sheet.second, "Reject All Changes");
        EXPECT_EQ(sheet.third, "Cancel");
        EXPECT_TRUE(sheet.hasParent) << "a sheet on the document's window";
        EXPECT_EQ(Dump(), before) << "nothing happens before the answer";
        EXPECT_EQ(Tracker().GetState(), SVChangeTracker::kTrackingOn);

        sheets->Answer(c.answer);
        EXPECT_EQ(Dump(), c.after);
        EXPECT_EQ(Tracker().GetState(), c.trackingAfter ? SVChangeTracker::kTrackingOn : SVChangeTracker::kTrackingOff);
        EXPECT_EQ(document->IsModified(), c.modified);
        // Cancel changed nothing, so there is no step to undo.
        if (c.trackingAfter)
            continue;
        // One Undo has to bring back both the marks and the tracking state, so the two belong to
        // the same step.
        document->Undo();
        EXPECT_EQ(Dump(), before);
        EXPECT_EQ(Tracker().GetState(), SVChangeTracker::kTrackingOn);
    }
}

TEST_F(SVTrackChangesCommandsTest, TheToggleSwitchesAtOnceWithoutChangesAndDoesNothingWhileSuspended)
{
    SVScopedDialogFactory<DeferredSheets> sheets;
    document->SetModified(false);
    // SetUp's text has no changes, so the toggle has nothing to ask about and switches directly.
    SVTrackChangesCommand toggle(document, true, true);
    std::shared_ptr<SVRecordingCommandUIObject> item;
    SVCommandUIObject ui = SVRecordingCommandUIObject::Make(ToInt(ID::kToggleToolbar), item, true);
    toggle.Update(ui);
    // The title names what a click will do, while the state tells what is on now: "Turn &Off" goes
    // with 1, "Turn &On" with 0.
    EXPECT_EQ(item->title, "Turn &Off Tracking");
    EXPECT_EQ(item->state, 1);
    EXPECT_TRUE(toggle.Execute());
    EXPECT_TRUE(sheets->sheets.empty()) << "nothing to accept or reject";
    EXPECT_EQ(Tracker().GetState(), SVChangeTracker::kTrackingOff);
    EXPECT_TRUE(document->IsModified());
    toggle.Update(ui);
    EXPECT_EQ(item->title, "Turn &On Tracking");
    EXPECT_EQ(item->state, 0);
    EXPECT_TRUE(toggle.Execute());
    EXPECT_EQ(Tracker().GetState(), SVChangeTracker::kTrackingOn);

    Tracker().SetSuspended(true);
    // Cleared after suspending, so the check below sees only what the toggle does.
    document->SetModified(false);
    // Execute returns true although it changes nothing, so its result does not tell whether
    // tracking was switched.
    EXPECT_TRUE(toggle.Execute());
    EXPECT_EQ(Tracker().GetState(), SVChangeTracker::kTrackingSuspended);
    EXPECT_FALSE(document->IsModified());
    SVTrackChangesCommand(document, true, false).Update(ui);
    // The item still held "Turn &On Tracking" from the last Update, so an empty title shows that
    // this Update replaced it.
    EXPECT_EQ(item->title, "");
    Tracker().SetSuspended(false);
}

TEST_F(SVTrackChangesCommandsTest, AnAnswerAfterTheDocumentClosedDoesNothing)
{
    SVScopedDialogFactory<DeferredSheets> sheets;
    Build({{"A", "Hello old world"}}, [](ScriptBuilder& built) { TrackedChangeBuilder::Insert(built.Text(), 0, 6, kAnn); });
    SVTrackChangesCommand(document, true, false).Execute();
    ASSERT_EQ(sheets->sheets.size(), 1U);
    // The same order as in Build: display, pane, undo manager, then the document. Each step drops
    // something that points to what goes after it.
    SVDisplayMgr::Reset();
    pane.reset();
    Text().SetOwnerUndoMgr(nullptr);
    platform.reset(); // the document goes with its platform document
    // TearDown tests this pointer before it touches the text.
    document = nullptr;
    sheets->Answer(kSheetFirstButton); // under the address sanitizer a use of the gone document fails here
    EXPECT_TRUE(sheets->sheets.empty());
}

TEST_F(SVTrackChangesCommandsTest, OnlyTheHostOfASessionSwitchesTrackingEvenWhenTheCommandRunsUnvalidated)
{
    SVScopedDialogFactory<DeferredSheets> sheets;
    for (const bool host : {false, true}) {
        SCOPED_TRACE(host ? "host" : "guest");
        Build({{"A", "Plain"}});
        // Made after Build, because it needs the address of the new document, and ended with each
        // pass, so the next Build runs outside a session.
        ScopedSession session(document, host);
        SVTrackChangesCommand toggle(document, true, false);
        EXPECT_EQ(Enabled(toggle, ID::kToggleMenu), host);
        // Run without regard to Update's answer: the host rule must hold inside Execute too. A
        // guest also gets true back, so the state is what has to be checked.
        EXPECT_TRUE(toggle.Execute());
        EXPECT_EQ(Tracker().GetState(), host ? SVChangeTracker::kTrackingOff : SVChangeTracker::kTrackingOn);
    }
    // A guest who answers a sheet asked before the session began changes nothing either.
    Build({{"A", "Hello"}}, [](ScriptBuilder& built) { TrackedChangeBuilder::Insert(built.Text(), 0, 5, kAnn); });
    // No session exists yet, so the sheet opens as usual. The session begins before the answer,
    // which means the rule has to be tested again when the answer arrives.
    SVTrackChangesCommand(document, true, false).Execute();
    ScopedSession session(document, false);
    sheets->Answer(kSheetFirstButton);
    EXPECT_EQ(Tracker().GetState(), SVChangeTracker::kTrackingOn);
    EXPECT_EQ(Dump(), "{+1:Hello}");
}

TEST_F(SVTrackChangesCommandsTest, NextAndPreviousStartFromTheSelectionOrTheShownChange)
{
    Build({{"A", "Hello old world"}}, [](ScriptBuilder& built) { TrackedChangeBuilder::Insert(built.Text(), 6, 10, kAnn); });
    SVGoToTrackedChangeCommand validated(false, document, nullptr, nullptr);
    EXPECT_TRUE(Enabled(validated, ID::kNext));
    // Update looks only at tracking and the presence of a change, so the command can be enabled
    // and still return false here.
    EXPECT_FALSE(validated.Execute()) << "no popover";
    RecordingPopover popover;
    Select(1, 3);
    // The popover is hidden, so the search starts from the selection, 1 to 3.
    EXPECT_TRUE(SVGoToTrackedChangeCommand(false, document, &popover, &Text()).Execute());
    popover.shown = true;
    popover.change = {6, 10};
    // The selection is still 1 to 3, but the shown change, 6 to 10, takes its place as the
    // starting point.
    EXPECT_TRUE(SVGoToTrackedChangeCommand(true, document, &popover, &Text()).Execute());
    ASSERT_EQ(popover.navigations.size(), 2U);
    EXPECT_EQ(popover.navigations[0].first, SVGenericRange<int>(1, 3));
    EXPECT_FALSE(popover.navigations[0].second);
    EXPECT_EQ(popover.navigations[1].first, SVGenericRange<int>(6, 10));
    EXPECT_TRUE(popover.navigations[1].second);

    Tracker().SetState(SVChangeTracker::kTrackingOff);
    EXPECT_FALSE(Enabled(validated, ID::kNext)) << "tracking off";
    Tracker().SetState(SVChangeTracker::kTrackingOn);
    // With the marks removed and tracking on again, the lack of a change is the one reason left
    // for being disabled.
    TrackedChangeBuilder::Clear(Text());
    EXPECT_FALSE(Enabled(validated, ID::kPrevious)) << "no change";
}

} // namespace
