/*
 * Checks how a text processor collects dirty ranges and works them off in timed steps, and how the
 * shared registry switches, holds and notifies processors. Edits reach a processor as a shift of
 * its queued ranges followed by a new dirty range; Step then hands out queued ranges through
 * ProcessRange, which RecordingProcessor logs for comparison. Work waits in a priority region and
 * a background region, and a step serves the priority region first. RedrawLoggingText logs what a
 * step asks to redraw. The registry is shared by the whole process, so every Hold and every change
 * of its switch has to be undone before a test ends.
 */
#include "model/elements/SVTextProcessor.h"

#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVTextProcessorRegistry.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/text/SVGalleyTextScroller.h"
#include "model/galleytext/wrapper/GalleyWrapperTestText.h"
#include "support/runtime/ManualPeriodicActionFactory.h"
#include "support/scoped/SVScopedTypingState.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Range = SVGenericRange<int>;
using Ranges = std::vector<Range>;
namespace range = sv::textinterface::range;

// Turns ranges into plain pairs, which the test framework can compare and print; only the start
// and the end take part.
std::vector<std::pair<int, int>> Pairs(const std::vector<Range>& ranges) {
    std::vector<std::pair<int, int>> pairs;
    for (const Range& r : ranges)
        pairs.emplace_back(r.start, r.end);
    return pairs;
}

// A text that records the ranges it is asked to redraw.
class RedrawLoggingText : public SVGalleyText {
public:
    RedrawLoggingText() : SVGalleyText(nullptr, 0, nullptr, true, true) {}
    void InvalidateRange(const SVRangeSpec& spec) override {
        // The spec is resolved to positions at the time of the call, before the base class acts on
        // it, so the log holds the range as it stood then.
        redrawn.push_back(GetRange(spec));
        SVGalleyText::InvalidateRange(spec);
    }
    std::vector<Range> redrawn;
};

// A processor that records the ranges it is given; on the first call it may hand back ranges
// to do later and run a hook while it processes.
class RecordingProcessor : public SVTextProcessor {
public:
    // Registered and enabled unless told otherwise. The timer is started even for a disabled
    // processor; the 2.0 leads to the interval of 500 that the timer test expects.
    RecordingProcessor(SVTextInterface* text, bool registerProcessor = true, bool enable = true)
        : SVTextProcessor(text, registerProcessor) {
        SetEnabled(enable);
        StartTimer(2.0);
    }

    // The list is null when the caller allows no postponing, as in a whole text pass or a registry
    // ProcessRange; Step passes a real one.
    void ProcessRange(const Range& r, std::vector<Range>* deferred) override {
        calls.push_back(r);
        withDeferredList.push_back(deferred != nullptr);
        processingDuringCall = IsProcessing();
        // Only the first call hands ranges back. The call is logged before this check, so the
        // first one sees a size of 1.
        if (deferred && calls.size() == 1)
            deferred->insert(deferred->end(), toDefer.begin(), toDefer.end());
        // Runs last, when the call is already logged and the processor still counts as processing,
        // so a hook can test what is refused in that state.
        if (duringProcess)
            duringProcess();
    }

    // Goes through AddDirtyRange, so the processor must be enabled and not in the middle of
    // processing, or the ranges are ignored.
    void Queue(const Ranges& ranges, bool priority) {
        for (const Range& r : ranges)
            AddDirtyRange(r, priority);
    }

    Ranges calls;
    std::vector<bool> withDeferredList;
    bool processingDuringCall = false;
    Ranges toDefer;
    std::function<void()> duringProcess;
};

class SVTextProcessorTest : public GalleyEngineFixture {
protected:
    // The view is only 100 high, so a text of 200 paragraphs reaches well past it and the visible
    // range is a small part of the whole.
    SVTextProcessorTest() {
        text->SetPageRect({0, 0, 300, 100});
        text->SetVisibleRect({0, 0, 300, 100});
    }
    ~SVTextProcessorTest() override {
        // The registry is process-wide: every test leaves it as it found it.
        EXPECT_TRUE(SVTextProcessor::GetRegistry().IsEnabled());
        // The checks report a test that left the registry changed; the lines after them restore it
        // anyway, so that one failure does not spread to the tests that follow.
        EXPECT_EQ(SVTextProcessor::GetRegistry().GetHoldCount(), 0);
        SVTextProcessor::SetRegistryEnabled(true);
        // Holds nest, so one Release may not be enough.
        while (SVTextProcessor::GetRegistry().IsHeld())
            SVTextProcessor::Release();
    }

