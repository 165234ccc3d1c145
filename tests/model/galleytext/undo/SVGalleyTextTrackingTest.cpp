/*
 * Tests tracked changes from both sides: resolving marks that already exist, and creating them by
 * deleting or typing. Most tests plant marks for one of two writers with a helper, call the text,
 * and then read the characters and the per-unit style slots back. The first fixture adds an undo
 * manager and a notification log to a text that remembers its track-delete hook. The later key
 * tests use a text that supplies its own undo steps, so the positions reported during a keystroke
 * can be compared in order.
 */
#include "model/galleytext/text/SVGalleyText.h"

#include "core/services/events/SVEvent.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/undo/SVUndoMgr.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/StyleSlotsTestHelpers.h"
#include "model/galleytext/text/SVGalleyTextNotifications.h"
#include "model/galleytext/text/SVGalleyUndoCodes.h"
#include "model/galleytext/undo/TrackingTestTracker.h"
#include "model/galleytext/wrapper/GalleyWrapperTestText.h"
#include "support/recording/SVRecordingObserver.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace styleslots;

namespace {

using trackingtest::kAnn;
using trackingtest::kMe;
using trackingtest::TestTracker;

// Remembers what the track-delete hook was told.
class HookedText : public SVGalleyText {
public:
    explicit HookedText(SVChangeTracker* tracker) : SVGalleyText(nullptr, 0, tracker, false, true) {}
    // Stores the arguments and does nothing else, so a test can compare the range, caret and
    // writer name of each call.
    void DidTrackDelete(const SVGenericRange<int>& range, int caret, const std::string& writer) override
    {
        told.push_back({range, caret, writer});
    }
    struct Told {
        SVGenericRange<int> range;
        int caret;
        std::string writer;
    };
    std::vector<Told> told;
};

class SVGalleyTextTrackingTest : public GalleyEngineFixture {
protected:
    SVGalleyTextTrackingTest()
    {
        text.SetOwnerUndoMgr(&undo);
        observer.SetTag("text", &log);
        SVNotificationCenter::GetInstance().AddObserver(&observer, SVGalleyTextNotifications::kTextChanged, &text);
    }
    // The notification center is reached through a shared instance and keeps the observer's
    // address, so the observer has to be taken out before this fixture's members go.
    ~SVGalleyTextTrackingTest() override { SVNotificationCenter::GetInstance().RemoveObserver(&observer, ""); }

    void Fill(std::u16string_view chars) { wrappertest::Insert(text, chars); }
    std::u16string Text() const { return wrappertest::TextOf(text); }
    int TextChangedCount() const
    {
        return static_cast<int>(std::count_if(log.begin(), log.end(), [](const SVDelivery& delivery) {
            return delivery.name == SVGalleyTextNotifications::kTextChanged;
        }));
    }

