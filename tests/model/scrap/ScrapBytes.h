/*
 * Builds byte buffers by hand for stream tests. Each appending call adds to one growing vector and
 * returns the same object, so a form reads as one chained expression, and forms nest by passing
 * one builder to another. Numbers go out most significant byte first, and lengths precede what
 * they measure. The result is read back as raw bytes or as a memory object set to its start, while
 * a free function collects the bytes a stream object writes for itself.
 */
#pragma once

#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVStreamObject.h"

#include <cstdint>
#include <string>
#include <vector>

// Big-endian bytes for hand-made scrap and scene-scrap stream forms.
class ScrapBytes {
public:
    ScrapBytes& Int(std::int64_t value)
    {
        // Only the low 32 bits are kept: -1 becomes FF FF FF FF.
        const auto bits = static_cast<std::uint32_t>(value);
        for (int shift = 24; shift >= 0; shift -= 8)
            mBytes.push_back(static_cast<unsigned char>(bits >> shift));
        return *this;
    }
    ScrapBytes& Int64(std::uint64_t value)
    {
        for (int shift = 56; shift >= 0; shift -= 8)
            mBytes.push_back(static_cast<unsigned char>(value >> shift));
        return *this;
    }
    // Two bytes with the value in the second, so true is 00 01.
    ScrapBytes& Bool(bool value) { return Raw({0, static_cast<unsigned char>(value ? 1 : 0)}); }
    ScrapBytes& String(const std::string& text)
    {
        Int(static_cast<std::int64_t>(text.size()));
        mBytes.insert(mBytes.end(), text.begin(), text.end());
        return *this;
    }
    ScrapBytes& Raw(const std::vector<unsigned char>& bytes)
    {
        mBytes.insert(mBytes.end(), bytes.begin(), bytes.end());
        return *this;
    }
    // A block: its byte count, then the bytes.
    ScrapBytes& Block(const ScrapBytes& inner)
    {
        Int(static_cast<std::int64_t>(inner.mBytes.size()));
        return Raw(inner.mBytes);
    }
    ScrapBytes& Object(const SVStreamObject& object)
    {
        // Written to a scratch block first, because the length goes in front and is known only
        // after writing.
        SVMemObject block;
        SVOStream out(block);
        object.Write(out);
        Int(block.GetSize());
        mBytes.insert(mBytes.end(), block.GetData(), block.GetData() + block.GetSize());
        return *this;
    }
    // A section of a structured block: tag, length, bytes.
    ScrapBytes& Section(std::int32_t tag, const ScrapBytes& content)
    {
        Int(tag);
        return Block(content);
    }
    // Drops the last count bytes.
    ScrapBytes& Cut(std::size_t count)
    {
        // A count larger than the buffer empties it; the plain unsigned subtraction would wrap to
        // a huge size.
        mBytes.resize(mBytes.size() > count ? mBytes.size() - count : 0);
        return *this;
    }
    std::size_t Size() const { return mBytes.size(); }
    const std::vector<unsigned char>& Data() const { return mBytes; }

    SVMemObject Memory() const
    {
        SVMemObject block;
        block.Write(mBytes.data(), static_cast<int>(mBytes.size()));
        block.SetPosition(0);
        return block;
    }

private:
    std::vector<unsigned char> mBytes;
};

inline std::vector<unsigned char> BytesOf(const SVStreamObject& object)
{
    SVMemObject block;
    SVOStream out(block);
    object.Write(out);
    return {block.GetData(), block.GetData() + block.GetSize()};
}

