#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SVIncrementalActionTaker;
class SVProgressInterface;

// Drives incremental action takers to the end on the main thread, in list order, optionally
// behind a progress dialog, posting one "Increment Progress" per step with the steps done since
// the previous one. Made on the stack for one operation; the takers belong to the caller and
// outlive the runner. Without a dialog factory (headless) no dialog is shown, and the progress
// messages are posted all the same.
class SVIncrementalActionRunner {
public:
    SVIncrementalActionRunner(const std::string& title, const std::string& message, SVIncrementalActionTaker& taker,
                              bool showProgress);
    SVIncrementalActionRunner(const std::string& title, const std::string& message,
                              const std::vector<SVIncrementalActionTaker*>& takers, bool showProgress);
    // Behind the given progress display (none when null), started with the message as its
    // caption over the range 0 to the total.
    SVIncrementalActionRunner(const std::string& message, SVIncrementalActionTaker& taker,
                              std::unique_ptr<SVProgressInterface> progress);
    // Closes the dialog, also after a taker threw.
    ~SVIncrementalActionRunner();
    SVIncrementalActionRunner(const SVIncrementalActionRunner&) = delete;
    SVIncrementalActionRunner& operator=(const SVIncrementalActionRunner&) = delete;

    // Opens the progress dialog (both option flags set) with the range 0 to the total, started
    // with the message as its caption.
    void OpenProgress(const std::string& title, const std::string& message);
    // What Run answers when the writer cancelled in the progress display.
    static constexpr int kCancelled = 1;

    // Steps each taker until its step answers false; a taker's exception passes on. Between two
    // steps the progress display takes the writer's input, and when the writer cancelled there
    // the run stops before the next step. Answers 0, or kCancelled.
    int Run();

    std::int32_t GetTotal() const { return mTotal; }
    bool HasProgressDialog() const { return mProgress != nullptr; }
    bool WasCancelled() const { return mCancelled; }

private:
    void StartProgress(const std::string& message);

    std::vector<SVIncrementalActionTaker*> mTakers;
    std::int32_t mTotal = 0;
    std::unique_ptr<SVProgressInterface> mProgress;
    bool mCancelled = false;
};
