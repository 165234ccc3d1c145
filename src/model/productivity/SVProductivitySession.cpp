/*
 * Accumulates the page and word totals of one writing session and measures its length between UTC
 * moments, so local time serves only for the stored dates.
 */
#include "model/productivity/SVProductivitySession.h"

#include "model/productivity/SVProductivityClock.h"

#include <algorithm>
#include <cmath>

SVProductivitySession::SVProductivitySession(const SVUUID& documentUUID, std::int64_t documentIndex,
                                             std::int64_t startDate, std::int64_t gmtOffset)
    : mDocumentUUID(documentUUID), mDocumentIndex(documentIndex), mStartDate(startDate), mGMTOffset(gmtOffset) {}

void SVProductivitySession::AddPages(float delta) {
    if (delta > 0.0f)
        mPagesAdded += delta;
    else
        mPagesDeleted += std::fabs(delta);
}

void SVProductivitySession::AddWords(std::int32_t delta) {
    // Zero also takes the second branch and changes nothing; subtracting a delta of -5 raises the
    // deleted words by 5.
    if (delta > 0)
        mWordsAdded += delta;
    else
        mWordsDeleted -= delta;
}

std::int64_t SVProductivitySession::GetDuration() const {
    return std::max<std::int64_t>(0, SVProductivityClock::GetCurrent().GetUTCSeconds() - GetStartUTC());
}

std::int64_t SVProductivitySession::EndDateAt(std::int64_t utc) const {
    // Ending 90 seconds after a start of 1000 gives 1090.
    return mStartDate + std::max<std::int64_t>(0, utc - GetStartUTC());
}
