/*
 * Checks the progress tracker, which sits between a long operation and the updater supplied by the
 * dialog factory. Start and End nest, and the outermost pair opens and closes the dialog. Update
 * passes on a position once it has moved by more than one per cent of the total since the last
 * report. The factory, the dialogs and the updater write into one list of calls, which shows what
 * reached the user and in what order. The comparison progress helpers are checked last.
 */
#include "core/services/dialogs/SVProgressTracker.h"

#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/dialogs/SVProgressDialog.h"
#include "core/services/dialogs/SVProgressUpdaterImp.h"
#include "support/recording/SVRecordingProgressUpdater.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class RecordingDialog : public SVProgressDialog {
public:
    RecordingDialog(std::vector<std::string>& calls, bool cancelled) : mCalls(calls), mCancelled(cancelled) {}
    void Start(const SVGenericRange<std::uint32_t>& range, bool indeterminate) override {
        mCalls.push_back("Start " + std::to_string(range.start) + "-" + std::to_string(range.end) + " " +
                         std::to_string(indeterminate));
    }
    void Increment(std::int32_t amount) override { mCalls.push_back("Increment " + std::to_string(amount)); }
    void SetValue(std::uint32_t value) override { mCalls.push_back("Value " + std::to_string(value)); }
    void SetDialogCaption(const std::string& caption) override { mCalls.push_back("Caption " + caption); }
    bool IsCancelled() const override { return mCancelled; }
    void SetRange(int start, int length) override {
        mCalls.push_back("Range " + std::to_string(start) + "+" + std::to_string(length));
    }
    void Step(std::uint32_t count) override { mCalls.push_back("Step " + std::to_string(count)); }
    void Close() override { mCalls.push_back("Close"); }

private:
    // The list belongs to the fixture, so the calls remain readable after the dialog is destroyed.
    std::vector<std::string>& mCalls;
    bool mCancelled;
};

class ProgressDialogFactory : public SVRecordingProgressDialogFactory {
public:
    ProgressDialogFactory(std::vector<std::string>& calls, bool cancelled)
        : SVRecordingProgressDialogFactory(calls), mCancelled(cancelled) {}
    std::unique_ptr<SVBaseProgressDialog> StartProgressDialog(const std::string& title, const std::string& caption,
                                                              std::function<void()> onCancel) override {
        // Records whether a cancel callback was passed in.
        mCalls.push_back("Make " + title + (onCancel ? " cancellable" : " plain"));
        auto dialog = std::make_unique<RecordingDialog>(mCalls, mCancelled);
        // The dialog is started before it is handed out, so its start and first caption come
        // before anything the caller does with it.
        dialog->StartWithCaption(caption, {0, 0});
        return dialog;
    }

private:
    bool mCancelled;
};

class SVProgressTrackerTest : public testing::Test {
protected:
    // The tests call this before they create a tracker; a tracker made without a factory has no
    // updater.
    void Install(bool cancelled = false) {
        SVDialogFactory::GetInstance(std::make_unique<ProgressDialogFactory>(calls, cancelled));
    }
    // The factory holds a reference to the list of calls, so it has to go before the fixture does.
    void TearDown() override { SVDialogFactory::Reset(); }

    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

} // namespace

TEST_F(SVProgressTrackerTest, UpdatesAreThinnedToChangesAboveOnePercent) {
    Install();
    SVProgressTracker tracker;
    tracker.Start("Saving", true, 1000, false);
    for (int position : {5, 10, 3}) // at most exactly one per cent: nothing
        tracker.Update(position);
    EXPECT_EQ(calls, (Calls{"Begin Saving 1 1000 0"}));

    tracker.Update(11); // 11/1000 > 0.01
    EXPECT_EQ(tracker.GetUpdater()->GetLast(), 11);
    tracker.Update(21); // exactly 0.01 more: not reported
    // The step is measured from the last reported position and not from the last call: 22 - 11 is
    // 11, more than the 10 that make one per cent, although 21 came just before.
    tracker.Update(22);
    tracker.Update(5000); // beyond the total: the total
    // The step is judged before the position is capped. Between two capped positions it would be
    // 0, and the second report would be dropped.
    tracker.Update(6000); // still capped: reported again at the total
    tracker.End();
    EXPECT_EQ(calls, (Calls{"Begin Saving 1 1000 0", "Position 11", "Position 22", "Position 1000", "Position 1000",
                            "Finish"}));
}

