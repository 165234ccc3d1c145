/*
 * Checks the command delegate of a script text, which grants or refuses edit tokens, keeps stored
 * ranges in step with edits, and times and draws typewriter scrolling. TokenText plays the script
 * text: a plain SVGalleyText with a delegate and a few fields that tests set or read directly. A
 * token asks the active delegate in TryAcquire, is current while it holds the grant, and gives it
 * up in Release or at the end of its scope, so the blocks inside the tests matter. Scrolling and
 * drawing also depend on string preferences, and timers fire only when a test fires them.
 */
#include "core/graphics/SVGraphics.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/prefs/SVPreferenceKeys.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/scripttext/tokens/SVPeriodicFunction.h"
#include "model/scripttext/tokens/SVSPTextCommandDelegate.h"
#include "model/scripttext/tokens/SVSPTextTokens.h"
#include "support/runtime/ManualPeriodicActionFactory.h"
#include "support/recording/SVRecordingGraphicsImp.h"
#include "support/recording/SVRecordingObserver.h"
#include "support/scoped/SVScopedPreferences.h"
#include "support/scoped/SVScopedTypingState.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Range = SVGenericRange<int>;
using sv::sptext::PlainToken;
using sv::sptext::RangeToken;
using sv::sptext::SelectionToken;

// A command delegate that refuses the tokens of the names it is given and counts its questions.
class RefusingDelegate : public SVSPTextCommandDelegate {
public:
    using SVSPTextCommandDelegate::SVSPTextCommandDelegate;
    // The token in question is already current when this runs, so its name can be read here. Names
    // that are not refused go on to the base class, so its own rules, such as those for read-only
    // texts, still apply.
    bool AllowTokenRequest(SVSPTextTokenPublisher* text) override
    {
        ++asked;
        if (GetCurrentToken() && refused.count(GetCurrentToken()->GetName()))
            return false;
        return SVSPTextCommandDelegate::AllowTokenRequest(text);
    }
    std::set<std::string> refused;
    // Counts every request, refused ones included.
    int asked = 0;
};

// The script text as its tokens see it, over a plain text.
class TokenText : public SVSPTextTokenPublisher {
public:
    // own is declared after text, so the plain text already exists when the delegate is given this
    // object. active is set in the body, after its null initialiser has run.
    TokenText() : own(*this) { active = &own; }
    SVSPTextCommandDelegate* GetCommandDelegate() const override { return active; }
    SVGalleyText& GetPublisherText() override { return text; }
    const SVGalleyText& GetPublisherText() const override { return text; }
    bool IsScriptLoaded() const override { return loaded; }
    bool IsTypewriterLineSuppressed() const override { return suppressed; }
    // Only the start of the range is compared, so a test marks a dual dialogue as tracked by
    // putting its start into trackedDD; the initial -1 matches no real position.
    bool IsEntirelyTrackedDD(const Range& range) const override { return trackedDD == range.start; }
    // Keeps a balance, not a flag: each mark set adds one and each mark taken away subtracts one,
    // so 0 means that none is pending.
    void SetAutoScrollMark(bool on) override { marks += on ? 1 : -1; }
    // Kept so that a test can call it as if the mouse had been used.
    void SetMouseUseCallback(std::function<void()> callback) override { mouseUse = std::move(callback); }

    SVGalleyText text;
    RefusingDelegate own;
    SVSPTextCommandDelegate* active = nullptr;
    bool loaded = true;
    bool suppressed = false;
    int trackedDD = -1;
    int marks = 0;
    std::function<void()> mouseUse;
};

class SVSPTextCommandDelegateTest : public GalleyEngineFixture {
protected:
    // Positions used below: "INT. HOUSE" is 0 to 10 with its mark at 10, "BOB" is 11 to 14 with
    // its mark at 14, and "Hello." runs from 15 to 21.
    SVSPTextCommandDelegateTest() { text.text.SetText("INT. HOUSE\rBOB\rHello.", SVRangeSpec(0, 0), false, false); }

    SVSPTextCommandDelegate& Delegate() { return text.own; }

    // Declared before text, so it is built first and destroyed last, and the delegate lives wholly
    // within the scoped preferences.
    const SVScopedPreferences preferences;
    TokenText text;
};

} // namespace