    // Paragraphs of "Line X" and an end mark: 7 units each.
    void Fill(int paragraphs) {
        // "Line ", a letter and the end mark make 5 + 1 + 1 = 7 units, so paragraph i starts at 7
        // * i. Paragraph 8, "Line I", covers [56, 63). The letters repeat after 26 paragraphs.
        std::u16string chars;
        for (int i = 0; i < paragraphs; ++i)
            chars += u"Line " + std::u16string(1, char16_t(u'A' + i % 26)) + u"\r";
        wrappertest::Insert(*text, chars);
    }
    int Size() const { return text->GetTextSize(); }

    SVScopedTypingState typing;
    // The factory has to be in place before a processor starts its timer, so that FindInvoker and
    // FireAll can reach that timer. Processors are locals of the test bodies and are therefore
    // destroyed before these members and the text.
    ScopedManualPeriodicActionFactory timers;
    std::shared_ptr<RedrawLoggingText> text = std::make_shared<RedrawLoggingText>();
};

// ---- Step ----

struct StepCase {
    std::string name;
    Ranges priority;
    Ranges background;
    Ranges deferred; // handed back by the first ProcessRange
    // The number of text units one Step may hand out, added up over its ranges.
    int budget;
    // The ranges ProcessRange is expected to receive, in order; the two fields below are what
    // stays queued after the step.
    Ranges calls;
    Ranges priorityAfter;
    Ranges backgroundAfter;
};

// Lets the test framework print a case by its name.
std::ostream& operator<<(std::ostream& out, const StepCase& c) { return out << c.name; }

class SVTextProcessorStepTest : public SVTextProcessorTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(SVTextProcessorStepTest, HandsTheWorkRegionInOrderWithinTheBudget) {
    const StepCase& c = GetParam();
    Fill(200); // 1400 units
    RecordingProcessor processor(text.get());
    // Processors start out visible-only, which would cut the work to the view and hide what the
    // budget does.
    processor.SetVisibleOnly(false);
    processor.Queue(c.priority, true);
    processor.Queue(c.background, false);
    processor.toDefer = c.deferred;

    processor.Step(c.budget);

    EXPECT_EQ(Pairs(processor.calls), Pairs(c.calls));
    EXPECT_EQ(Pairs(processor.GetPriorityRegion()), Pairs(c.priorityAfter));
    EXPECT_EQ(Pairs(processor.GetBackgroundRegion()), Pairs(c.backgroundAfter));
    // Every call made by a step must offer a list for postponed ranges.
    for (bool given : processor.withDeferredList)
        EXPECT_TRUE(given);
}

// In LastRangeCut the first range uses 100 of the 600 units, so the second gets 500: [200, 700) is
// done and [700, 1000) stays. In OnlyOneRegionPerStep 590 units are left over, yet the background
// still waits. In WorkPastTheTextIsDropped the priority range lies wholly beyond the 1400 units,
// so it vanishes and the same step goes on to the background.
INSTANTIATE_TEST_SUITE_P(
    Cases, SVTextProcessorStepTest,
    ::testing::Values(
        StepCase{"LastRangeCut", {}, {{0, 100}, {200, 1000}}, {}, 600, {{0, 100}, {200, 700}}, {}, {{700, 1000}}},
        StepCase{"BudgetSpentExactly",
                 {},
                 {{0, 300}, {400, 700}, {800, 900}},
                 {},
                 600,
                 {{0, 300}, {400, 700}},
                 {},
                 {{800, 900}}},
        StepCase{"PriorityBeforeBackground", {{300, 400}}, {{0, 100}}, {}, 600, {{300, 400}}, {}, {{0, 100}}},
        StepCase{"OnlyOneRegionPerStep", {{0, 10}}, {{20, 30}}, {}, 600, {{0, 10}}, {}, {{20, 30}}},
        StepCase{"DeferredRangesReAdded", {}, {{0, 100}}, {{10, 20}}, 600, {{0, 100}}, {}, {{10, 20}}},
        StepCase{"DeferredPriorityWorkWaitsInTheBackground",
                 {{0, 50}},
                 {{100, 200}},
                 {{5, 8}},
                 600,
                 {{0, 50}},
                 {},
                 {{5, 8}, {100, 200}}},
        StepCase{"NothingDoneMovesPriorityToBackground",
                 {{10, 20}, {40, 50}},
                 {{30, 35}},
                 {},
                 0,
                 {},
                 {},
                 {{10, 20}, {30, 35}, {40, 50}}},
        StepCase{"CutToTheDocument", {}, {{1300, 2000}}, {}, 600, {{1300, 1400}}, {}, {}},
        StepCase{"WorkPastTheTextIsDropped", {{1500, 1600}}, {{0, 10}}, {}, 600, {{0, 10}}, {}, {}}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return info.param.name; });

