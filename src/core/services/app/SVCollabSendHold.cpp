/*
 * Pairs one hold on the outgoing queue with one release: the constructors hold, the destructor
 * releases, and mHeld keeps early releases and repeated holds balanced.
 */
#include "core/services/app/SVCollabSendHold.h"

#include "core/services/app/SVCollabFactory.h"
#include "core/services/app/SVCollabOutgoingQueue.h"

namespace {

SVCollabOutgoingQueue* InstalledQueue()
{
    SVCollabFactory* factory = SVCollabFactory::GetExisting();
    return factory ? factory->GetOutgoingQueue() : nullptr;
}

} // namespace

SVCollabSendHold::SVCollabSendHold() : SVCollabSendHold(InstalledQueue()) {}

SVCollabSendHold::SVCollabSendHold(SVCollabOutgoingQueue* queue) : mQueue(queue)
{
    Hold();
}

SVCollabSendHold::~SVCollabSendHold()
{
    Release();
}

void SVCollabSendHold::Hold()
{
    if (mHeld || !mQueue)
        return;
    mQueue->Hold();
    mHeld = true;
}

void SVCollabSendHold::Release()
{
    if (!mHeld)
        return;
    // Cleared first, so that the destructor after an early release leaves the queue's count alone.
    mHeld = false;
    mQueue->Release();
}
