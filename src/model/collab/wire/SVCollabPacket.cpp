/*
 * Builds, moves and serialises a collaboration packet. GetPacketAsBytes lays type, destination and
 * payload out as one block; the vector overload of GetPacketFromBytes hands its data and size to
 * the pointer overload, which reads such a block back. Sender and recipients never enter the
 * bytes, so the receiving side has to set them afterwards. Writer and reader share one layout, so
 * a change to either needs the same change in the other.
 */
#include "model/collab/wire/SVCollabPacket.h"

#include "core/streams/objects/SVMemObject.h"

#include <boost/endian/conversion.hpp>

#include <cstring>

SVCollabPacket::SVCollabPacket() : mType("invalid") {}

// The destination is narrowed to one byte, so only 0 to 255 survive unchanged; 256 would become 0.
SVCollabPacket::SVCollabPacket(std::string type, int destination)
    : mType(std::move(type)), mDestination(static_cast<std::uint8_t>(destination)) {}

SVCollabPacket::SVCollabPacket(std::string type, std::string payload, int destination)
    : mType(std::move(type)), mDestination(static_cast<std::uint8_t>(destination)), mPayload(std::move(payload)) {}

SVCollabPacket::SVCollabPacket(std::string type, const SVMemObject& payload, int destination)
    : mType(std::move(type)),
      mDestination(static_cast<std::uint8_t>(destination)),
      mPayload(reinterpret_cast<const char*>(payload.GetData()), static_cast<std::size_t>(payload.GetSize())) {}

SVCollabPacket::SVCollabPacket(SVCollabPacket&& other) noexcept
    : mType(std::move(other.mType)),
      mDestination(other.mDestination),
      mPayload(std::move(other.mPayload)),
      mSender(other.mSender),
      mRecipients(std::move(other.mRecipients)) {
    // A moved-from string or vector is valid but unspecified, so these clears are what make the
    // source truly empty.
    other.mType.clear();
    other.mPayload.clear();
    other.mRecipients.clear();
    other.mDestination = 0;
    other.mSender = 0;
}

SVCollabPacket& SVCollabPacket::operator=(SVCollabPacket&& other) noexcept {
    // Without this test a self-move would clear the packet's own fields.
    if (this != &other) {
        mType = std::move(other.mType);
        mDestination = other.mDestination;
        mPayload = std::move(other.mPayload);
        mSender = other.mSender;
        mRecipients = std::move(other.mRecipients);
        other.mType.clear();
        other.mPayload.clear();
        other.mRecipients.clear();
        other.mDestination = 0;
        other.mSender = 0;
    }
    return *this;
}

std::vector<char> GetPacketAsBytes(const SVCollabPacket& packet) {
    const std::string& type = packet.GetType();
    const std::string& payload = packet.GetPayload();
    // Callers pass the constant type names, all well below 255 bytes; a longer name is cut so
    // that the length byte stays true.
    const std::size_t nameLength = std::min<std::size_t>(type.size(), 255);
    // For "chat" with payload "hi" this is 1 + 4 + 1 + 8 + 2 + 1 = 17 bytes; the zero fill
    // supplies the trailing byte, which nothing below writes.
    std::vector<char> bytes(1 + nameLength + 1 + 8 + payload.size() + 1, '\0');
    char* out = bytes.data();
    *out++ = static_cast<char>(nameLength);
    std::memcpy(out, type.data(), nameLength);
    out += nameLength;
    *out++ = static_cast<char>(packet.GetDestination());
    const std::uint64_t length = boost::endian::native_to_big(static_cast<std::uint64_t>(payload.size()));
    std::memcpy(out, &length, 8);
    out += 8;
    if (!payload.empty())
        std::memcpy(out, payload.data(), payload.size());
    return bytes;
}

std::optional<SVCollabPacket> GetPacketFromBytes(const std::vector<char>& bytes) {
    return GetPacketFromBytes(bytes.data(), bytes.size());
}

std::optional<SVCollabPacket> GetPacketFromBytes(const char* bytes, std::size_t size) {
    // The last byte stays outside the window that is read.
    if (size < 1)
        return std::nullopt;
    const std::size_t window = size - 1;
    std::size_t at = 0;
    if (window < 1)
        return std::nullopt;
    const std::size_t nameLength = static_cast<unsigned char>(bytes[at++]);
    // Here at is 1 and window at least 1, so the subtraction cannot wrap. In the 17-byte "chat"
    // message 15 bytes remain, enough for 4 + 1 + 8 = 13.
    if (window - at < nameLength + 1 + 8)
        return std::nullopt;
    std::string type(bytes + at, nameLength);
    at += nameLength;
    const int destination = static_cast<unsigned char>(bytes[at++]);
    std::uint64_t length = 0;
    std::memcpy(&length, bytes + at, 8);
    length = boost::endian::big_to_native(length);
    at += 8;
    // Comparing with the remainder, rather than adding at to length, keeps a huge declared length
    // from wrapping past the check.
    if (length > window - at)
        return std::nullopt;
    return SVCollabPacket(std::move(type), std::string(bytes + at, static_cast<std::size_t>(length)), destination);
}
