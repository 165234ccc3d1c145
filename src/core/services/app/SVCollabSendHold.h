#pragma once

class SVCollabOutgoingQueue;

// Holds back the collaboration packets of an edit for the scope's life: the queue is the one the
// collaboration factory hands out when the hold is made (none without collaboration, and then the
// hold holds nothing). Making a hold never starts a collaboration controller.
class SVCollabSendHold {
public:
    SVCollabSendHold();
    // Over a given queue (null: nothing is held).
    explicit SVCollabSendHold(SVCollabOutgoingQueue* queue);
    ~SVCollabSendHold();
    SVCollabSendHold(const SVCollabSendHold&) = delete;
    SVCollabSendHold& operator=(const SVCollabSendHold&) = delete;

    // Holds the queue again when this hold let it go; nothing while it holds.
    void Hold();
    // Lets the queue go before the end of the scope (a flush when it was the last hold).
    void Release();

    bool IsHeld() const { return mHeld; }

private:
    SVCollabOutgoingQueue* mQueue;
    bool mHeld = false;
};