TEST_F(SVSPTextCommandDelegateTest, TokensAskTheActiveDelegateOnceAndNestUnderTheOuterOne)
{
    // Without a delegate every token passes without being granted.
    text.active = nullptr;
    {
        RangeToken token(&text, "DeleteText", true, Range{1, 2});
        // True means only that the edit may go ahead; IsGranted tells whether a delegate really
        // gave the token.
        EXPECT_TRUE(token.TryAcquire());
        EXPECT_FALSE(token.IsGranted());
    }
    text.active = &text.own;

    PlainToken outer(&text, "AcceptTrackedChanges", true);
    ASSERT_TRUE(outer.TryAcquire());
    EXPECT_TRUE(outer.TryAcquire());
    EXPECT_EQ(text.own.asked, 1); // a granted token is not asked for again
    EXPECT_EQ(Delegate().GetCurrentToken(), &outer);
    EXPECT_TRUE(Delegate().IsPublishedEditInProgress());
    {
        // The inner token is granted too, but the outer one stays current, so a compound command
        // is seen as one edit under its own name.
        RangeToken inner(&text, "DeleteText", true, Range{0, 3});
        ASSERT_TRUE(inner.TryAcquire());
        EXPECT_EQ(Delegate().GetCurrentToken(), &outer);
    }
    EXPECT_EQ(Delegate().GetCurrentToken(), &outer); // releasing the inner token keeps the outer
    outer.Release();
    EXPECT_EQ(Delegate().GetCurrentToken(), nullptr);
    EXPECT_FALSE(Delegate().IsPublishedEditInProgress());

    // An unpublished Cuewise notice does not stay current: the next request takes its place.
    PlainToken notice(&text, "CuewisePreCharTyped", false);
    ASSERT_TRUE(notice.TryAcquire());
    // notice is still in scope and has not been released, so its place is really taken over. A
    // published token, like outer above, would have kept it.
    RangeToken next(&text, "DeleteText", true, Range{0, 1});
    ASSERT_TRUE(next.TryAcquire());
    EXPECT_EQ(Delegate().GetCurrentToken(), &next);
}

TEST_F(SVSPTextCommandDelegateTest, RefusalsSkipTheEditAndReadOnlyTextsRefuseChanges)
{
    text.own.refused = {"PasteText"};
    {
        // Only "PasteText" is refused, so a token of another name passes the same delegate.
        PlainToken refused(&text, "AddAlt", true);
        EXPECT_TRUE(refused.TryAcquire());
    }
    SVGalleyText source;
    sv::sptext::PasteTextToken paste(&text, "PasteText", true, source, Range{0, 0});
    EXPECT_FALSE(paste.TryAcquire());
    EXPECT_EQ(Delegate().GetCurrentToken(), nullptr); // a refusal forgets the current token
    // With no names refused, the refusals that follow come from the base class and the read-only
    // state alone.
    text.own.refused.clear();

    text.text.SetReadOnly(true);
    struct Case {
        const char* name;
        bool granted;
    };
    // Names that change the script are refused, while those for the selection, the view or the
    // start of dual dialogue editing pass. Each token ends with its round of the loop, so none is
    // nested under the one before.
    for (const Case& c : {Case{"CharTyped", false}, Case{"DeleteText", false}, Case{"ApplyElement", false},
                          Case{"InsertScriptNote", false}, Case{"Undo", false}, Case{"SelectionChanged", true},
                          Case{"ShowInvisibles", true}, Case{"CuewiseEnabled", true}, Case{"BeginEditDualDialogue", true},
                          Case{"Hide Outline in Script", true}}) {
        PlainToken token(&text, c.name, true);
        EXPECT_EQ(token.TryAcquire(), c.granted) << c.name;
    }
    text.text.SetReadOnly(false);
    PlainToken token(&text, "CharTyped", true);
    EXPECT_TRUE(token.TryAcquire());
}

