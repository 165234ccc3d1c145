/*
 * Adds up the steps of all takers when it is made, then steps them one after another in Run.
 * Progress travels as notifications sent after each step, while the progress display, if there is
 * one, is used directly only to start it, to take input and to ask about a cancel.
 */
#include "model/app/SVIncrementalActionRunner.h"

#include "core/geometry/SVGenericRange.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/dialogs/SVProgressInterface.h"
#include "core/services/loop/SVIncrementalActionTaker.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/messages/SVProgressMessages.h"

SVIncrementalActionRunner::SVIncrementalActionRunner(const std::string& title, const std::string& message,
                                                     SVIncrementalActionTaker& taker, bool showProgress)
    : SVIncrementalActionRunner(title, message, std::vector<SVIncrementalActionTaker*>{&taker}, showProgress) {}

SVIncrementalActionRunner::SVIncrementalActionRunner(const std::string& title, const std::string& message,
                                                     const std::vector<SVIncrementalActionTaker*>& takers,
                                                     bool showProgress)
    : mTakers(takers) {
    // Null entries are allowed in the list; they add nothing here and Run passes over them.
    for (SVIncrementalActionTaker* taker : mTakers) {
        if (taker)
            mTotal += taker->GetTotalSteps();
    }
    if (showProgress)
        OpenProgress(title, message);
}

// Delegates with showProgress false, so the total is counted without a dialog from the factory;
// the given display is then installed and started over that total.
SVIncrementalActionRunner::SVIncrementalActionRunner(const std::string& message, SVIncrementalActionTaker& taker,
                                                     std::unique_ptr<SVProgressInterface> progress)
    : SVIncrementalActionRunner(std::string(), message, taker, false) {
    mProgress = std::move(progress);
    StartProgress(message);
}

SVIncrementalActionRunner::~SVIncrementalActionRunner() = default;

void SVIncrementalActionRunner::OpenProgress(const std::string& title, const std::string& message) {
    SVDialogFactory* factory = SVDialogFactory::GetInstance().get();
    if (!factory)
        return;
    mProgress = factory->NewProgressDialog(title, true, true);
    StartProgress(message);
}

void SVIncrementalActionRunner::StartProgress(const std::string& message) {
    // The display may be null here, either handed in that way or not made by the factory.
    if (mProgress) {
        // A negative total is raised to 0, as the cast to unsigned would turn -1 into 4294967295.
        mProgress->StartWithCaption(message,
                                    SVGenericRange<std::uint32_t>(0, static_cast<std::uint32_t>(mTotal < 0 ? 0 : mTotal)));
    }
}

int SVIncrementalActionRunner::Run() {
    SVNotificationCenter& center = SVNotificationCenter::GetInstance();
    for (SVIncrementalActionTaker* taker : mTakers) {
        if (!taker)
            continue;
        // Both counts start again for each taker, because a taker reports its own steps so far and
        // not those of the whole run.
        int done = 0;
        int last = 0;
        bool more = true;
        while (more) {
            more = taker->DoStepGuarded(done);
            // The message carries the difference: if done reads 3 and then 5, the posts say 3 and
            // 2. It is sent before the loop condition is tested, so a taker's last step is
            // reported too.
            const SVProgressMessages::SVIncrementProgressMessage message(std::string(), done - last);
            center.Dispatch(SVNotification(&message, nullptr));
            last = done;
            // After a taker's last step no input is taken, so a cancel made during it is first
            // noticed after the next taker's first step, and after the last taker Run still
            // answers 0.
            if (more && mProgress) {
                mProgress->TakeInput();
                if (mProgress->IsCancelled()) {
                    mCancelled = true;
                    // Returns out of both loops, so the takers further down the list are not
                    // started.
                    return kCancelled;
                }
            }
        }
    }
    return 0;
}
