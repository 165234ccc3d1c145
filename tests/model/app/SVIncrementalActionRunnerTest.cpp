/*
 * Runs SVIncrementalActionRunner over takers that count their calls and displays that write into a
 * log. The runner calls each taker's DoStep until it reports no more work, and progress messages
 * carry the advance to whichever display is listening. The display comes from the dialog factory,
 * is handed to the runner, or is made independently by the test. Logs and counters live outside
 * the displays, so they can be read after a display is gone.
 */
#include "model/app/SVIncrementalActionRunner.h"

#include "core/services/dialogs/SVProgressInterface.h"
#include "core/services/loop/SVIncrementalActionTaker.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/messages/SVProgressMessages.h"
#include "support/recording/SVRecordingDialogFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// What the progress dialogs were asked to do.
struct ProgressLog {
    std::vector<std::string> titles;
    std::uint32_t rangeEnd = 0;
    std::string caption;
    std::int32_t incremented = 0;
    int increments = 0;
    // Number of displays alive now, raised by the constructor of RecordingProgress and lowered by
    // its destructor. It returns to 0 only when every display on this log is destroyed.
    int open = 0;
};

class RecordingProgress : public SVProgressInterface {
public:
    explicit RecordingProgress(ProgressLog& log) : mLog(log) { ++mLog.open; }
    ~RecordingProgress() override { --mLog.open; }
    void Start(const SVGenericRange<std::uint32_t>& range, bool) override { mLog.rangeEnd = range.end; }
    void Increment(std::int32_t amount) override {
        mLog.incremented += amount;
        ++mLog.increments;
    }
    void SetCaption(const std::string& caption) override { mLog.caption = caption; }
    void SetValue(std::uint32_t) override {}

private:
    // Held by reference, so the log must outlive the display.
    ProgressLog& mLog;
};

// Its dialogs all write to the factory's own log, which is still there once the runner has
// destroyed its dialog.
class ProgressDialogFactory : public SVRecordingDialogFactory {
public:
    std::unique_ptr<SVProgressInterface> NewProgressDialog(const std::string& caption, bool, bool) override {
        log.titles.push_back(caption);
        return std::make_unique<RecordingProgress>(log);
    }
    ProgressLog log;
};

// A taker of a number of steps that reports them one at a time; it may throw at a step.
class CountingTaker : public SVIncrementalActionTaker {
public:
    CountingTaker(int total, int stepsToRun, int throwAt = -1) : mTotal(total), mSteps(stepsToRun), mThrowAt(throwAt) {}
    // The caller keeps progress between calls, and the result says whether work remains. With five
    // steps the fifth call moves progress from 4 to 5 and returns false, so there are exactly five
    // calls. With no steps the first call returns false and leaves progress alone. Calls count
    // from 1, so the default throwAt of -1 matches none of them.
    bool DoStep(int& progress) override {
        ++calls;
        if (calls == mThrowAt)
            throw std::runtime_error("step failed");
        if (progress < mSteps)
            ++progress;
        return progress < mSteps;
    }
    int GetTotal() override { return mTotal; }
    void End() override {}
    int calls = 0;

private:
    int mTotal;
    int mSteps;
    int mThrowAt;
};

TEST(SVIncrementalActionRunnerTest, TakersRunInOrderBehindOneDialogWhoseRangeIsTheirTotal) {
    SVScopedDialogFactory<ProgressDialogFactory> dialogs;
    CountingTaker ten(10, 10);
    CountingTaker five(5, 5);
    {
        SVIncrementalActionRunner runner("Importing", "Reading the file", {&ten, &five}, true);
        EXPECT_EQ(runner.GetTotal(), 15);
        ASSERT_TRUE(runner.HasProgressDialog());
        EXPECT_EQ(runner.Run(), 0);
        // The dialog belongs to the runner's lifetime and not to Run, so it is still open here and
        // closes at the end of this block.
        EXPECT_EQ(dialogs->log.open, 1);
    }
    const ProgressLog& log = dialogs->log;
    EXPECT_EQ(log.titles, std::vector<std::string>{"Importing"});
    EXPECT_EQ(log.rangeEnd, 15u);
    EXPECT_EQ(log.caption, "Reading the file");
    // One message a step, advancing by the steps done since the last one.
    EXPECT_EQ(log.increments, 15);
    EXPECT_EQ(log.incremented, 15);
    EXPECT_EQ(ten.calls, 10);
    EXPECT_EQ(five.calls, 5);
    EXPECT_EQ(log.open, 0); // the runner closed it
}

