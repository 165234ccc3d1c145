/*
 * Checks how a text groups changes and whom it tells about them. Nested batches count up and down
 * and the outermost end lays the text out; change kinds collect as bits until the engine's content
 * has changed or a notice is forced, then reach the listener as one code. Shifted offsets go first
 * to the paragraph data manager, if there is one, and then to the text itself. Small recording
 * classes stand at the receiving ends so that the exact order can be compared.
 */
#include "model/galleytext/text/SVGalleyText.h"

#include "core/text/interface/SVTextEvent.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/text/SVAbstractParagraphDataMgr.h"
#include "model/galleytext/text/SVAbstractParagraphRun.h"
#include "model/galleytext/text/SVTemporaryGalleyText.h"
#include "model/galleytext/wrapper/GalleyWrapperTestText.h"

#include <string>
#include <vector>

namespace {

using wrappertest::Insert;

class RecordingListener : public SVTextListener {
public:
    void TextChanged(const SVTextEvent& event) override { codes.push_back(event.GetCode()); }
    std::vector<int> codes;
};

class SVGalleyTextBatchesTest : public GalleyEngineFixture {
protected:
    SVGalleyText text;
};

TEST_F(SVGalleyTextBatchesTest, BatchesNestAndNeverCountBelowZero)
{
    EXPECT_FALSE(text.IsUpdating());
    EXPECT_TRUE(text.ShouldLock(true));
    // Only the call that opens the outermost batch returns true. The depth then goes 1, 2, 3
    // through the two BeginChange calls and BeginUpdate, and the three ends bring it back to 0.
    EXPECT_TRUE(text.BeginChange(1));
    EXPECT_FALSE(text.BeginChange(1));
    text.BeginUpdate();
    EXPECT_TRUE(text.IsUpdating());
    // ShouldLock answers false while a batch is open and true again once the last one has ended.
    EXPECT_FALSE(text.ShouldLock(true));
    text.EndUpdate(0);
    text.EndUpdate(1);
    EXPECT_TRUE(text.IsUpdating());
    text.EndUpdate(1);
    EXPECT_FALSE(text.IsUpdating());
    // An end without a begin changes nothing: the next batch still counts from zero.
    text.EndUpdate(1);
    text.EndUpdate(0);
    text.BeginUpdate();
    EXPECT_TRUE(text.IsUpdating());
    text.EndUpdate(0);
    EXPECT_FALSE(text.IsUpdating());
    EXPECT_TRUE(text.ShouldLock(true));
}

TEST_F(SVGalleyTextBatchesTest, EndingTheOutermostBatchLaysOutWhatItChanged)
{
    text.BeginUpdate();
    Insert(text, u"one\rtwo\rthree");
    text.EndUpdate(0);
    // The lines are laid out already: the total height needs no new layout.
    EXPECT_GT(gal_total_height(text.GetGalleyRef(), false), 0);
}

TEST_F(SVGalleyTextBatchesTest, PendingChangesGoToTheListenerWhenTheEngineChangedOrAtOnce)
{
    RecordingListener listener;
    text.SetTextListener(&listener);
    EXPECT_EQ(text.GetTextListener(), &listener);
    text.NoteChange(1, 1); // at once
    EXPECT_EQ(listener.codes, (std::vector<int>{1}));
    text.NoteChange(4, 0); // the engine has not changed since: kept
    EXPECT_EQ(listener.codes.size(), 1u);
    // This kind, 8, is delivered by itself, and the 4 noted before it stays pending.
    text.NoteChange(SVTextEvent::kUnflushedKind, 0); // told alone, the pending kinds stay
    EXPECT_EQ(listener.codes, (std::vector<int>{1, 8}));
    Insert(text, u"abc");
    // The insertion lets the pending 4 go out together with the new 16, as the single code 4 + 16
    // = 20.
    text.NoteChange(16, 0); // the engine changed: everything pending goes in one notice
    EXPECT_EQ(listener.codes, (std::vector<int>{1, 8, 20}));
    text.NoteChange(2, 0);
    EXPECT_EQ(listener.codes.size(), 3u);
    // The forced notice also takes along the 2 kept by the call before: 2 + 1 = 3.
    text.ChangeNotice(1, true);
    EXPECT_EQ(listener.codes, (std::vector<int>{1, 8, 20, 3}));
    text.SetTextListener(nullptr);
    text.ChangeNotice(1, true); // nobody to tell
    EXPECT_EQ(listener.codes.size(), 4u);
}

TEST_F(SVGalleyTextBatchesTest, AScratchTextSendsNoNoticesAndRecordsNoUndo)
{
    SVTemporaryGalleyText scratch;
    RecordingListener listener;
    scratch.SetTextListener(&listener);
    scratch.ChangeNotice(1, true);
    EXPECT_TRUE(listener.codes.empty());
    EXPECT_EQ(scratch.GetUndoMgr(), nullptr);
    EXPECT_TRUE(scratch.OwnsGalleyRef());
    // A scratch text built over an existing galley borrows it: it does not own the reference, and
    // what is inserted through it appears in the original text.
    SVTemporaryGalleyText over(text.GetGalleyRef());
    EXPECT_FALSE(over.OwnsGalleyRef());
    Insert(over, u"xy");
    EXPECT_EQ(text.GetText(SVDocumentRangeSpec(), 0, 0, 0, 0), "xy");
}

// A manager that records what it is told.
class RecordingManager : public SVAbstractParagraphDataMgr {
public:
    using SVAbstractParagraphDataMgr::SVAbstractParagraphDataMgr;
    void TextChanged(int amount, const SVPositionSpec& at) override
    {
        log.push_back("changed " + std::to_string(amount) + " at " + std::to_string(at.GetOffset()));
    }
    SVAbstractParagraphRun* FindParagraphRun(const SVPositionSpec&) override { return nullptr; }
    std::vector<SVAbstractParagraphRun*> GetParagraphRunsInRange(const SVGenericRange<int>&) override { return {}; }
    SVAbstractParagraphRun& AddParagraphRun(const SVAbstractParagraphRun&, const SVPositionSpec&) override
    {
        // The return type is a reference, so there is no null to answer with; throwing makes an
        // unexpected call fail the test.
        throw std::logic_error("not used");
    }
    SVAbstractParagraphRun& NewParagraphRun(const SVPositionSpec&) override { throw std::logic_error("not used"); }
    std::vector<std::string> log;
};

// Replaces the text's own bookkeeping with a log entry, which makes the moment of the call
// visible.
class ShiftRecordingText : public SVGalleyText {
public:
    void InsertDelete(int offset, int amount) override
    {
        log->push_back("insert-delete " + std::to_string(amount) + " at " + std::to_string(offset));
    }
    // Must point to a log before any offsets are shifted, since InsertDelete writes through it
    // unchecked.
    std::vector<std::string>* log = nullptr;
};

TEST_F(SVGalleyTextBatchesTest, ShiftedOffsetsReachTheParagraphDataThenTheTextsOwnBookkeeping)
{
    ShiftRecordingText shifting;
    auto manager = std::make_shared<RecordingManager>(&shifting);
    // Text and manager write to the same log, so its entries show which of them was called first.
    shifting.log = &manager->log;
    // No manager is set yet, so this shift leaves just the text's entry, "insert-delete 5 at 3".
    shifting.OffsetsShifted(3, 5, 0);
    shifting.SetParagraphDataMgr(manager);
    shifting.OffsetsShifted(4, -2, 0);
    EXPECT_EQ(manager->log, (std::vector<std::string>{"insert-delete 5 at 3", "changed -2 at 4",
                                                      "insert-delete -2 at 4"}));
}

} // namespace