// Work queued before a switch-off is kept, not dropped: the range added at the start is processed
// only by the last FireAll, after both switches have been off and on again.
TEST_F(SVTextProcessorTest, AStepDoesNothingWhileSwitchedOffAndTheTimerRunsIt) {
    Fill(10);
    RecordingProcessor processor(text.get());
    processor.SetVisibleOnly(false);
    processor.AddDirtyRange({0, 20}, false);
    ManualPeriodicActionInvoker* invoker = timers->FindInvoker(&processor);
    ASSERT_NE(invoker, nullptr);
    EXPECT_EQ(invoker->GetInterval(), 500);
    EXPECT_FALSE(processor.RunsWhileTyping());

    // The registry's switch overrides the processor's own flag. IsEnabled and HasPendingWork both
    // answer false although the flag is still on and the range is still queued.
    SVTextProcessor::SetRegistryEnabled(false);
    EXPECT_FALSE(processor.IsEnabled());
    EXPECT_FALSE(processor.HasPendingWork());
    timers->FireAll();
    EXPECT_TRUE(processor.calls.empty());
    SVTextProcessor::SetRegistryEnabled(true);

    // Now the processor's own switch is off while the registry is on; either one alone stops the
    // timer's work.
    processor.SetEnabled(false);
    timers->FireAll();
    EXPECT_TRUE(processor.calls.empty());

    processor.SetEnabled(true);
    EXPECT_TRUE(processor.IsActionPending());
    timers->FireAll();
    EXPECT_EQ(Pairs(processor.calls), (std::vector<std::pair<int, int>>{{0, 20}}));
    EXPECT_FALSE(processor.HasPendingWork());

    // An unregistered processor does not follow the registry's switch.
    RecordingProcessor loose(text.get(), false);
    SVTextProcessor::SetRegistryEnabled(false);
    EXPECT_TRUE(loose.IsEnabled());
    SVTextProcessor::SetRegistryEnabled(true);
}

TEST_F(SVTextProcessorTest, OnlyTheVisibleTextIsProcessedWhenVisibleOnly) {
    Fill(200);
    // Scrolling down leaves text on both sides of the view. The assertions after it make sure of
    // that, and that the view fits into one step of 600 units.
    text->GetScroller()->SetScrollPosition({0, 200});
    const Range visible = text->GetRange(range::VISIBLE);
    ASSERT_GT(visible.start, 0);
    ASSERT_LT(visible.end, Size());
    ASSERT_LT(visible.GetLength(), 600);

    RecordingProcessor processor(text.get());
    EXPECT_TRUE(processor.IsVisibleOnly());
    processor.AddDirtyRange({0, Size()}, false);
    EXPECT_TRUE(processor.HasPendingWork());
    processor.Step(600);
    EXPECT_EQ(Pairs(processor.calls), Pairs({visible}));
    // The step cuts the view out of the middle of the queued range and leaves the two outer pieces
    // in the background.
    EXPECT_EQ(Pairs(processor.GetBackgroundRegion()), Pairs({{0, visible.start}, {visible.end, Size()}}));
    // What is left lies outside the view.
    EXPECT_FALSE(processor.HasPendingWork());
    // Turning the limit off and on changes only the answer about pending work; the queue itself
    // stays as it is.
    processor.SetVisibleOnly(false);
    EXPECT_TRUE(processor.HasPendingWork());
    processor.SetVisibleOnly(true);

    // Priority work outside the view goes to the background when nothing else could be done.
    processor.calls.clear();
    // [0, 10) is already covered by the background piece [0, visible.start), so moving it there
    // merges it and leaves the region unchanged.
    processor.AddDirtyRange({0, 10}, true);
    EXPECT_FALSE(processor.HasPendingWork());
    processor.Step(600);
    EXPECT_TRUE(processor.calls.empty());
    EXPECT_TRUE(processor.GetPriorityRegion().empty());
    EXPECT_EQ(Pairs(processor.GetBackgroundRegion()), Pairs({{0, visible.start}, {visible.end, Size()}}));
}

