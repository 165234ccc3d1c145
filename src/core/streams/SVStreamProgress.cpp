#include "core/streams/SVStreamProgress.h"

#include "core/services/dialogs/SVProgressTracker.h"

#include <exception>
#include <iostream>

SVStreamProgress::SVStreamProgress() = default;

SVStreamProgress::~SVStreamProgress() {
    try {
        while (mRuns > 0) {
            --mRuns;
            mTracker->End();
        }
    } catch (const std::exception& e) {
        std::cerr << "Ending the progress of a stream failed: " << e.what() << '\n';
    } catch (...) {
        std::cerr << "Ending the progress of a stream failed\n";
    }
}

SVProgressTracker& SVStreamProgress::Tracker() {
    if (!mTracker)
        mTracker = std::make_unique<SVProgressTracker>();
    return *mTracker;
}

void SVStreamProgress::Begin(const std::string& title, int start, int total) {
    mOn = true;
    SVProgressTracker& tracker = Tracker();
    if (mRuns == 0)
        tracker.SetPosition(start);
    tracker.Start(title, true, total, false);
    ++mRuns;
}

void SVStreamProgress::End() {
    if (mRuns > 0) {
        --mRuns;
        mTracker->End();
    }
    if (mRuns == 0)
        mOn = false;
}

void SVStreamProgress::Report(int position) {
    SVProgressTracker& tracker = Tracker();
    tracker.Update(position - tracker.GetPosition());
}