TEST_F(SVSPTextCommandDelegateTest, TheCompletionHandlerRunsOnceWhileGrantedAndNothingEscapes)
{
    std::vector<std::string> events;
    {
        RangeToken token(&text, "DeleteText", true, Range{2, 5});
        ASSERT_TRUE(token.TryAcquire());
        // The handler runs when the token goes out of scope, before the grant is given up; that is
        // why the event reads "granted" and not "released".
        token.SetCompletionHandler([&](SVBaseToken& done) {
            events.push_back(done.GetName() + (static_cast<RangeToken&>(done).IsGranted() ? " granted" : " released"));
            SVMemObject bytes;
            {
                // The inner block ends the stream before the size is read.
                SVOStream out(bytes);
                done.Write(out);
            }
            events.push_back(std::to_string(bytes.GetSize())); // the name, then the range
        });
    }
    // "DeleteText" has 10 characters and the two ints of the range take 8 bytes, which with the
    // other 4 makes 22.
    EXPECT_EQ(events, (std::vector<std::string>{"DeleteText granted", std::to_string(4 + 10 + 8)}));
    EXPECT_EQ(Delegate().GetCurrentToken(), nullptr);
    {
        PlainToken token(&text, "Undo", true);
        ASSERT_TRUE(token.TryAcquire());
        // An int is not a std::exception, so only a catch-all stops it. The handler runs while the
        // token is being destroyed, where an escaping exception would end the program; the token
        // must still be released afterwards.
        token.SetCompletionHandler([](SVBaseToken&) { throw 42; });
    }
    EXPECT_EQ(Delegate().GetCurrentToken(), nullptr);
}