TEST_F(SVTextProcessorTest, TheChangedRangeIsRedrawnWhenVisibleAndEmptiedAfterEachStep) {
    Fill(200);
    const Range visible = text->GetRange(range::VISIBLE);
    RecordingProcessor processor(text.get());
    // The changed range is a single range that grows to span everything given: [10, 20) and [5, 8)
    // become [5, 20), the gap between them included.
    processor.ExtendChangedRange({10, 20});
    processor.ExtendChangedRange({5, 8});
    EXPECT_EQ(processor.GetChangedRange(), (Range{5, 20}));
    // Filling the text may already have logged redraws; only those of the step count.
    text->redrawn.clear();
    // No dirty range is queued, yet the step still redraws the changed range and empties it.
    processor.Step(600);
    EXPECT_EQ(Pairs(text->redrawn), Pairs({{5, 20}}));
    EXPECT_TRUE(processor.GetChangedRange().IsEmpty());

    text->redrawn.clear();
    // A changed range outside the view is not redrawn, but it is emptied all the same, so it does
    // not carry over into a later step.
    processor.ExtendChangedRange({visible.end + 10, visible.end + 20});
    processor.Step(600);
    EXPECT_TRUE(text->redrawn.empty());
    EXPECT_TRUE(processor.GetChangedRange().IsEmpty());
}

// ---- edits ----

struct EditCase {
    int position;
    int length;
    Range queued;
};

TEST_F(SVTextProcessorTest, AnEditIsQueuedWidenedByTwoWithinItsParagraphs) {
    // Paragraphs [0, 11) "Alpha beta\r", [11, 23) "Gamma delta\r", [23, 30) "Epsilon".
    wrappertest::Insert(*text, u"Alpha beta\rGamma delta\rEpsilon");
    // The edit is widened by two on each side, then cut at the bounds of the paragraphs it
    // touches. One unit at 14 is [14, 15) and becomes [12, 17). One unit at 11 would become [9,
    // 14), but its paragraph starts at 11, so [11, 14) is queued. Four units at 9 reach into the
    // second paragraph, so [7, 15) crosses the end mark.
    const std::vector<EditCase> cases = {
        {14, 1, {12, 17}}, // inside a paragraph
        {11, 1, {11, 14}}, // at a paragraph start: not into the one before
        {9, 1, {7, 11}},   // before an end mark: the mark, not the next paragraph
        {9, 4, {7, 15}},   // across two paragraphs
        {24, 0, {23, 26}}, // a caret where text was removed
        {30, 0, {28, 30}}, // at the end of the text
        {0, 0, {0, 2}},    // at the start of the text
        {28, 50, {26, 30}} // past the end: clamped to the text
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.position);
        // A fresh processor for each case, so that ranges from earlier cases cannot merge with
        // this one.
        RecordingProcessor processor(text.get());
        processor.TextChanged(c.position, c.length);
        EXPECT_EQ(Pairs(processor.GetPriorityRegion()), Pairs({c.queued}));
        EXPECT_TRUE(processor.GetBackgroundRegion().empty());
    }
    RecordingProcessor processor(text.get());
    // Without the last argument an edit is queued as priority work; false sends it to the
    // background.
    processor.TextChanged(14, 1, false);
    EXPECT_EQ(Pairs(processor.GetBackgroundRegion()), Pairs({{12, 17}}));
}

TEST_F(SVTextProcessorTest, AnInsertionShiftsBothRegionsAndQueuesTheInsertedText) {
    Fill(20); // 140 units
    RecordingProcessor processor(text.get());
    RecordingProcessor other(text.get());
    // The insertion comes exactly at the start of [60, 70). That range grows to [60, 73) rather
    // than moving, while the priority range [100, 110) lies wholly behind it and moves by three.
    processor.Queue({{5, 10}, {20, 30}, {60, 70}}, false);
    processor.Queue({{40, 50}, {100, 110}}, true);

    // Three units typed at 60, in the middle of "Line I" [56, 63): the text's shift hook hands
    // the insertion to the registry.
    wrappertest::Insert(*text, u"abc", 60);

    // The range around the insertion grows; later ones move.
    EXPECT_EQ(Pairs(processor.GetBackgroundRegion()), Pairs({{5, 10}, {20, 30}, {60, 73}}));
    // The typed text widened by two: [58, 65).
    EXPECT_EQ(Pairs(processor.GetPriorityRegion()), Pairs({{40, 50}, {58, 65}, {103, 113}}));
    // Nothing was queued here before the insertion: the registry told both processors of this
    // text.
    EXPECT_EQ(Pairs(other.GetPriorityRegion()), Pairs({{58, 65}}));
}

