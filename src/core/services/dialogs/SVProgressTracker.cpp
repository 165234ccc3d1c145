/*
 * Passes progress calls on to an updater requested from the dialog factory once, at construction.
 * A factory installed later is not picked up by a tracker that already exists.
 */
#include "core/services/dialogs/SVProgressTracker.h"

#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/dialogs/SVProgressUpdaterImp.h"

SVProgressTracker::SVProgressTracker() {
    if (const SVDialogFactory::Holder& factory = SVDialogFactory::GetInstance())
        mUpdater = factory->NewProgressUpdater();
}

// Defaulted here, where SVProgressUpdaterImp is a complete type, because the unique_ptr has to
// delete it.
SVProgressTracker::~SVProgressTracker() = default;

void SVProgressTracker::Start(const std::string& title, bool firstFlag, std::int32_t total, bool secondFlag) {
    if (mUpdater)
        mUpdater->Start(title, firstFlag, total, secondFlag);
}

void SVProgressTracker::Update(std::int32_t position) {
    if (mUpdater)
        mUpdater->Update(position);
}

void SVProgressTracker::End() {
    if (mUpdater)
        mUpdater->End();
}
