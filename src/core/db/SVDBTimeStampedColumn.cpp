/*
 * Sets the start and offset either from the local clock in one call or from the values given.
 */
#include "core/db/SVDBTimeStampedColumn.h"

#include "core/kernel/SVLocalClock.h"

SVDBTimeStampedColumn::SVDBTimeStampedColumn() { GetLocalTimeWithGMTOffset(mStartDate, mGMTOffset); }

SVDBTimeStampedColumn::SVDBTimeStampedColumn(std::int64_t startDate, std::int64_t gmtOffset, std::int64_t endDate)
    : mStartDate(startDate), mEndDate(endDate), mGMTOffset(gmtOffset) {}
