/*
 * Holds the tracking state of a document and covers it with kTrackingSuspended while nested
 * suspensions are open. SetSuspended counts them, and only the last end brings the saved state
 * back.
 */
#include "core/services/documents/SVChangeTracker.h"

#include "core/services/app/SVCollabFactory.h"
#include "core/services/documents/SVWriter.h"
#include "core/services/documents/SVWriterManager.h"

SVChangeTracker::~SVChangeTracker() = default;

void SVChangeTracker::UpdateText(bool) {}

void SVChangeTracker::SetState(std::uint8_t state) {
    mState = state;
    if (state != kTrackingOn)
        return;
    if (!GetDocument() || IsInCollabSession())
        return;
    SVWriterManager& writers = GetWriterManager();
    if (writers.GetCurrentWriterNumber() == -1)
        writers.AddWriter(SVWriter::GetCurrentWriter());
}

void SVChangeTracker::SetSuspended(bool suspended) {
    if (suspended) {
        ++mSuspensions;
        // A nested suspension must not save kTrackingSuspended over the real state: on, suspend,
        // suspend, end, end gives on again.
        if (mState != kTrackingSuspended)
            mSavedState = mState;
        mState = kTrackingSuspended;
        return;
    }
    if (mSuspensions == 0)
        return;
    if (--mSuspensions == 0)
        mState = mSavedState;
}

bool SVChangeTracker::IsInCollabSession() const {
    const SVDocument* document = GetDocument();
    const SVCollabFactory::Holder& factory = SVCollabFactory::GetInstance();
    return document && factory && factory->IsSessionDocument(document);
}

// With no document, SetState only stores the state and never reaches the writers.
const SVDocument* SVChangeTracker::GetDocument() const { return nullptr; }