struct ShiftCase {
    std::string name;
    // Where the insertion or deletion starts. A deletion runs forward from here: offset 25 with
    // amount -10 removes [25, 35).
    int offset;
    // Positive for inserted units, negative for deleted ones.
    int amount;
    Ranges before;
    Ranges after;
};

TEST_F(SVTextProcessorTest, ShiftingFollowsInsertionsAndDeletions) {
    // Insertions at either edge of a range count as part of it. In DeleteOverHeadTrims [25, 35)
    // goes, so [20, 30) keeps [20, 25) and [40, 50) moves to [30, 40). In DeleteJoiningMerges the
    // gap [30, 40) goes, the two ranges then meet at 30 and must become one. A range inside the
    // deleted stretch disappears.
    const std::vector<ShiftCase> cases = {
        {"InsertAtStartGrows", 20, 5, {{20, 30}}, {{20, 35}}},
        {"InsertAtEndGrows", 30, 5, {{20, 30}}, {{20, 35}}},
        {"InsertBeforeMoves", 10, 5, {{20, 30}}, {{25, 35}}},
        {"InsertAfterKeeps", 40, 5, {{20, 30}}, {{20, 30}}},
        {"DeleteBeforeMoves", 5, -5, {{20, 30}}, {{15, 25}}},
        {"DeleteOverHeadTrims", 25, -10, {{20, 30}, {40, 50}}, {{20, 25}, {30, 40}}},
        {"DeleteOverTailTrims", 15, -10, {{20, 30}}, {{15, 20}}},
        {"DeleteInsideShrinks", 22, -4, {{20, 30}}, {{20, 26}}},
        {"DeleteAroundDrops", 10, -30, {{20, 30}, {50, 60}}, {{20, 30}}},
        {"DeleteJoiningMerges", 30, -10, {{20, 30}, {40, 50}}, {{20, 40}}},
    };
    Fill(20);
    for (const ShiftCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingProcessor processor(text.get());
        processor.Queue(c.before, false);
        processor.Queue(c.before, true);
        // Called directly on the processor, so only its ranges shift and the text keeps its
        // length; nothing new is queued.
        processor.ShiftRanges(c.offset, c.amount);
        EXPECT_EQ(Pairs(processor.GetBackgroundRegion()), Pairs(c.after));
        EXPECT_EQ(Pairs(processor.GetPriorityRegion()), Pairs(c.after));
    }
    RecordingProcessor processor(text.get());
    // The changed range follows edits too, or a later redraw would miss the text it was meant for.
    processor.ExtendChangedRange({20, 30});
    processor.ShiftRanges(10, 5);
    EXPECT_EQ(processor.GetChangedRange(), (Range{25, 35}));
}

TEST_F(SVTextProcessorTest, AppendsJoinedAtTheEndQueueWhatEachAppendWouldHaveQueued) {
    // The same text built twice at its end: once with the appends told to the processors one by
    // one, once joined (as a file read builds it), with a deletion in between that must come
    // after the appends before it.
    const auto build = [](SVGalleyText& built, bool joined) {
        built.SetPageRect({0, 0, 300, 100});
        if (joined)
            built.BeginAppendingAtEnd();
        // The pieces break inside paragraphs, so some appends continue a paragraph that an earlier
        // one began.
        for (const char16_t* piece : {u"Scene one\r", u"He walks", u" in.\rShe", u" waits.\r", u"Door."})
            built.AppendTextAtEnd(std::u16string_view(piece));
        // Removes [3, 9) from the first paragraph, which moves everything behind it six units
        // back.
        const gal_select_pair cut{3, 9};
        gal_delete(built.GetGalleyRef(), &cut, gal_draw_none);
        built.AppendTextAtEnd(std::u16string_view(u"\rEnd of it all."));
        if (joined)
            built.FinishAppendingAtEnd();
    };
    auto joinedText = std::make_shared<RedrawLoggingText>();
    RecordingProcessor oneByOne(text.get());
    RecordingProcessor joined(joinedText.get());
    // Both processors start with the same range in both regions, queued before any text is built,
    // so the comparison covers the shifting of old work as well as the queueing of new.
    for (RecordingProcessor* processor : {&oneByOne, &joined}) {
        processor->Queue({{0, 2}}, false);
        processor->Queue({{0, 2}}, true);
    }
    build(*text, false);
    build(*joinedText, true);
    ASSERT_EQ(joinedText->GetTextSize(), text->GetTextSize());
    // Guards the comparison below: two empty regions would match without showing anything.
    EXPECT_FALSE(oneByOne.GetBackgroundRegion().empty());
    EXPECT_EQ(Pairs(joined.GetBackgroundRegion()), Pairs(oneByOne.GetBackgroundRegion()));
    EXPECT_EQ(Pairs(joined.GetPriorityRegion()), Pairs(oneByOne.GetPriorityRegion()));
}