TEST_F(SVSPTextCommandDelegateTest, StoredRangesMoveWithEdits)
{
    struct Case {
        const char* what;
        Range before;
        int position;
        int delta;
        Range after;
    };
    // A negative delta removes that many characters from position on. With 10 to 20, a deletion of
    // 4 at 8 removes 8 to 12: the start falls back to 8 and the end drops by 4 to 16. Insertions
    // treat the two ends differently: text put in at the start pushes the whole range along, text
    // put in at the end stays outside it. A caret counts as a start, so it moves behind text
    // inserted at its position.
    const std::vector<Case> cases = {
        {"deletion inside", {10, 20}, 12, -3, {10, 17}},
        {"deletion covering the start", {10, 20}, 8, -4, {8, 16}},
        {"deletion covering all", {10, 20}, 5, -20, {5, 5}},
        {"deletion covering the end", {10, 20}, 15, -10, {10, 15}},
        {"deletion before", {10, 20}, 2, -5, {5, 15}},
        {"deletion after", {10, 20}, 21, -2, {10, 20}},
        {"insertion at the end", {10, 20}, 20, 4, {10, 20}},
        {"insertion inside", {10, 20}, 15, 4, {10, 24}},
        {"insertion at the start", {10, 20}, 10, 4, {14, 24}},
        {"insertion before", {10, 20}, 3, 4, {14, 24}},
        {"insertion after", {10, 20}, 25, 4, {10, 20}},
        {"insertion at a caret", {10, 10}, 10, 4, {14, 14}},
        {"insertion after a caret", {10, 10}, 11, 4, {10, 10}},
        {"no change", {10, 20}, 15, 0, {10, 20}},
        {"the flag stays", {10, 20, true}, 3, 4, {14, 24, true}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SVSPTextCommandDelegate::ShiftRange(c.before, c.position, c.delta), c.after) << c.what;

    Delegate().SetDirectSelectionRange({10, 20});
    Delegate().TextChanged(&text, 3, 4);
    EXPECT_EQ(Delegate().GetDirectSelectionRange(), (Range{14, 24}));
    // The unset range has the largest int as its start, so shifting it like a real range would
    // overflow.
    EXPECT_EQ(Delegate().GetRemoteSelectionRange(), (Range{0x7fffffff, 0})); // unset is never moved
    Delegate().SetRemoteSelectionRange({0, 5});
    Delegate().SetLastSentSelection({1, 2});
    // Two characters inserted at 0 push the remote range from 0 to 5 on to 2 to 7. The last sent
    // selection keeps its values, although the same shift would make 1 to 2 into 3 to 4.
    Delegate().TextChanged(&text, 0, 2);
    EXPECT_EQ(Delegate().GetRemoteSelectionRange(), (Range{2, 7}));
    EXPECT_EQ(Delegate().GetLastSentSelection(), (Range{1, 2}));
}

TEST_F(SVSPTextCommandDelegateTest, TheDualDialogueTestsFollowTheSelectionAndTheExitMode)
{
    // "INT. HOUSE\r" 0-11: a dual dialogue of 0-10 with its paragraph mark at 10.
    const Range dd{0, 10};
    // A selection may reach one past the paragraph mark, up to 11, and still count as inside; 12
    // takes in a character of the next paragraph.
    const Range pastMark{2, 11};
    EXPECT_TRUE(Delegate().IsSelectionInDualDialogue(&text, dd, &pastMark));
    const Range pastText{2, 12};
    EXPECT_FALSE(Delegate().IsSelectionInDualDialogue(&text, dd, &pastText));
    const Range caretAtStart{0, 0};
    const Range caretAtEnd{10, 10};
    EXPECT_TRUE(Delegate().IsSelectionInDualDialogue(&text, dd, &caretAtStart));
    // The setter returns the mode it replaces. Mode 1 puts a caret at the start outside the dual
    // dialogue, mode 2 a caret at the end; in mode 0 the caret at the start counts as inside.
    EXPECT_EQ(Delegate().SetCaretExitMode(1), 0);
    EXPECT_FALSE(Delegate().IsSelectionInDualDialogue(&text, dd, &caretAtStart));
    EXPECT_TRUE(Delegate().IsSelectionInDualDialogue(&text, dd, &caretAtEnd));
    EXPECT_EQ(Delegate().SetCaretExitMode(2), 1);
    EXPECT_FALSE(Delegate().IsSelectionInDualDialogue(&text, dd, &caretAtEnd));
    Delegate().SetCaretExitMode(0);
    // Without a range argument the test falls back on the text's own selection.
    text.text.SetSelection(SVRangeSpec(3, 3), false);
    EXPECT_TRUE(Delegate().IsSelectionInDualDialogue(&text, dd));

    // 11 is the start of the second paragraph. A dual dialogue that is entirely tracked there
    // cannot be edited, while the one at 0 still can.
    text.trackedDD = 11;
    EXPECT_FALSE(Delegate().CanEditDualDialogueAt(&text, 11));
    EXPECT_TRUE(Delegate().CanEditDualDialogueAt(&text, 0));
}

TEST_F(SVSPTextCommandDelegateTest, ABurstOfSelectionChangesScrollsOnceOnOneRestartedTimer)
{
    // Has to be in place before the delegate makes its timer, so that the timer is one the test
    // can count and fire.
    ScopedManualPeriodicActionFactory timers;
    const SVScopedTypingState typing;
    SVRecordingObserver::Log log;
    SVRecordingObserver observer("display", &log);
    SVNotificationCenter::GetInstance().AddObserver(&observer, "Invalidate Display", &text.text);
    text.text.SetActive(true);

    // Scrolling on selection off: pending marks go, nothing is scheduled.
    SVPreferences().SetString(sv::prefs::kTypewriterScroll, "select");
    // Leaves a pending mark behind, so that the change to "disabled" has something to clear.
    Delegate().WillAutoScroll(&text);
    EXPECT_EQ(text.marks, 1);
    SVPreferences().SetString(sv::prefs::kTypewriterScroll, "disabled");
    Delegate().SelectionChanged(&text);
    EXPECT_EQ(text.marks, 0);
    EXPECT_EQ(timers->GetInvokerCount(), 0u);

    SVPreferences().SetString(sv::prefs::kTypewriterScroll, "all");
    // The first change creates the timer and the other nine restart it, hence one invoker and a
    // restart count of 9. Each change adds its own mark, so ten are pending.
    for (int i = 0; i < 10; ++i)
        Delegate().SelectionChanged(&text);
    ASSERT_EQ(timers->GetInvokerCount(), 1u);
    ManualPeriodicActionInvoker* timer = timers->GetInvokers()[0];
    EXPECT_EQ(timer->GetPeriod(), 250);
    EXPECT_TRUE(timer->IsOneShot());
    EXPECT_EQ(timer->GetRestartCount(), 9);
    EXPECT_EQ(text.marks, 10);

    EXPECT_EQ(timers->FireAll(), 1);
    EXPECT_EQ(timers->FireAll(), 0); // spent until the next selection change
    EXPECT_EQ(log.size(), 1u);
    // One firing clears all ten marks, not just one.
    EXPECT_EQ(text.marks, 0);
    // The timer was not freed by its own firing; it is the one the next change restarts.
    ASSERT_EQ(timers->GetInvokerCount(), 1u);
    EXPECT_EQ(Delegate().GetTypewriterInvoker(), timer);

    // Using the mouse stops a pending scroll.
    Delegate().SelectionChanged(&text);
    ASSERT_TRUE(text.mouseUse);
    text.mouseUse();
    EXPECT_EQ(timers->FireAll(), 0);
    EXPECT_EQ(log.size(), 1u);

    // A text that is not active, or whose script is loading, schedules nothing.
    text.loaded = false;
    Delegate().SelectionChanged(&text);
    EXPECT_EQ(timers->FireAll(), 0);
    // The notification centre is shared and was given the address of a local observer, so the
    // observer is taken out before it is destroyed.
    SVNotificationCenter::GetInstance().RemoveObserver(&observer, "");
}

TEST_F(SVSPTextCommandDelegateTest, TheCaretLineIsHighlightedOnlyWithABox)
{
    auto recording = std::make_shared<SVRecordingGraphicsImp>();
    SVGraphics graphics(recording);
    const SVGenericRect<int> area{20, 0, 400, 700};
    SVPreferences().SetString(sv::prefs::kTypewriterScroll, "type");

    // No drawn line holds the caret yet: the all-zero box draws nothing.
    Delegate().DrawOverlay(&text, graphics, area);
    EXPECT_TRUE(recording->GetLog().empty());

    text.text.SetSelection(SVRangeSpec(12, 12), false);
    // The caret at 12 lies within the line's range 11 to 15, so the line's box is kept for
    // drawing.
    Delegate().NoteDrawnLine(&text, {11, 15}, {72, 100, 300, 12});
    EXPECT_EQ(Delegate().GetCaretLineBox(), (SVGenericRect<int>{72, 100, 300, 12}));
    Delegate().DrawOverlay(&text, graphics, area);
    ASSERT_EQ(recording->GetLog().size(), 1u);
    // The line runs along the bottom of the box, at 100 + 12 = 112, and across the whole area,
    // from 20 to 20 + 400 = 420, not just the width of the text. Searching at position 0 only
    // checks how the entry begins.
    EXPECT_EQ(recording->GetLog()[0].rfind("DrawLine (20,112) (420,112) pen 0x0 rgb(26102,26102,26102) style 1", 0), 0u)
        << recording->GetLog()[0];

    SVPreferences().SetString(sv::prefs::kTypewriterView, "rect");
    Delegate().DrawOverlay(&text, graphics, area);
    ASSERT_EQ(recording->GetLog().size(), 2u);
    EXPECT_EQ(recording->GetLog()[1].rfind("DrawRect", 0), 0u);

    // A selection that leaves the line clears the box; other modes and states draw nothing.
    text.text.SetSelection(SVRangeSpec(12, 18), false);
    Delegate().NoteDrawnLine(&text, {11, 15}, {72, 100, 300, 12});
    EXPECT_EQ(Delegate().GetCaretLineBox(), (SVGenericRect<int>{0, 0, 0, 0}));
    // The box is put back by hand; otherwise the empty box alone would explain why nothing is
    // drawn in the two cases below.
    Delegate().SetCaretLineBox({72, 100, 300, 12});
    text.suppressed = true;
    Delegate().DrawOverlay(&text, graphics, area);
    text.suppressed = false;
    SVPreferences().SetString(sv::prefs::kTypewriterScroll, "select");
    Delegate().DrawOverlay(&text, graphics, area);
    EXPECT_EQ(recording->GetLog().size(), 2u);
}

TEST_F(SVSPTextCommandDelegateTest, TheTextCommandsAndTheKeystrokeGrouping)
{
    // The count changes whenever a command name is added or removed.
    EXPECT_EQ(Delegate().GetTextCommandNames().size(), 52u);
    for (const char* name : {"CharTyped", "TheFontDesc", "ScrollTo", "ResizeImage", "Hide Outline in Script"})
        EXPECT_TRUE(Delegate().IsTextCommand(name)) << name;
    EXPECT_FALSE(Delegate().IsTextCommand("CuewisePreCharTyped"));
    // The setter returns the previous value, so this pair also leaves display changes allowed
    // again.
    EXPECT_EQ(Delegate().SetDisplayChangesAllowed(false), true);
    EXPECT_EQ(Delegate().SetDisplayChangesAllowed(true), false);

    struct Case {
        bool command, option, tab, enter, selection, atEnd, groups;
    };
    // Plain typing groups, while command, option or tab each break the group. Enter groups only
    // without a selection and away from the end. The last row shows that those two conditions do
    // not matter unless enter is pressed.
    for (const Case& c : {Case{false, false, false, false, false, false, true}, Case{true, false, false, false, false, false, false},
                          Case{false, true, false, false, false, false, false}, Case{false, false, true, false, false, false, false},
                          Case{false, false, false, true, false, false, true}, Case{false, false, false, true, true, false, false},
                          Case{false, false, false, true, false, true, false}, Case{false, false, false, false, true, true, true}}) {
        EXPECT_EQ(sv::sptext::CharTypedGroups(c.command, c.option, c.tab, c.enter, c.selection, c.atEnd), c.groups);
    }
}
