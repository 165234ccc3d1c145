/*
 * Builds a short-lived post share once the status permits it.
 */
#include "model/productivity/SVSprintShareRequest.h"

#include "core/services/app/SVTweetShare.h"

void SVSprintShareRequest::Send() const
{
    if (mStatus != 0)
        return;
    SVTweetShare(mMessage, mLink).Share();
}