    // The text is given the tracker's and the undo manager's addresses, so both are declared
    // before it and destroyed after it. The log stands before the observer that writes to it for
    // the same reason.
    TestTracker tracker;
    SVUndoMgr undo;
    HookedText text{&tracker};
    SVRecordingObserver::Log log;
    SVRecordingObserver observer;
};

TEST_F(SVGalleyTextTrackingTest, TrackingFollowsTheTrackersState)
{
    EXPECT_TRUE(text.IsTrackingChanges());
    tracker.SetState(SVChangeTracker::kTrackingSuspended);
    EXPECT_FALSE(text.IsTrackingChanges());
    SVGalleyText plain;
    EXPECT_FALSE(plain.IsTrackingChanges());
    // A text without a tracker takes the call and answers 0.
    EXPECT_EQ(plain.TrackDeleteText({0, 0}, 0, 1), 0);
}

TEST_F(SVGalleyTextTrackingTest, AcceptAndRejectResolveTheChangesOfTheRange)
{
    // The answer is the given range as it lies after the removals. Accepting {3, 7} removes only
    // the B at 3, so four units become three and the answer is {3, 6}; the B at 2 lies outside and
    // stays. Rejecting {5, 12} removes DD and FF, so seven units become three: {5, 8}.
    struct Case {
        const char* what;
        bool accept;
        SVGenericRange<int> range;
        std::u16string text;
        SVGenericRange<int> answer;
    };
    // "aaBBccDDeeFF": BB deleted by Ann, DD inserted by me, FF inserted by Ann and deleted by me.
    const Case cases[] = {
        {"accept all", true, {0, 12}, u"aaccDDee", {0, 8}},
        {"reject all", false, {0, 12}, u"aaBBccee", {0, 8}},
        {"accept a part", true, {3, 7}, u"aaBccDDeeFF", {3, 6}},
        {"reject a part", false, {5, 12}, u"aaBBccee", {5, 8}},
        {"nothing tracked", true, {0, 2}, u"aaBBccDDeeFF", {0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Resolving uses up the marks, so each case builds its own marked text.
        HookedText subject(&tracker);
        wrappertest::Insert(subject, u"aaBBccDDeeFF");
        Track(subject, 2, 4, true, kAnn, 100);
        Track(subject, 6, 8, false, kMe, 100);
        Track(subject, 10, 12, false, kAnn, 100);
        // Puts a deletion on top of Ann's insertion, so FF carries both marks. It disappears
        // either way: accepting carries out the deletion, and rejecting takes back the insertion.
        Track(subject, 10, 12, true, kMe, 100);
        const SVGenericRange<int> answer =
            c.accept ? subject.AcceptTrackedChanges(c.range) : subject.RejectTrackedChanges(c.range);
        EXPECT_EQ(wrappertest::TextOf(subject), c.text);
        EXPECT_EQ(answer.start, c.answer.start);
        EXPECT_EQ(answer.end, c.answer.end);
    }
}

TEST_F(SVGalleyTextTrackingTest, ResolvedChangesLoseTheirMarksAndOnlyRemovalsPostTextChanged)
{
    Fill(u"aaBBccDD");
    Track(text, 2, 4, true, kAnn, 100);
    Track(text, 6, 8, false, kMe, 100);

    text.AcceptTrackedChanges({0, 2});
    EXPECT_EQ(TextChangedCount(), 0);
    // Accepting an insertion clears its marks and leaves the characters, so no text change is
    // posted. The observer has been listening since construction, so the count of 0 covers the
    // filling as well.
    text.AcceptTrackedChanges({6, 8});
    EXPECT_EQ(TextChangedCount(), 0);
    EXPECT_EQ(FormatAt(text, 6).styles[kAddedBy], 0);
    EXPECT_EQ(FormatAt(text, 6).tracked_addition_timestamp, 0);
    // Ann's deletion at 2 lies outside both ranges and is still pending.
    EXPECT_TRUE(text.HasTrackedChanges());

    // The range covers DD too, but its insertion was already accepted and it is now ordinary text,
    // so rejecting must not remove it. Only BB loses its deletion mark, and all eight units stay.
    text.RejectTrackedChanges({0, 8});
    EXPECT_EQ(Text(), u"aaBBccDD");
    EXPECT_EQ(FormatAt(text, 2).styles[kDeletedBy], 0);
    EXPECT_EQ(FormatAt(text, 2).tracked_deletion_timestamp, 0);
    EXPECT_FALSE(text.HasTrackedChanges());
    EXPECT_EQ(TextChangedCount(), 0);
}

TEST_F(SVGalleyTextTrackingTest, RejectLeavesEmbeddedObjectsAlone)
{
    Fill(u"abcd");
    memory_manager* manager = gal_get_memory_manager(text.GetGalleyRef());
    const rectangle frame{{0, 0}, {20, 20}};
    memory_ref object = gal_new_embed_ref(manager, 0, &frame, 0, 0, gal_embed_app_descent, 0, false);
    gal_insert_embed_ref(text.GetGalleyRef(), object, 2, 0, nullptr, 0, gal_draw_none);
    // The object takes two units, 2 and 3, which moves "cd" to 4 and 5.
    ASSERT_EQ(text.GetTextSize(), 6);
    // Marks "b", the object and "c" as Ann's insertion. Rejecting removes the two letters but not
    // the object, so the six units shrink to four: "a", the object at 1 and 2, and "d" at 3.
    Track(text, 1, 5, false, kAnn, 100);

    const SVGenericRange<int> answer = text.RejectTrackedChanges({0, 6});
    EXPECT_EQ(answer.end, 4);
    ASSERT_EQ(text.GetTextSize(), 4);
    EXPECT_EQ(text.GetCharacter(0), u'a');
    const style_info objectFormat = FormatAt(text, 1);
    EXPECT_NE(gal_format_embed(&objectFormat), nullptr);
    // The object was skipped rather than accepted, so its insertion mark is still there.
    EXPECT_EQ(FormatAt(text, 1).styles[kAddedBy], kAnn);
    EXPECT_EQ(text.GetCharacter(3), u'd');
}

TEST_F(SVGalleyTextTrackingTest, TrackedDeletionMarksOthersTextAndRemovesTheWritersOwnInsertions)
{
    Fill(u"0123456789");
    Track(text, 4, 6, false, kMe, 100);  // my own pending insertion
    Track(text, 7, 8, true, kAnn, 100);  // already deleted: stays Ann's

    // The answer counts the units really removed: my insertion at 4 and 5. The rest of {2, 9}
    // stays and is marked, with writer 0 standing for the current writer. Old units 6, 7 and 8
    // move to 4, 5 and 6, which is why the loop checks 2, 3, 4 and 6 and leaves 5 to Ann.
    EXPECT_EQ(text.TrackDeleteText({2, 9}, 0, 1), 2);
    EXPECT_EQ(Text(), u"01236789");
    for (int offset : {2, 3, 4, 6}) {
        EXPECT_EQ(FormatAt(text, offset).styles[kDeletedBy], kMe) << offset;
        EXPECT_NE(FormatAt(text, offset).tracked_deletion_timestamp, 0) << offset;
    }
    EXPECT_EQ(FormatAt(text, 5).styles[kDeletedBy], kAnn);
    EXPECT_EQ(FormatAt(text, 1).styles[kDeletedBy], 0);
    ASSERT_EQ(text.told.size(), 1U);
    // The hook gets the range as it is after the removal: the end 9 less two units is 7. With a
    // last argument of 1 the caret goes to that end.
    EXPECT_EQ(text.told[0].range, SVGenericRange<int>(2, 7));
    EXPECT_EQ(text.told[0].caret, 7);
    EXPECT_EQ(text.told[0].writer, SVWriter::GetCurrentWriter().GetName());

    // Backward, for a named writer: the caret stays at the start.
    EXPECT_EQ(text.TrackDeleteText({0, 1}, kAnn, 0), 0);
    // Nothing of Ann's own was there to remove, so the call answers 0 and only marks the unit, in
    // her name and not the current writer's.
    EXPECT_EQ(FormatAt(text, 0).styles[kDeletedBy], kAnn);
    EXPECT_EQ(text.told.back().caret, 0);
    EXPECT_EQ(text.told.back().writer, "Ann");
}

TEST_F(SVGalleyTextTrackingTest, SwitchingTrackingOffResolvesEverythingInOneUndoStep)
{
    Fill(u"aaBBccDD");
    Track(text, 2, 4, true, kAnn, 100);
    Track(text, 6, 8, false, kAnn, 100);

    // With true the pending changes are accepted: BB goes and DD stays as ordinary text.
    text.SetTrackChangesState(SVChangeTracker::kTrackingOff, true);
    EXPECT_EQ(tracker.GetState(), SVChangeTracker::kTrackingOff);
    EXPECT_EQ(Text(), u"aaccDD");
    EXPECT_FALSE(text.HasTrackedChanges());
    ASSERT_EQ(undo.GetUndoCount(), 1U);

    // One undo has to bring back the removed characters and also both marks, including the one on
    // DD, whose characters had not changed.
    undo.Undo();
    EXPECT_EQ(Text(), u"aaBBccDD");
    EXPECT_EQ(FormatAt(text, 2).styles[kDeletedBy], kAnn);
    EXPECT_EQ(FormatAt(text, 6).styles[kAddedBy], kAnn);
    undo.Redo();
    EXPECT_EQ(Text(), u"aaccDD");

    // Switching on changes no text and records no step.
    text.SetTrackChangesState(SVChangeTracker::kTrackingOn, true);
    EXPECT_EQ(tracker.GetState(), SVChangeTracker::kTrackingOn);
    // Still the redone switch-off step; a second one would mean that switching on had been
    // recorded.
    EXPECT_EQ(undo.GetUndoCount(), 1U);
}

TEST_F(SVGalleyTextTrackingTest, RejectingOnSwitchOffRemovesInsertions)
{
    Fill(u"aaBBccDD");
    Track(text, 2, 4, true, kAnn, 100);
    Track(text, 6, 8, false, kAnn, 100);
    // With false the changes are rejected: BB stays and loses its mark, and the inserted DD is
    // removed.
    text.SetTrackChangesState(SVChangeTracker::kTrackingOff, false);
    EXPECT_EQ(Text(), u"aaBBcc");
    EXPECT_FALSE(text.HasTrackedChanges());
}

TEST_F(SVGalleyTextTrackingTest, ExpandingWidensToTheAdjoiningRunsOfTheSameChange)
{
    Fill(u"aaBBBBccDD");
    Track(text, 2, 4, true, kAnn, 100);
    Track(text, 4, 6, true, kAnn, 130); // another run of the same deletion
    Track(text, 8, 10, true, kMe, 100);

    style_info format{};
    // The caret lies in the run [2, 4), and Ann's neighbouring deletion [4, 6) is joined to it
    // although it was marked separately, giving [2, 6). The format handed back is that of the
    // change found.
    EXPECT_EQ(text.ExpandTrackedRange({3, 3}, &format), SVGenericRange<int>(2, 6));
    EXPECT_EQ(format.styles[kDeletedBy], kAnn);
    EXPECT_EQ(text.ExpandTrackedRange({6, 6}, nullptr), SVGenericRange<int>(2, 6)); // a caret after it
    EXPECT_EQ(text.ExpandTrackedRange({9, 10}, nullptr), SVGenericRange<int>(8, 10));
    // The range touches the deletion at 2 without entering it, so nothing is found. That is
    // reported as a start greater than the end, which callers have to test for before using the
    // range.
    EXPECT_EQ(text.ExpandTrackedRange({0, 2}, nullptr), SVGenericRange<int>(INT_MAX, 0));
    SVGalleyText empty;
    EXPECT_EQ(empty.ExpandTrackedRange({0, 0}, nullptr), SVGenericRange<int>(INT_MAX, 0));
}

} // namespace

// ---- tracked Backspace, Delete and typing over a selection (the insert-text hook) ----

namespace {

using trackingtest::kAnn;
using trackingtest::kMe;
using trackingtest::TestTracker;

using Carets = std::vector<std::pair<int, std::int64_t>>;

// A step that keeps the positions the text reports (the start and end codes) and its removals.
class CaretStep : public SVUndoObject {
public:
    explicit CaretStep(Carets* carets) : mCarets(carets) {}
    // The data is read as a 64-bit position only for the start and end codes, and skipped when
    // null. A removal is entered with 0 and its data is not looked at, so the list keeps the order
    // of the reports without giving a position for removals.
    void Notify(int code, void* data) override
    {
        if ((code == SVGalleyUndoCodes::kRangeStart || code == SVGalleyUndoCodes::kRangeEnd) && data)
            mCarets->emplace_back(code, *static_cast<const std::int64_t*>(data));
        if (code == SVGalleyUndoCodes::kTextRemoved)
            mCarets->emplace_back(code, 0);
    }
    bool IsEmpty() const override { return false; }

private:
    Carets* mCarets;
};

// A tracked text whose undo steps keep the caret positions they are told.
class KeyedText : public SVGalleyText {
public:
    KeyedText(SVChangeTracker* tracker, std::u16string_view chars) : SVGalleyText(nullptr, 0, tracker, false, true)
    {
        wrappertest::Insert(*this, chars);
    }
    // The method is const but hands out a pointer that can be changed, which is why mUndo is
    // mutable.
    SVUndoMgr* GetUndoMgr() const override { return &mUndo; }
    // Each step writes into the same list whatever the action code, so carets gathers the reports
    // of all steps of this text.
    std::unique_ptr<SVUndoObject> CreateUndoObject(int) override { return std::make_unique<CaretStep>(&carets); }

    // Per unit: '-' deleted by me, 'a' deleted by Ann, '.' not deleted.
    std::string Deletions() const
    {
        std::string marks;
        for (int i = 0; i < GetTextSize(); ++i) {
            const int by = FormatAt(*this, i).styles[kDeletedBy];
            marks += by == kMe ? '-' : by == kAnn ? 'a' : '.';
        }
        return marks;
    }

    // Declared before mUndo, so the manager and the steps it holds are destroyed while the list
    // they point to still exists.
    Carets carets;

private:
    mutable SVUndoMgr mUndo;
};

SVKeyEvent NamedKey(const char* name)
{
    return SVKeyEvent(false, false, false, 0, "", false, SVKey(name));
}

// Only the first byte becomes the key's character, so this suits a single ASCII character.
SVKeyEvent TypedKey(const std::string& typed)
{
    return SVKeyEvent(false, false, false, 0, typed, false, SVKey(static_cast<char32_t>(typed[0]), 0));
}

class SVGalleyTextTrackedKeysTest : public GalleyEngineFixture {
protected:
    TestTracker tracker;
};

} // namespace

// Backspace ("Delete") and forward delete at a caret, and both over a selection. In "abc😀d" the
// pair D83D DE00 is units 3 and 4; in the paragraphs "ab", "cd", "ef" the ends are units 2 and 5.
TEST_F(SVGalleyTextTrackedKeysTest, BackspaceAndDeleteMarkTextDeletedAndStepOverIt)
{
    struct Case {
        const char* what;
        std::u16string text;
        int start;
        int end;
        const char* key;
        std::string deletions;
        int caret;
    };
    const std::u16string pair = u"abc\U0001F600d";
    const std::u16string paragraphs = u"ab\rcd\ref";
    const Case cases[] = {
        {"backspace at 0 changes nothing", pair, 0, 0, "Delete", "......", 0},
        {"delete at the end changes nothing", pair, 6, 6, "FwdDelete", "......", 6},
        {"backspace marks the character before", pair, 3, 3, "Delete", "..-...", 2},
        {"delete marks the character after", pair, 2, 2, "FwdDelete", "..-...", 3},
        {"backspace after a pair marks both halves", pair, 5, 5, "Delete", "...--.", 3},
        {"delete before a pair marks both halves", pair, 3, 3, "FwdDelete", "...--.", 5},
        {"a selection is marked whole", pair, 1, 3, "Delete", ".--...", 1},
        {"the closing paragraph end stays", paragraphs, 1, 6, "Delete", ".----...", 1},
        {"whole paragraphs go with their ends", paragraphs, 0, 6, "FwdDelete", "------..", 6},
    };
    // Each case gets a new text, since marks from an earlier key would change what the next one
    // does.
    for (const Case& c : cases) {
        KeyedText text(&tracker, c.text);
        wrappertest::Select(text, c.start, c.end);
        // The key counts as handled even at the text's edges, where nothing is marked and the
        // caret stays.
        EXPECT_TRUE(text.CharTyped(NamedKey(c.key))) << c.what;
        // Marking takes no characters out, so the text is the same in all cases and only the marks
        // and the caret differ. Backspace leaves the caret before the marked units, forward delete
        // after them.
        EXPECT_EQ(wrappertest::TextOf(text), c.text) << c.what;
        // A selection that starts inside a paragraph keeps its closing end: {1, 6} marks units 1
        // to 4 and not the end at 5. Starting at a paragraph's beginning, {0, 6} marks that end as
        // well.
        EXPECT_EQ(text.Deletions(), c.deletions) << c.what;
        EXPECT_EQ(text.GetSelectionRange(), SVGenericRange<int>(c.caret, c.caret)) << c.what;
    }
}

// Another writer's insertion is marked and stays; the writer's own goes (reported as a removal),
// and, being no new deletion, reports no caret positions for undo.
TEST_F(SVGalleyTextTrackedKeysTest, BackspaceOverInsertionsMarksOthersAndRemovesTheWritersOwn)
{
    KeyedText others(&tracker, u"abcd");
    Track(others, 1, 2, false, kAnn, 100);
    wrappertest::Select(others, 2, 2);
    others.CharTyped(NamedKey("Delete"));
    EXPECT_EQ(wrappertest::TextOf(others), u"abcd");
    EXPECT_EQ(others.Deletions(), ".-..");
    EXPECT_EQ(others.GetSelectionRange(), SVGenericRange<int>(1, 1));
    // The caret before the deletion, then after it.
    EXPECT_EQ(others.carets, (Carets{{SVGalleyUndoCodes::kRangeStart, 2}, {SVGalleyUndoCodes::kRangeEnd, 1}}));

    KeyedText own(&tracker, u"abcd");
    Track(own, 1, 2, false, kMe, 100);
    wrappertest::Select(own, 2, 2);
    own.CharTyped(NamedKey("Delete"));
    EXPECT_EQ(wrappertest::TextOf(own), u"acd");
    EXPECT_EQ(own.Deletions(), "...");
    EXPECT_EQ(own.GetSelectionRange(), SVGenericRange<int>(1, 1));
    // Here the two codes carry the bounds of the unit taken out, 1 and 2, followed by the removal
    // itself. In the marking case above they were the caret before and after, 2 and 1.
    EXPECT_EQ(own.carets, (Carets{{SVGalleyUndoCodes::kRangeStart, 1}, {SVGalleyUndoCodes::kRangeEnd, 2},
                                  {SVGalleyUndoCodes::kTextRemoved, 0}}));
}

// A key typed over a selection: the selection is marked deleted, but for the paragraph end that
// closes it, and the key goes in after it; arrows and untracked texts keep the engine's way.
TEST_F(SVGalleyTextTrackedKeysTest, TypingOverASelectionMarksItAndInsertsAfterIt)
{
    KeyedText text(&tracker, u"ab\rcd\ref");
    wrappertest::Select(text, 0, 6);
    text.CharTyped(TypedKey("x"));
    // The selection {0, 6} ends with the paragraph end at 5. That end stays unmarked even though
    // the selection starts at a paragraph's beginning, unlike with the delete keys, and "x" goes
    // in before it at 5. The nine units are five marked ones, the new "x", the paragraph end and
    // "ef", with the caret after "x" at 6.
    EXPECT_EQ(wrappertest::TextOf(text), u"ab\rcdx\ref");
    EXPECT_EQ(text.Deletions(), "-----....");
    EXPECT_EQ(FormatAt(text, 5).styles[kAddedBy], kMe);
    EXPECT_EQ(text.GetSelectionRange(), SVGenericRange<int>(6, 6));

    KeyedText arrows(&tracker, u"abc");
    wrappertest::Select(arrows, 0, 2);
    // An arrow only moves the caret, so a selection under it must not be marked deleted.
    arrows.CharTyped(NamedKey("RightArrow"));
    EXPECT_EQ(arrows.Deletions(), "...");

    // The same tracker serves the new text, but with tracking off Backspace really removes the "b"
    // instead of marking it.
    tracker.SetState(SVChangeTracker::kTrackingOff);
    KeyedText untracked(&tracker, u"abc");
    wrappertest::Select(untracked, 2, 2);
    untracked.CharTyped(NamedKey("Delete"));
    EXPECT_EQ(wrappertest::TextOf(untracked), u"ac");
}
