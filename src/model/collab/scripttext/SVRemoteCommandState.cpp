/*
 * Turns a packet's payload into a command ready for replay, with its arguments copied into a
 * memory block and opened as a stream that the handlers read in turn.
 */
#include "model/collab/scripttext/SVRemoteCommandState.h"

#include "model/collab/scripttext/SVCollabCommandFrame.h"
#include "model/collab/wire/SVCollabPacket.h"

#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"

namespace {
constexpr std::uint32_t kCommandStateLock = 0;
}

// Defined here because the header only forward-declares the types its unique_ptr members destroy.
SVRemoteCommandState::SVRemoteCommandState() = default;
SVRemoteCommandState::~SVRemoteCommandState() = default;

std::unique_ptr<SVRemoteCommandState> SVRemoteCommandState::FromPacket(const SVCollabPacket& packet, SVSPText* text)
{
    std::optional<SVCollabCommandFrame> frame = SVCollabCommandFrame::Decode(packet.GetPayload());
    if (!frame)
        return nullptr;
    auto state = std::make_unique<SVRemoteCommandState>();
    const int size = static_cast<int>(frame->arguments.size());
    state->mArguments = std::make_unique<SVMemObject>(size);
    if (size > 0)
        state->mArguments->Write(frame->arguments.data(), size);
    // The stream reads from the block, so the block must outlive it; being declared later, the
    // stream is destroyed first.
    state->mStream = std::make_unique<SVIStream>(*state->mArguments);
    state->stream = state->mStream.get();
    state->text = text;
    // The sender comes from the packet and the originator from the frame; they differ when the
    // sequencer relays a guest's edit.
    state->senderId = packet.GetSender();
    state->originatorId = frame->originator;
    state->name = std::move(frame->name);
    state->sequence = frame->sequence;
    state->senderSelection = frame->selection;
    state->lockId = &kCommandStateLock;
    return state;
}