TEST_F(SVTextProcessorTest, AddDirtyRangeIsIgnoredWhileProcessingOrSwitchedOff) {
    Fill(20);
    // Switched off from the start: ranges and edits told to it now are dropped, not saved for
    // later.
    RecordingProcessor off(text.get(), true, false);
    off.AddDirtyRange({0, 10}, false);
    off.AddDirtyRange({0, 10}, true);
    off.TextChanged(5, 1);
    EXPECT_TRUE(off.GetBackgroundRegion().empty());
    EXPECT_TRUE(off.GetPriorityRegion().empty());

    RecordingProcessor processor(text.get());
    processor.SetVisibleOnly(false);
    // The hook runs inside ProcessRange. Its two AddDirtyRange calls are ignored, while the shift
    // by two at 100 still takes effect, because work queued earlier must keep pointing at the same
    // text.
    processor.duringProcess = [&] {
        processor.AddDirtyRange({50, 60}, false);
        processor.AddDirtyRange({70, 80}, true);
        // The processor's own edit shifts its work but queues nothing.
        SVTextProcessor::GetRegistry().ShiftRanges(text.get(), 100, 2);
    };
    processor.AddDirtyRange({0, 10}, true);
    // Waits in the background during the step, which serves the priority range [0, 10); the hook's
    // shift moves it to [112, 122).
    processor.AddDirtyRange({110, 120}, false);
    processor.Step(600);
    EXPECT_TRUE(processor.processingDuringCall);
    EXPECT_FALSE(processor.IsProcessing());
    EXPECT_TRUE(processor.GetPriorityRegion().empty());
    EXPECT_EQ(Pairs(processor.GetBackgroundRegion()), Pairs({{112, 122}}));

    // Reversed ends are put in order; empty and unresolved ranges queue nothing.
    processor.duringProcess = nullptr;
    processor.AddDirtyRange({30, 20}, true);
    processor.AddDirtyRange({40, 40}, true);
    processor.AddDirtyRange({kUnresolvedRangeStart, 0}, true);
    EXPECT_EQ(Pairs(processor.GetPriorityRegion()), Pairs({{20, 30}}));
}

// ---- the registry ----

TEST_F(SVTextProcessorTest, ReleaseRunsEachDirtyProcessorOnceOverItsWholeText) {
    Fill(20);
    auto otherText = std::make_shared<RedrawLoggingText>();
    wrappertest::Insert(*otherText, u"Other\rtext");
    RecordingProcessor edited(text.get());
    RecordingProcessor untouched(otherText.get());
    RecordingProcessor loose(text.get(), false);

    // Held twice, so the first Release only lowers the count; the work starts with the second.
    SVTextProcessor::Hold();
    SVTextProcessor::Hold();
    SVTextProcessor::GetRegistry().ShiftRanges(text.get(), 10, 1);
    // While the registry is held, the processor is only marked dirty and the range is not queued.
    // That is why the release has to cover the whole text, and covers it once however many edits
    // came in.
    SVTextProcessor::NotifyTextChanged(SVTextProcessor::GetRegistry(), text.get(), {20, 30}, true);
    EXPECT_TRUE(edited.IsMarkedDirty());
    EXPECT_TRUE(edited.GetPriorityRegion().empty());
    EXPECT_FALSE(untouched.IsMarkedDirty());
    // A processor outside the registry is not held.
    loose.TextChanged(20, 1);
    EXPECT_FALSE(loose.IsMarkedDirty());
    // One unit at 20 is the end mark of the paragraph [14, 21): widening gives [18, 23), cut to
    // [18, 21).
    EXPECT_EQ(Pairs(loose.GetPriorityRegion()), Pairs({{18, 21}}));

    SVTextProcessor::Release();
    EXPECT_TRUE(edited.calls.empty());
    SVTextProcessor::Release();
    EXPECT_EQ(Pairs(edited.calls), Pairs({{0, Size()}}));
    // The pass offers no list for postponed ranges, so the work has to be done within the call.
    EXPECT_EQ(edited.withDeferredList, std::vector<bool>{false});
    EXPECT_FALSE(edited.IsMarkedDirty());
    EXPECT_TRUE(untouched.calls.empty());
    EXPECT_TRUE(loose.calls.empty());

    // A Release without a Hold changes nothing.
    SVTextProcessor::Release();
    // The count must not go below zero, or the next Hold would fail to hold.
    EXPECT_EQ(SVTextProcessor::GetRegistry().GetHoldCount(), 0);
    EXPECT_EQ(edited.calls.size(), 1u);
}

