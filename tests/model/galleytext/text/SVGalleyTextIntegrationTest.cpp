// Paths through the text object that cross its topics: keys into undo steps, formats into undo,
// linked texts, change batches with a shown view, and tracked changes with a real tracker.

#include "model/galleytext/text/SVGalleyText.h"

#include "core/services/events/SVEvent.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/text/formats/SVAttributedString.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/StyleSlotsTestHelpers.h"
#include "model/galleytext/text/GalleyTextViewTestSupport.h"
#include "model/galleytext/text/SVGalleyUndoCodes.h"
#include "model/galleytext/undo/TrackingTestTracker.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using wrappertest::Insert;
using wrappertest::Select;
using wrappertest::TextOf;
namespace codes = SVGalleyUndoCodes;

// An undo action of the program's own, as a menu command opens it.
constexpr int kFormatAction = 7001;

// A key that types nothing, such as LeftArrow: its text is empty and the key is known by name
// only.
SVKeyEvent NamedKey(const char* name)
{
    return SVKeyEvent(false, false, false, 0, "", false, SVKey(name));
}

SVKeyEvent TypedCharacter(char typed)
{
    // The character is given twice, as the event's text and as the key's code. The cast widens the
    // char directly, so this suits plain ASCII characters only.
    return SVKeyEvent(false, false, false, 0, std::string(1, typed), false, SVKey(static_cast<char32_t>(typed), 0));
}

SVGenericRange<int> Selection(const SVGalleyText& text)
{
    // Reads the selection from the engine document itself, not from the text object, so the tests
    // see what was really set. Equal ends mean a caret.
    int64_t start = 0;
    int64_t end = 0;
    gal_get_selection_range(text.GetGalleyRef(), &start, &end);
    return {int(start), int(end)};
}

// Holds one text that records into one undo manager. The manager is declared first so that it is
// destroyed last and is still there while the text goes away.
class SVGalleyTextIntegrationTest : public GalleyEngineFixture {
protected:
    SVGalleyTextIntegrationTest() { text.SetOwnerUndoMgr(&undo); }

    SVUndoMgr undo;
    SVGalleyText text;
};

// ---- keys and edits into the owner's undo manager ----------------------------------------------

TEST_F(SVGalleyTextIntegrationTest, TypedKeysAreOneStepUntilTheCaretMovesAndUndoRedoRestoreTheText)
{
    for (char c : std::string("abc"))
        ASSERT_TRUE(text.CharTyped(TypedCharacter(c)));
    EXPECT_EQ(TextOf(text), u"abc");
    ASSERT_EQ(undo.GetUndoCount(), 1u);

    undo.Undo();
    EXPECT_EQ(TextOf(text), u"");
    EXPECT_EQ(undo.GetRedoCount(), 1u);
    undo.Redo();
    EXPECT_EQ(TextOf(text), u"abc");
    // The redone insertion comes back selected.
    EXPECT_EQ(Selection(text), (SVGenericRange<int>{0, 3}));
    // With "abc" still selected, the next key would replace it, so the caret is set behind it
    // first.
    Select(text, 3, 3);

    // A caret move between keys ends the typing step.
    ASSERT_TRUE(text.CharTyped(TypedCharacter('d')));
    ASSERT_TRUE(text.CharTyped(NamedKey("LeftArrow")));
    ASSERT_TRUE(text.CharTyped(TypedCharacter('e')));
    // After "abcd" the arrow moves the caret from 4 to 3, so 'e' lands before 'd'. The three steps
    // are "abc", 'd' and 'e'.
    EXPECT_EQ(TextOf(text), u"abced");
    EXPECT_EQ(undo.GetUndoCount(), 3u);
    undo.Undo();
    EXPECT_EQ(TextOf(text), u"abcd");
    undo.Undo();
    EXPECT_EQ(TextOf(text), u"abc");
    undo.Redo();
    undo.Redo();
    EXPECT_EQ(TextOf(text), u"abced");
}

