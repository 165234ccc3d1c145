/*
 * Packs a command into one byte string and takes it apart again. Both Encode overloads go through
 * Frame, which writes the selection, originator and sequence, then the token as a stored block.
 * Decode reads the same layout by fixed offsets instead of through a stream, so a change to the
 * order or width of a field must be made on both sides. A malformed payload gives an empty
 * optional, not an exception.
 */
#include "model/collab/scripttext/SVCollabCommandFrame.h"

#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/objects/SVStreamObject.h"

#include <array>
#include <cstring>

namespace {

void WriteUInt64(SVOStream& stream, std::uint64_t value)
{
    std::array<unsigned char, 8> bytes{};
    // Filled from the last byte backwards, so the highest byte comes first, as ReadUInt64 expects:
    // 0x0102 ends in the bytes 01 02.
    for (int at = 7; at >= 0; --at) {
        bytes[static_cast<std::size_t>(at)] = static_cast<unsigned char>(value & 0xFF);
        value >>= 8;
    }
    stream.WriteBytes(bytes.data(), 8);
}

std::uint64_t ReadUInt64(const std::string& payload, std::size_t at)
{
    std::uint64_t value = 0;
    // The cast to unsigned char matters where char is signed: a byte 0xFF would otherwise extend
    // its sign over the bits already gathered. The caller must make sure that eight bytes follow
    // the offset.
    for (std::size_t i = 0; i < 8; ++i)
        value = (value << 8) | static_cast<unsigned char>(payload[at + i]);
    return value;
}

std::int32_t ReadInt32(const std::string& payload, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<unsigned char>(payload[at + i]);
    // Gathered unsigned and converted last, so four bytes of 0xFF give -1, which Decode's length
    // checks then refuse.
    return static_cast<std::int32_t>(value);
}

// A stream object that writes a name and bytes written before.
class WrittenToken : public SVStreamObject {
public:
    WrittenToken(const std::string& name, const std::string& arguments) : mName(name), mArguments(arguments) {}
    void Read(SVIStream&) override {}
    void Write(SVOStream& stream) const override
    {
        stream.WriteString(mName);
        if (!mArguments.empty())
            stream.WriteBytes(mArguments.data(), static_cast<int>(mArguments.size()));
    }

private:
    // Only references are kept, so the token must not outlive the strings; in Encode it is a
    // temporary that lasts until Frame returns.
    const std::string& mName;
    const std::string& mArguments;
};

std::string Frame(const SVGenericRange<int>& selection, std::uint64_t originator, std::uint64_t sequence,
                  const SVStreamObject& token)
{
    SVMemObject block(256);
    {
        SVOStream stream(block);
        stream.WriteInt(selection.start);
        stream.WriteInt(selection.end);
        WriteUInt64(stream, originator);
        WriteUInt64(stream, sequence);
        stream.WriteObject(token);
    }
    // Copied with an explicit size, because the frame holds zero bytes that would end a C string.
    return std::string(reinterpret_cast<const char*>(block.GetData()), static_cast<std::size_t>(block.GetSize()));
}

} // namespace

std::string SVCollabCommandFrame::Encode(const SVGenericRange<int>& selection, std::uint64_t originator,
                                         std::uint64_t sequence, const SVStreamObject& token)
{
    return Frame(selection, originator, sequence, token);
}

std::string SVCollabCommandFrame::Encode(const SVGenericRange<int>& selection, std::uint64_t originator,
                                         std::uint64_t sequence, const std::string& name, const std::string& arguments)
{
    // Takes arguments that are already encoded, so a decoded command can be framed again without
    // knowing its token's type.
    return Frame(selection, originator, sequence, WrittenToken(name, arguments));
}

std::optional<SVCollabCommandFrame> SVCollabCommandFrame::Decode(const std::string& payload)
{
    // start, end, originator, sequence, block length, name length.
    constexpr std::size_t kHeader = 4 + 4 + 8 + 8 + 4;
    // At least 28 header bytes and 4 for the name's length are needed, which keeps the fixed
    // offsets below inside the payload.
    if (payload.size() < kHeader + 4)
        return std::nullopt;
    SVCollabCommandFrame frame;
    frame.selection = {ReadInt32(payload, 0), ReadInt32(payload, 4), false};
    frame.originator = ReadUInt64(payload, 8);
    frame.sequence = ReadUInt64(payload, 16);
    const std::int32_t blockLength = ReadInt32(payload, 24);
    const std::size_t left = payload.size() - kHeader;
    // The lower bound comes first, so a negative length never reaches the unsigned cast. Bytes
    // after the block are tolerated and ignored.
    if (blockLength < 4 || static_cast<std::size_t>(blockLength) > left)
        return std::nullopt;
    const std::int32_t nameLength = ReadInt32(payload, kHeader);
    // The name must fit in the block after its own 4-byte length: a block of 10 allows at most 6
    // bytes. A block of 4 passes the check above but fails here, as an empty name is refused.
    if (nameLength <= 0 || nameLength > kMaxNameBytes || nameLength > blockLength - 4)
        return std::nullopt;
    frame.name = payload.substr(kHeader + 4, static_cast<std::size_t>(nameLength));
    const std::size_t argumentsAt = kHeader + 4 + static_cast<std::size_t>(nameLength);
    const std::size_t blockEnd = kHeader + static_cast<std::size_t>(blockLength);
    // For a block of 10 and a name of 4, the arguments run from 36 to 38, two bytes. A name that
    // fills the block leaves them empty.
    frame.arguments = payload.substr(argumentsAt, blockEnd - argumentsAt);
    return frame;
}
