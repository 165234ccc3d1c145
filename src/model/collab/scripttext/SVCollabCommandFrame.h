#pragma once

#include "core/geometry/SVGenericRange.h"

#include <cstdint>
#include <optional>
#include <string>

class SVStreamObject;

// The payload of a "command" packet: the sender's selection (two 32-bit integers), the
// originator's user id and the sequence (8 bytes each, most significant first), then the token
// block: its 32-bit byte length, the command name (a stored string) and the token's arguments.
// Integers are big-endian. The board commands travel in the same frame.
struct SVCollabCommandFrame {
    SVGenericRange<int> selection{0x7fffffff, 0, false};
    std::uint64_t originator = 0;
    std::uint64_t sequence = 0;
    std::string name;
    // The argument bytes: what follows the name inside the token block, and nothing after it.
    std::string arguments;

    // The longest command name taken from a peer; every known name is shorter.
    static constexpr int kMaxNameBytes = 64;

    // The frame of a token (written as a stream object: its name, then its arguments).
    static std::string Encode(const SVGenericRange<int>& selection, std::uint64_t originator, std::uint64_t sequence,
                              const SVStreamObject& token);
    // The same frame from a name and argument bytes already written.
    static std::string Encode(const SVGenericRange<int>& selection, std::uint64_t originator, std::uint64_t sequence,
                              const std::string& name, const std::string& arguments);
    // Nothing for a payload too short for its header, a token block whose declared length is
    // negative, shorter than its name or longer than the bytes left, or a name that is empty or
    // longer than kMaxNameBytes.
    static std::optional<SVCollabCommandFrame> Decode(const std::string& payload);
};