TEST_F(SVGalleyTextIntegrationTest, DeletionsAndReplacementsAreUndoneAndRedone)
{
    Insert(text, u"Hello world");
    Select(text, 11, 11);

    // RemoveText makes an undo step without a scope around it, while the two edits below are
    // wrapped in one. The helper's Insert above makes none, so the count further down is three.
    text.RemoveText(SVRangeSpec(0, 6));
    EXPECT_EQ(TextOf(text), u"world");
    {
        // The block matters: the step is complete only when the scope is destroyed, and the undo
        // count is read after that.
        SVUndoRecordingScope step(&text, codes::kActionDelete);
        EXPECT_EQ(text.DeleteText(SVRangeSpec(1, 3), 0), 2);
    }
    EXPECT_EQ(TextOf(text), u"wld");
    {
        SVUndoRecordingScope step(&text, codes::kActionTyping);
        // Replacing "w" both removes and inserts text, yet inside one scope it is a single step,
        // so one Undo brings "wld" back.
        text.SetText("XYZ", SVRangeSpec(0, 1), false, false);
    }
    EXPECT_EQ(TextOf(text), u"XYZld");
    ASSERT_EQ(undo.GetUndoCount(), 3u);

    undo.Undo();
    EXPECT_EQ(TextOf(text), u"wld");
    undo.Undo();
    EXPECT_EQ(TextOf(text), u"world");
    undo.Undo();
    EXPECT_EQ(TextOf(text), u"Hello world");
    undo.Redo();
    EXPECT_EQ(TextOf(text), u"world");
    undo.Redo();
    undo.Redo();
    EXPECT_EQ(TextOf(text), u"XYZld");
}

// ---- formats: attributed strings in and out, a font change undone ----------------------------------

TEST_F(SVGalleyTextIntegrationTest, TwoFormattedRunsGoInAndComeBackAndAFontChangeIsUndone)
{
    SVFontDesc big = SVFontDesc::OnlySize(20);
    big.SetName("Courier");
    SVFontDesc small = SVFontDesc::OnlySize(9);
    small.SetName("Times New Roman");
    SVAttributedString runs("abcdef");
    runs.AddRun({{0, 3}, big});
    runs.AddRun({{3, 6}, small});
    {
        SVUndoRecordingScope step(&text, codes::kActionTyping);
        // The range has a single position, 0, so the string is inserted there and replaces
        // nothing.
        text.ApplyAttributedString(runs, SVRangeSpec(0), true);
    }
    ASSERT_EQ(TextOf(text), u"abcdef");
    // The insertion with its runs is one step.
    ASSERT_EQ(undo.GetUndoCount(), 1u);
    undo.Undo();
    EXPECT_EQ(TextOf(text), u"");
    undo.Redo();
    ASSERT_EQ(TextOf(text), u"abcdef");

    // The sizes are read after an undo and a redo, so they show that the redone insertion brings
    // its fonts back and not just its characters.
    const SVFontDesc first = text.GetFontDesc(SVRangeSpec(0, 3));
    const SVFontDesc second = text.GetFontDesc(SVRangeSpec(3, 6));
    EXPECT_EQ(first.GetSize(), 20);
    EXPECT_EQ(second.GetSize(), 9);
    // The range 2 to 4 takes one character from each run, 20 and 9 points, so there is no single
    // size to report.
    EXPECT_FALSE(text.GetFontDesc(SVRangeSpec(2, 4)).IsSizeValid());

    const SVAttributedString back = text.GetAttributedString(SVRangeSpec(0, 6), 0);
    EXPECT_EQ(back.GetText(), "abcdef");
    ASSERT_EQ(back.GetRuns().size(), 2u);
    EXPECT_EQ(back.GetRuns()[0].range, (SVGenericRange<int>{0, 3, false}));
    EXPECT_EQ(back.GetRuns()[0].desc.GetSize(), 20);
    // Compared with the name the text itself reports for the range, not with "Courier", so the
    // check does not depend on how the requested name is resolved.
    EXPECT_EQ(back.GetRuns()[0].desc.GetName(), first.GetName());
    EXPECT_EQ(back.GetRuns()[1].range, (SVGenericRange<int>{3, 6, false}));
    EXPECT_EQ(back.GetRuns()[1].desc.GetSize(), 9);

    // The round trip: the runs read back build the same text in a fresh one.
    SVGalleyText copy;
    copy.ApplyAttributedString(back, SVRangeSpec(0), true);
    EXPECT_TRUE(copy.GetAttributedString(SVRangeSpec(0, 6), 0).HasSameTextAndFonts(back));

    Select(text, 6, 6);
    const std::size_t before = undo.GetUndoCount();
    {
        SVUndoRecordingScope step(&text, kFormatAction);
        // OnlySize names no font, and the range covers parts of both runs. The undo therefore
        // cannot restore one size for the whole range: 1 to 3 must return to 20 and 3 to 5 to 9.
        text.SetFontDesc(SVFontDesc::OnlySize(30), SVRangeSpec(1, 5), true);
    }
    EXPECT_EQ(text.GetFontDesc(SVRangeSpec(1, 5)).GetSize(), 30);
    ASSERT_EQ(undo.GetUndoCount(), before + 1);
    undo.Undo();
    EXPECT_EQ(text.GetFontDesc(SVRangeSpec(1, 3)).GetSize(), 20);
    EXPECT_EQ(text.GetFontDesc(SVRangeSpec(3, 5)).GetSize(), 9);
    undo.Redo();
    EXPECT_EQ(text.GetFontDesc(SVRangeSpec(1, 5)).GetSize(), 30);
    // The first character lies outside the formatted range and must keep its 20 points after the
    // redo too.
    EXPECT_EQ(text.GetFontDesc(SVRangeSpec(0, 1)).GetSize(), 20);
}