TEST(SVIncrementalActionRunnerTest, WithoutProgressTheMessagesAreStillPostedAndAZeroStepTakerRunsOnce) {
    SVScopedDialogFactory<ProgressDialogFactory> dialogs;
    ProgressLog listening;
    // A display made by someone else follows the posted messages.
    const RecordingProgress display(listening);
    CountingTaker none(0, 0);
    CountingTaker three(3, 3);
    SVIncrementalActionRunner runner("Counting", "", {&none, &three}, false);
    EXPECT_FALSE(runner.HasProgressDialog());
    runner.Run();
    EXPECT_TRUE(dialogs->log.titles.empty());
    EXPECT_EQ(none.calls, 1);
    // The empty taker's single call posts an advance of 0 and the other taker posts 1 three times,
    // which makes four messages that add up to 3.
    EXPECT_EQ(listening.increments, 4);
    EXPECT_EQ(listening.incremented, 3);
}

TEST(SVIncrementalActionRunnerTest, AThrowingStepPassesOnAndTheDialogStillCloses) {
    SVScopedDialogFactory<ProgressDialogFactory> dialogs;
    // The second of four steps throws, so the run is left with work still to do.
    CountingTaker failing(4, 4, 2);
    {
        SVIncrementalActionRunner runner("Exporting", "", failing, true);
        EXPECT_THROW(runner.Run(), std::runtime_error);
    }
    // Read after the runner's block has ended, because destroying the runner must release the
    // dialog even when Run was left by an exception.
    EXPECT_EQ(dialogs->log.open, 0);
    // A cancelled taker does no further work.
    CountingTaker cancelled(4, 4);
    cancelled.SetCancelled(true);
    SVIncrementalActionRunner runner("Exporting", "", cancelled, false);
    runner.Run();
    EXPECT_EQ(cancelled.calls, 0);
}

// A display the writer cancels at its n-th chance (never with 0): the run stops before the next
// step and says it was cancelled. The display is asked between steps only: a run whose last step
// is done is complete.
TEST(SVIncrementalActionRunnerTest, ACancelInTheDisplayStopsTheRunBeforeItsNextStep) {
    // The runner owns the display, so the count of inputs is a reference to a variable of the
    // test. IsCancelled depends on that count, which TakeInput raises, so the runner has to take
    // input before it asks. Once the limit is reached the answer stays true.
    class CancellingProgress : public RecordingProgress {
    public:
        CancellingProgress(ProgressLog& log, int cancelAt, int& inputs)
            : RecordingProgress(log), mCancelAt(cancelAt), mInputs(inputs) {}
        void TakeInput() override { ++mInputs; }
        bool IsCancelled() const override { return mCancelAt != 0 && mInputs >= mCancelAt; }

    private:
        int mCancelAt;
        int& mInputs;
    };
    struct Case {
        int cancelAt;
        int result;
        int stepsRun;
        int inputs;
    };
    // With cancelAt 3, input is taken after steps 1, 2 and 3, and the third makes the run stop
    // with three steps done. With cancelAt 5 the five steps have only four gaps between them, so
    // the count ends at 4 and the run completes with result 0.
    for (const Case c : {Case{0, 0, 5, 4}, Case{1, SVIncrementalActionRunner::kCancelled, 1, 1},
                         Case{3, SVIncrementalActionRunner::kCancelled, 3, 3},
                         Case{5, 0, 5, 4}}) {
        ProgressLog log;
        int inputs = 0;
        CountingTaker five(5, 5);
        // This constructor takes a finished display, so no dialog factory is set up here. Its one
        // text also serves as the caption.
        SVIncrementalActionRunner runner("Reading", five, std::make_unique<CancellingProgress>(log, c.cancelAt, inputs));
        EXPECT_EQ(log.caption, "Reading");
        EXPECT_EQ(log.rangeEnd, 5u);
        EXPECT_EQ(runner.Run(), c.result) << c.cancelAt;
        EXPECT_EQ(runner.WasCancelled(), c.result != 0);
        EXPECT_EQ(five.calls, c.stepsRun) << c.cancelAt;
        EXPECT_EQ(inputs, c.inputs) << c.cancelAt;
    }
}

} // namespace
