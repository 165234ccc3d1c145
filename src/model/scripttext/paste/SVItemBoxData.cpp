/*
 * Converts between a list of ids and a length-prefixed block of bytes. Read walks the block with
 * one position that the integer reader moves on, and tests each count and length against the bytes
 * left before relying on it. Write appends the same layout field by field, so the two functions
 * must change together.
 */
#include "model/scripttext/paste/SVItemBoxData.h"

#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"

#include <cstdint>
#include <string>

namespace {

// The 32-bit big-endian value at the position, which advances; "Corrupted file" when fewer than
// four bytes are left.
std::int64_t ReadBigEndian32(const unsigned char* bytes, std::int64_t size, std::int64_t& at)
{
    if (size - at < 4)
        sv::ThrowCorruptedFile();
    const std::uint32_t value = (std::uint32_t(bytes[at]) << 24) | (std::uint32_t(bytes[at + 1]) << 16) |
                                (std::uint32_t(bytes[at + 2]) << 8) | std::uint32_t(bytes[at + 3]);
    at += 4;
    // The step through the signed 32-bit type keeps the sign when the value widens: FF FF FF FF
    // gives -1, not 4294967295, which the callers' tests for negative values need.
    return static_cast<std::int32_t>(value);
}

void AppendBigEndian32(std::uint32_t value, SVMemObject& block)
{
    const unsigned char bytes[4] = {static_cast<unsigned char>(value >> 24), static_cast<unsigned char>(value >> 16),
                                    static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)};
    block.Write(bytes, 4);
}

} // namespace

namespace SVItemBoxData {

std::vector<SVUUID> Read(const SVMemObject& block)
{
    const unsigned char* bytes = block.GetData();
    const std::int64_t size = block.GetSize();
    std::int64_t at = 0;
    const std::int64_t count = ReadBigEndian32(bytes, size, at);
    // Every item takes at least its four length bytes: a count the bytes cannot hold is refused
    // before anything is reserved.
    if (count < 0 || count > (size - at) / 4)
        sv::ThrowCorruptedFile();
    std::vector<SVUUID> ids;
    ids.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        const std::int64_t length = ReadBigEndian32(bytes, size, at);
        if (length < 0 || length > size - at)
            sv::ThrowCorruptedFile();
        const std::string text(reinterpret_cast<const char*>(bytes + at), static_cast<std::size_t>(length));
        at += length;
        // The random id is made first because the outcome of FromString is not tested: whatever id
        // then holds goes into the list, which so keeps one entry for each string.
        SVUUID id = SVUUID::Generate();
        SVUUID::FromString(text, id);
        ids.push_back(id);
    }
    if (at != size)
        sv::ThrowCorruptedFile();
    return ids;
}

void Write(const std::vector<SVUUID>& ids, SVMemObject& block)
{
    // An empty list writes four zero bytes, which Read turns back into an empty list.
    AppendBigEndian32(static_cast<std::uint32_t>(ids.size()), block);
    for (const SVUUID& id : ids) {
        const std::string text = id.ToString();
        AppendBigEndian32(static_cast<std::uint32_t>(text.size()), block);
        block.Write(text.data(), static_cast<int>(text.size()));
    }
}

} // namespace SVItemBoxData