// ---- linked texts ---------------------------------------------------------------------------------

// A text that writes its name into a shared log when its selection is set or its text changes.
class LoggingText : public SVGalleyText {
public:
    // Keeps only a pointer to the log, so the log must outlive the text. The test declares it
    // before both texts for that reason.
    LoggingText(std::string name, std::vector<std::string>* log) : mName(std::move(name)), mLog(log) {}
    void ChangeNotice(int kind, bool flag) override
    {
        // Only notices of kind 1 are logged; every kind still goes on to the base.
        if (kind == 1)
            mLog->push_back(mName + " text");
        SVGalleyText::ChangeNotice(kind, flag);
    }

protected:
    void DoSetSelection(const SVGenericRange<int>& range, bool flag) override
    {
        // The base runs first, so an entry in the log means that this text's selection has already
        // been set.
        SVGalleyText::DoSetSelection(range, flag);
        mLog->push_back(mName + " selection");
    }

private:
    std::string mName;
    std::vector<std::string>* mLog;
};

TEST_F(SVGalleyTextIntegrationTest, SelectionAndDeletionReachTheLinkedTextFirst)
{
    std::vector<std::string> log;
    auto root = std::make_shared<LoggingText>("root", &log);
    auto linked = std::make_shared<LoggingText>("linked", &log);
    // Both texts are filled before they are linked, so each gets its characters from its own call.
    // They must start out equal, because the same offsets are later applied to both.
    Insert(*root, u"abcdef");
    Insert(*linked, u"abcdef");
    root->SetLinkedText(linked);

    root->SetSelection(SVRangeSpec(1, 4), false);
    EXPECT_EQ(Selection(*root), (SVGenericRange<int>{1, 4}));
    EXPECT_EQ(Selection(*linked), (SVGenericRange<int>{1, 4}));
    // An exact comparison: it fixes the order, linked text before root, and also shows that the
    // insertions and the linking left no entry behind.
    EXPECT_EQ(log, (std::vector<std::string>{"linked selection", "root selection"}));

    log.clear();
    // The count returned is 2, the characters removed from the root; those removed from the linked
    // text are not added to it.
    EXPECT_EQ(root->DeleteText(SVRangeSpec(0, 2), 0), 2);
    EXPECT_EQ(TextOf(*root), u"cdef");
    EXPECT_EQ(TextOf(*linked), u"cdef");
    EXPECT_EQ(log, (std::vector<std::string>{"linked text", "root text"}));
}

