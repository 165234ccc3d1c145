#pragma once

#include "core/services/documents/SVChangeTracker.h"

// Suspends the change tracker (when there is one) for the scope: what is written meanwhile is
// no tracked change. Suspensions nest; the tracker's state comes back when the last one ends.
class SVTrackingSuspension {
public:
    explicit SVTrackingSuspension(SVChangeTracker* tracker) : mTracker(tracker)
    {
        if (mTracker)
            mTracker->SetSuspended(true);
    }
    ~SVTrackingSuspension()
    {
        if (mTracker)
            mTracker->SetSuspended(false);
    }
    SVTrackingSuspension(const SVTrackingSuspension&) = delete;
    SVTrackingSuspension& operator=(const SVTrackingSuspension&) = delete;

private:
    SVChangeTracker* mTracker;
};