TEST_F(SVTextProcessorTest, AWholeTextPassRunsOnceAtOnceOnlyWhenEnabledAndWaitsForAHeldRegistry) {
    Fill(20);
    RecordingProcessor on(text.get());
    RecordingProcessor off(text.get(), true, false);
    on.SetVisibleOnly(true); // the pass is not cut to the visible text
    // Runs within the call, without the timer or the queue.
    on.ProcessWholeText();
    off.ProcessWholeText();
    EXPECT_EQ(Pairs(on.calls), Pairs({{0, Size()}}));
    EXPECT_EQ(on.withDeferredList, std::vector<bool>{false});
    EXPECT_TRUE(off.calls.empty());

    SVTextProcessor::Hold();
    on.ProcessWholeText();
    // Still one call: in a held registry the request only marks the processor, and the Release
    // below runs it.
    EXPECT_EQ(on.calls.size(), 1u);
    EXPECT_TRUE(on.IsMarkedDirty());
    SVTextProcessor::Release();
    EXPECT_EQ(Pairs(on.calls), Pairs({{0, Size()}, {0, Size()}}));
}

TEST_F(SVTextProcessorTest, TheRegistryReprocessesTheProcessorsOfOneTextAndForgetsDestroyedOnes) {
    Fill(20);
    auto otherText = std::make_shared<RedrawLoggingText>();
    SVTextProcessorRegistry& registry = SVTextProcessor::GetRegistry();
    // Other processors may already be registered in this process, so the counts below are relative
    // to this one.
    const std::size_t before = registry.GetCount();
    RecordingProcessor first(text.get());
    RecordingProcessor off(text.get(), true, false);
    RecordingProcessor elsewhere(otherText.get());
    auto doomed = std::make_unique<RecordingProcessor>(text.get());
    EXPECT_EQ(registry.GetCount(), before + 4);
    // The first, the switched-off and the doomed one: being disabled does not remove a processor
    // from its text's list.
    EXPECT_EQ(registry.GetProcessors(text.get()).size(), 3u);

    // The first processor's work destroys a later one: it is skipped, not called.
    first.duringProcess = [&] { doomed.reset(); };
    // The range is cut to the 140 units of the text. The call relies on the first processor being
    // reached before the doomed one, whose destruction happens while the registry is still going
    // through its processors.
    registry.ProcessRange(text.get(), {0, 1000});
    EXPECT_EQ(Pairs(first.calls), Pairs({{0, Size()}}));
    EXPECT_EQ(first.withDeferredList, std::vector<bool>{false});
    EXPECT_TRUE(off.calls.empty());
    EXPECT_TRUE(elsewhere.calls.empty());
    // The destroyed processor took itself out of the registry, so three of the four remain.
    EXPECT_EQ(registry.GetCount(), before + 3);

    // Rebinding drops the work queued for the old text.
    first.AddDirtyRange({0, 10}, true);
    // Positions queued for the old text mean nothing in the new one. The processor stays
    // registered and is now listed under the other text, beside the one already there.
    first.SetTextInterface(otherText.get());
    EXPECT_TRUE(first.GetPriorityRegion().empty());
    EXPECT_EQ(registry.GetProcessors(otherText.get()).size(), 2u);
}

} // namespace