TEST_F(SVGalleyTextIntegrationTest, UndoingAnEditOrAFormatOfALinkedTextUndoesItInBoth)
{
    auto root = std::make_shared<SVGalleyText>();
    auto linked = std::make_shared<SVGalleyText>();
    // Only the root is given the undo manager, so whatever an undo changes in the linked text
    // comes about through the root's steps.
    root->SetOwnerUndoMgr(&undo);
    Insert(*root, u"xy");
    Insert(*linked, u"xy");
    root->SetLinkedText(linked);
    root->SetSelection(SVRangeSpec(1), false);

    for (char c : std::string("ab"))
        ASSERT_TRUE(root->CharTyped(TypedCharacter(c)));
    EXPECT_EQ(TextOf(*root), u"xaby");
    EXPECT_EQ(TextOf(*linked), u"xaby");
    root->RemoveText(SVRangeSpec(0, 1));
    EXPECT_EQ(TextOf(*linked), u"aby");
    // Two steps for two edits: the typing of "ab" and the removal. The same changes in the linked
    // text add no steps of their own.
    ASSERT_EQ(undo.GetUndoCount(), 2u);

    undo.Undo();
    EXPECT_EQ(TextOf(*root), u"xaby");
    EXPECT_EQ(TextOf(*linked), u"xaby");
    undo.Undo();
    EXPECT_EQ(TextOf(*root), u"xy");
    EXPECT_EQ(TextOf(*linked), u"xy");

    {
        SVUndoRecordingScope step(root.get(), kFormatAction);
        root->SetFontDesc(SVFontDesc::OnlySize(30), SVRangeSpec(0, 2), true);
    }
    EXPECT_EQ(root->GetFontDesc(SVRangeSpec(0, 2)).GetSize(), 30);
    EXPECT_EQ(linked->GetFontDesc(SVRangeSpec(0, 2)).GetSize(), 30);
    undo.Undo();
    // 12 is the size both texts had before, since nothing else in the test sets a font.
    EXPECT_EQ(root->GetFontDesc(SVRangeSpec(0, 2)).GetSize(), 12);
    EXPECT_EQ(linked->GetFontDesc(SVRangeSpec(0, 2)).GetSize(), 12);
    root->SetLinkedText(nullptr);
}

TEST_F(SVGalleyTextIntegrationTest, PagesAndInvalidationFollowTheChainAndACycleIsRefused)
{
    viewtest::EnsureQt();
    const std::u16string lines = viewtest::Lines(30);
    auto root = viewtest::MakeText(lines, 300, 4000, true, false);
    auto middle = viewtest::MakeText(lines, 300, 4000, true, false);
    // Only the last text has a low page, 100 instead of 4000, so its thirty lines run onto further
    // pages. A page index above 0 from the root then shows that the answer came from the end of
    // the chain.
    auto last = viewtest::MakeText(lines, 300, 100, true, false);
    root->SetLinkedText(middle);
    middle->SetLinkedText(last);

    const SVPositionSpec end(int(lines.size()) - 1);
    const int lastPage = last->GetPageIndexAt(end, 0);
    EXPECT_GT(lastPage, 0);
    EXPECT_EQ(root->GetPageIndexAt(end, 0), lastPage);
    EXPECT_EQ(middle->GetPageIndexAt(end, 0), lastPage);

    // Every text is laid out first. Without this the flag read below could be set already, and the
    // checks after InvalidateRange would prove nothing.
    for (const auto& text : {root, middle, last})
        gal_build_all_lines(gal_locked<galley_rec>(text->GetGalleyRef()).get());
    const auto needsLayout = [](const SVGalleyText& text) {
        const gal_locked<galley_rec> doc(text.GetGalleyRef());
        // Only the first block is looked at, which is enough because the invalidated range starts
        // at offset 0. The document stays locked until its block has been read.
        return (gal_locked<text_block>(doc->text_blocks)[0].flags & 0x0001) != 0;
    };
    root->InvalidateRange(SVRangeSpec(0, 3));
    EXPECT_TRUE(needsLayout(*root));
    EXPECT_TRUE(needsLayout(*middle));
    EXPECT_TRUE(needsLayout(*last));

    // Root leads to middle and middle to last, so a link from last to root would close the ring.
    // The refusal must leave last without a link, and the next check confirms it.
    EXPECT_THROW(last->SetLinkedText(root), std::invalid_argument);
    EXPECT_EQ(last->GetLinkedText(), nullptr);
    // The same mutex object, not just an equal one: the linked texts share a single lock along the
    // chain.
    EXPECT_EQ(&last->GetMutex(), &root->GetMutex());
    middle->SetLinkedText(nullptr);
    root->SetLinkedText(nullptr);
}

