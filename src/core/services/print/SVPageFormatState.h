#pragma once

#include "core/streams/objects/SVStreamObject.h"

#include <cstdint>

// The place of a platform page-format record in binary document streams (after the window state
// and the document security record). The record's data is skipped on reading and never kept:
// a valid record is written as its tag, kind 0 and length 0.
class SVPageFormatState : public SVStreamObject {
public:
    static constexpr std::int32_t kValidTag = 65021;

    SVPageFormatState() = default;
    SVPageFormatState(std::int32_t tag, std::int32_t length) : mTag(tag), mLength(length) {}

    // Reads the tag; any tag but kValidTag ends the read there. With it, reads kind and length
    // and skips the length's bytes when the kind is 0; a length that is negative or longer than
    // the bytes left raises "Corrupted file".
    void Read(SVIStream& stream) override;
    // Writes only a valid record of kind 0.
    void Write(SVOStream& stream) const override;

    std::int32_t GetTag() const { return mTag; }
    std::int32_t GetKind() const { return mKind; }
    std::int32_t GetLength() const { return mLength; }

private:
    std::int32_t mTag = 0;
    std::int32_t mKind = 0;
    std::int32_t mLength = 0;
};