TEST_F(SVProgressTrackerTest, OnlyTheOutermostRunOpensAndClosesTheDialog) {
    Install();
    SVProgressTracker tracker;
    tracker.Start("Outer", false, 100, false);
    tracker.Start("Inner", false, 5, false);
    EXPECT_EQ(tracker.GetUpdater()->GetNesting(), 2);
    // Against the inner total of 5 this would have been capped and reported as 5.
    tracker.Update(50); // against the outer total
    tracker.End();
    // The inner end leaves the outer dialog open.
    EXPECT_EQ(calls, (Calls{"Begin Outer 0 100 0", "Position 50"}));
    tracker.Update(60);
    tracker.End();
    EXPECT_EQ(calls, (Calls{"Begin Outer 0 100 0", "Position 50", "Position 60", "Finish"}));

    // An end without a start changes nothing, and the next run opens normally.
    tracker.End();
    // The nesting stops at 0 and does not become negative, so the next Start counts as the
    // outermost again.
    EXPECT_EQ(tracker.GetUpdater()->GetNesting(), 0);
    tracker.Update(99); // idle: nothing reported
    tracker.Start("Again", false, 10, true);
    // 3 is reported because it is compared with 0. Against the 60 left by the run before, or the
    // 99 sent while idle, it would be no advance.
    tracker.Update(3); // a new run starts from 0
    tracker.End();
    EXPECT_EQ(calls, (Calls{"Begin Outer 0 100 0", "Position 50", "Position 60", "Finish", "Begin Again 0 10 1",
                            "Position 3", "Finish"}));
}

TEST_F(SVProgressTrackerTest, IndeterminateRunsReportNoPositions) {
    Install();
    SVProgressTracker tracker;
    // A total of 0 makes the run indeterminate, since no share of it can be worked out. The dialog
    // still opens and closes.
    tracker.Start("Working", false, 0, false);
    tracker.Update(10);
    tracker.Update(20);
    tracker.End();
    EXPECT_EQ(calls, (Calls{"Begin Working 0 0 0", "Finish"}));
}

TEST_F(SVProgressTrackerTest, WithoutAFactoryNothingIsShown) {
    SVDialogFactory::Reset();
    SVProgressTracker tracker;
    EXPECT_EQ(tracker.GetUpdater(), nullptr);
    tracker.Start("Saving", false, 10, false);
    tracker.Update(5);
    tracker.End();
    // The position set by hand is kept by the tracker itself and needs no updater.
    tracker.SetPosition(7);
    EXPECT_EQ(tracker.GetPosition(), 7);

    // The helpers accept the null that a missing factory produces, so callers can pass it on
    // unchecked.
    EXPECT_EQ(MakeComparisonProgress("Compare", "Comparing"), nullptr);
    SetComparisonProgressCaption(nullptr, "ignored");
    EXPECT_FALSE(IsComparisonCancelled(nullptr));
}

TEST_F(SVProgressTrackerTest, ComparisonProgressComesStartedFromTheFactory) {
    Install(true);
    const std::unique_ptr<SVBaseProgressDialog> progress = MakeComparisonProgress("Compare", "Comparing scripts");
    ASSERT_NE(progress, nullptr);
    SetComparisonProgressCaption(progress.get(), "Scene 4");
    EXPECT_TRUE(IsComparisonCancelled(progress.get()));
    // "plain" shows that no cancel callback is passed. Cancelling is noticed by asking the dialog
    // instead.
    EXPECT_EQ(calls, (Calls{"Make Compare plain", "Start 0-0 0", "Caption Comparing scripts", "Caption Scene 4"}));
}