// ---- a change batch with a shown view ------------------------------------------------------------

TEST_F(SVGalleyTextIntegrationTest, ABatchOfEditsInAShownViewRedrawsOnceWhenItEnds)
{
    viewtest::EnsureQt();
    auto shown = viewtest::MakeText(u"Batch", 300, 200);
    std::vector<SVGenericRect<double>> invalidated;
    shown->SetPaintSurface(viewtest::Surface({0, 0, 300, 60}, nullptr, &invalidated), false);
    Select(*shown, 5, 5);
    // Setting up the view and the caret may already have asked for redraws, so the list is emptied
    // to hold the batch's requests only.
    invalidated.clear();

    shown->BeginUpdate();
    // Batches nest. The first EndUpdate below asks for a redraw too, but the outer batch is still
    // open, so nothing may reach the view until the second one.
    shown->BeginUpdate();
    shown->SetText(" one", SVRangeSpec(5), false, false);
    // The offsets follow the edits made so far: "Batch one" is 9 long, so " two" goes to its end.
    // Deleting the first character then leaves "atch one two".
    shown->SetText(" two", SVRangeSpec(9), false, false);
    EXPECT_EQ(shown->DeleteText(SVRangeSpec(0, 1), 0), 1);
    shown->SetFontDesc(SVFontDesc::OnlySize(18), SVRangeSpec(0, 4), false);
    shown->EndUpdate(1);
    EXPECT_TRUE(invalidated.empty());
    shown->EndUpdate(1);
    EXPECT_EQ(TextOf(*shown), u"atch one two");
    ASSERT_EQ(invalidated.size(), 1u);
    // Four changes in different places lead to one request that covers the whole view.
    EXPECT_EQ(invalidated[0], (SVGenericRect<double>{0, 0, 300, 60}));

    // Ended without a redraw, a batch asks the view for nothing.
    invalidated.clear();
    shown->BeginUpdate();
    shown->SetText("!", SVRangeSpec(0), false, false);
    shown->EndUpdate(0);
    EXPECT_TRUE(invalidated.empty());
}

// ---- tracked changes with a real tracker --------------------------------------------------------

