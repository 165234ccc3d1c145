#pragma once

#include "core/geometry/SVGenericRange.h"

#include <cstdint>
#include <memory>
#include <string>

class SVCollabPacket;
class SVDisplayBoard;
class SVIStream;
class SVMemObject;
class SVSPText;

// One arriving command while it is replayed: the argument stream (bounded by the token block),
// the text or board it applies to, who sent it and whose edit it is, its name, the sequence it
// was made against, the sender's selection and its lock.
struct SVRemoteCommandState {
    SVRemoteCommandState();
    ~SVRemoteCommandState();
    SVRemoteCommandState(const SVRemoteCommandState&) = delete;
    SVRemoteCommandState& operator=(const SVRemoteCommandState&) = delete;

    // The command of a "command" packet on the text; null when the payload is no frame.
    static std::unique_ptr<SVRemoteCommandState> FromPacket(const SVCollabPacket& packet, SVSPText* text);

    SVIStream* stream = nullptr;
    SVSPText* text = nullptr;
    SVDisplayBoard* board = nullptr;
    std::uint64_t senderId = 0;
    std::uint64_t originatorId = 0;
    std::string name;
    std::uint64_t sequence = 0;
    SVGenericRange<int> senderSelection{0x7fffffff, 0, false};
    const std::uint32_t* lockId = nullptr;

private:
    std::unique_ptr<SVMemObject> mArguments;
    std::unique_ptr<SVIStream> mStream;
};
