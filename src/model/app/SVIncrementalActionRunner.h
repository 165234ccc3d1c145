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
    // Closes the dialog, also after a taker threw.
    ~SVIncrementalActionRunner();
    SVIncrementalActionRunner(const SVIncrementalActionRunner&) = delete;
    SVIncrementalActionRunner& operator=(const SVIncrementalActionRunner&) = delete;

    // Opens the progress dialog (both option flags set) with the range 0 to the total, started
    // with the message as its caption.
    void OpenProgress(const std::string& title, const std::string& message);
    // Steps each taker until its step answers false; a taker's exception passes on. Answers 0.
    int Run();

    std::int32_t GetTotal() const { return mTotal; }
    bool HasProgressDialog() const { return mProgress != nullptr; }

private:
    std::vector<SVIncrementalActionTaker*> mTakers;
    std::int32_t mTotal = 0;
    std::unique_ptr<SVProgressInterface> mProgress;
};
