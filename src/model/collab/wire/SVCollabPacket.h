#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class SVMemObject;

// One collaboration packet: a type name, the destination byte that says who receives it, the
// type's payload, and on receipt the WAMP session id of its publisher. Destinations 3 and 6 go
// to the session ids in the recipient list.
class SVCollabPacket {
public:
    SVCollabPacket();
    SVCollabPacket(std::string type, int destination);
    SVCollabPacket(std::string type, std::string payload, int destination);
    SVCollabPacket(std::string type, const SVMemObject& payload, int destination);
    SVCollabPacket(const SVCollabPacket&) = default;
    SVCollabPacket& operator=(const SVCollabPacket&) = default;
    // A move leaves the source empty: no type, payload or recipients, destination and sender 0.
    SVCollabPacket(SVCollabPacket&& other) noexcept;
    SVCollabPacket& operator=(SVCollabPacket&& other) noexcept;

    const std::string& GetType() const { return mType; }
    void SetType(std::string type) { mType = std::move(type); }
    std::uint8_t GetDestination() const { return mDestination; }
    const std::string& GetPayload() const { return mPayload; }
    void SetPayload(std::string payload) { mPayload = std::move(payload); }
    std::uint64_t GetSender() const { return mSender; }
    void SetSender(std::uint64_t sender) { mSender = sender; }
    const std::vector<std::uint64_t>& GetRecipients() const { return mRecipients; }
    void SetRecipients(std::vector<std::uint64_t>&& recipients) { mRecipients = std::move(recipients); }

private:
    std::string mType;
    std::uint8_t mDestination = 0;
    std::string mPayload;
    std::uint64_t mSender = 0;
    std::vector<std::uint64_t> mRecipients;
};

// The wire form: the name's length in one byte, the name, the destination, the payload's length
// in 8 bytes big-endian, the payload and one trailing 0x00 that no length covers. Made with one
// allocation of the final size.
std::vector<char> GetPacketAsBytes(const SVCollabPacket& packet);

// Reads the wire form of one message, whose last byte is never looked at (bytes between the
// payload and it are ignored). Nothing when the message is too short for a name, a destination,
// a length or the payload it declares; the declared length is checked before any allocation.
// The sender is 0 and the recipients empty.
std::optional<SVCollabPacket> GetPacketFromBytes(const std::vector<char>& bytes);
std::optional<SVCollabPacket> GetPacketFromBytes(const char* bytes, std::size_t size);