TEST_F(SVGalleyTextIntegrationTest, ATrackedDeletionStaysUntilAcceptedOrRejected)
{
    // Outlives both rounds of the loop, because each text is given a pointer to it. Text and undo
    // manager are new in each round, so accepting leaves nothing behind for rejecting.
    trackingtest::TestTracker tracker;
    for (const bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "accept" : "reject");
        SVUndoMgr manager;
        SVGalleyText tracked(nullptr, 0, &tracker, false, true);
        tracked.SetOwnerUndoMgr(&manager);
        Insert(tracked, u"keep gone keep");
        ASSERT_TRUE(tracked.IsTrackingChanges());

        {
            SVUndoRecordingScope step(&tracked, codes::kActionDelete);
            tracked.DeleteText(SVRangeSpec(5, 10), 0);
        }
        // The range 5 to 10 is "gone ", but with tracking on the deletion only marks it and the
        // characters stay. Offset 6 therefore carries the mark and offset 2, outside the range,
        // does not.
        EXPECT_EQ(TextOf(tracked), u"keep gone keep");
        EXPECT_TRUE(tracked.HasTrackedChanges());
        EXPECT_EQ(styleslots::FormatAt(tracked, 6).styles[styleslots::kDeletedBy], trackingtest::kMe);
        EXPECT_EQ(styleslots::FormatAt(tracked, 2).styles[styleslots::kDeletedBy], 0);

        // The marking is the step: undone, nothing is tracked; redone, the deletion is back.
        ASSERT_EQ(manager.GetUndoCount(), 1u);
        manager.Undo();
        EXPECT_EQ(TextOf(tracked), u"keep gone keep");
        // This also shows that the text put in by the Insert helper was not marked as an addition;
        // such a mark would still be here.
        EXPECT_FALSE(tracked.HasTrackedChanges());
        manager.Redo();
        EXPECT_EQ(styleslots::FormatAt(tracked, 6).styles[styleslots::kDeletedBy], trackingtest::kMe);

        const SVGenericRange<int> whole{0, tracked.GetTextSize()};
        if (accept) {
            tracked.AcceptTrackedChanges(whole);
            // Accepting carries out the deletion, and the marked range included one space, so a
            // single space remains between the words.
            EXPECT_EQ(TextOf(tracked), u"keep keep");
        } else {
            tracked.RejectTrackedChanges(whole);
            EXPECT_EQ(TextOf(tracked), u"keep gone keep");
            // Rejecting keeps the characters and clears the mark, so the text is the same as
            // before but no longer tracked.
            EXPECT_EQ(styleslots::FormatAt(tracked, 6).styles[styleslots::kDeletedBy], 0);
        }
        EXPECT_FALSE(tracked.HasTrackedChanges());
    }
}

TEST_F(SVGalleyTextIntegrationTest, TypingIntoATrackedTextMarksTheAdditionAndUndoTakesItAway)
{
    trackingtest::TestTracker tracker;
    SVGalleyText tracked(nullptr, 0, &tracker, false, true);
    tracked.SetOwnerUndoMgr(&undo);
    Insert(tracked, u"ab");
    Select(tracked, 1, 1);

    ASSERT_TRUE(tracked.CharTyped(TypedCharacter('x')));
    ASSERT_TRUE(tracked.CharTyped(TypedCharacter('y')));
    // The keys go in at offset 1, so 'x' and 'y' sit at 1 and 2 and carry the mark, while the old
    // 'b' has moved to 3 and must stay unmarked.
    EXPECT_EQ(TextOf(tracked), u"axyb");
    EXPECT_EQ(styleslots::FormatAt(tracked, 1).styles[styleslots::kAddedBy], trackingtest::kMe);
    EXPECT_EQ(styleslots::FormatAt(tracked, 2).styles[styleslots::kAddedBy], trackingtest::kMe);
    EXPECT_EQ(styleslots::FormatAt(tracked, 3).styles[styleslots::kAddedBy], 0);
    ASSERT_EQ(undo.GetUndoCount(), 1u);

    undo.Undo();
    EXPECT_EQ(TextOf(tracked), u"ab");
    EXPECT_FALSE(tracked.HasTrackedChanges());
    undo.Redo();
    EXPECT_EQ(TextOf(tracked), u"axyb");
    // The redo has to restore the marks along with the characters; otherwise the rejection below
    // would find no addition to remove.
    EXPECT_TRUE(tracked.HasTrackedChanges());
    tracked.RejectTrackedChanges({0, tracked.GetTextSize()});
    // Rejecting an addition deletes it, the reverse of rejecting a deletion, which keeps the text.
    EXPECT_EQ(TextOf(tracked), u"ab");
}

} // namespace
