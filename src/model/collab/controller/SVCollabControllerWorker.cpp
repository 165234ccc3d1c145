#include "model/collab/controller/SVCollabController.h"

#include "model/collab/controller/SVCollabContext.h"
#include "model/collab/controller/SVCollabPacketQueue.h"

#include "core/services/dialogs/SVDialogFactory.h"

#include <iostream>

// One packet on its way to the main thread; done once the main thread has handled it.
struct SVCollabController::HandOff {
    explicit HandOff(SVCollabPacket p) : packet(std::move(p)) {}
    SVCollabPacket packet;
    bool done = false; // under the queue's mutex
};

void SVCollabController::StartPacketProcessing() {
    if (mProcessingRunning.exchange(true))
        return;
    // A worker that ended on its own is gone already; its thread object is joined here.
    if (mProcessingThread && mProcessingThread->joinable())
        mProcessingThread->join();
    // A new session starts with nothing of the last one.
    mIncomingPackets->Clear();
    mDeferred.clear();
    mOverflowReported = false;
    mIncomingPackets->SetState(SVCollabPacketQueue::kRunning);
    mProcessingThread = std::make_unique<std::thread>([this] { RunWorker(); });
}

void SVCollabController::StopPacketProcessing() {
    mIncomingPackets->SetState(SVCollabPacketQueue::kStopped);
    mIncomingPackets->Clear();
    // The worker waits only on the queue, which the stop wakes, so the join is short.
    if (mProcessingThread && mProcessingThread->joinable() && mProcessingThread->get_id() != std::this_thread::get_id())
        mProcessingThread->join();
    else if (mProcessingThread && mProcessingThread->joinable())
        mProcessingThread->detach();
    mProcessingThread.reset();
    mProcessingRunning = false;
    mDeferred.clear();
}

void SVCollabController::PausePacketProcessing() {
    if (mIncomingPackets->GetState() == SVCollabPacketQueue::kRunning)
        mIncomingPackets->SetState(SVCollabPacketQueue::kPaused);
}

void SVCollabController::ResumePacketProcessing() {
    if (mIncomingPackets->GetState() != SVCollabPacketQueue::kPaused)
        return;
    // Queued before the worker is woken: the deferred packets go ahead of every later one.
    if (!mDeferred.empty())
        mContext.PostToMain([weak = weak_from_this()] {
            if (auto self = weak.lock())
                self->RunDeferred();
        });
    mIncomingPackets->SetState(SVCollabPacketQueue::kRunning);
}

void SVCollabController::RunWorker() {
    try {
        for (;;) {
            SVCollabPacket packet;
            if (mIncomingPackets->WaitAndPop(packet) == SVCollabPacketQueue::kStopped || !GetClient())
                break;
            auto handOff = std::make_shared<HandOff>(std::move(packet));
            mContext.PostToMain([weak = weak_from_this(), handOff] {
                auto self = weak.lock();
                if (!self)
                    return;
                self->HandOver(handOff->packet);
                {
                    std::lock_guard lock(self->mIncomingPackets->Mutex());
                    handOff->done = true;
                }
                self->mIncomingPackets->Notify();
            });
            // One packet at a time: the next is taken when the main thread has handled this one,
            // or at once when the queue is stopped meanwhile.
            if (!mIncomingPackets->WaitUntil([&handOff] { return handOff->done; }))
                break;
            if (static_cast<unsigned>(mSessionState.load()) > static_cast<unsigned>(kEnding))
                break;
        }
    } catch (const std::exception& error) {
        std::cerr << error.what() << std::endl;
    }
    mProcessingRunning = false;
}

void SVCollabController::HandOver(const SVCollabPacket& packet) {
    RunDeferred();
    if (mIncomingPackets->GetState() == SVCollabPacketQueue::kPaused) {
        mDeferred.push_back(packet);
        return;
    }
    try {
        DispatchPacket(packet);
    } catch (const std::exception& error) {
        std::cerr << error.what() << std::endl;
    }
}

void SVCollabController::RunDeferred() {
    while (!mDeferred.empty() && mIncomingPackets->GetState() != SVCollabPacketQueue::kPaused) {
        const SVCollabPacket packet = std::move(mDeferred.front());
        mDeferred.pop_front();
        try {
            DispatchPacket(packet);
        } catch (const std::exception& error) {
            std::cerr << error.what() << std::endl;
        }
    }
}

void SVCollabController::ReportOverflow() {
    if (mOverflowReported.exchange(true))
        return;
    mIncomingPackets->SetState(SVCollabPacketQueue::kStopped);
    mContext.PostToMain([weak = weak_from_this()] {
        auto self = weak.lock();
        if (!self)
            return;
        self->EndSession(false, true);
        ShowAlert("The collaboration session received more than this computer could take in and has ended.",
                  std::string(), kAlertOK);
    });
}
