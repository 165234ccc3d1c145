#pragma once

#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVStreamObject.h"

#include <algorithm>
#include <vector>

// A list of ranges (start, end, flag) with one stored flag of its own. Stored as the flag, the
// count and each range's start and end; range flags are not stored and read back false.
template <class Range>
class SVSmartRanges : public std::vector<Range>, public SVStreamObject {
public:
    SVSmartRanges() = default;
    explicit SVSmartRanges(const std::vector<Range>& ranges) : std::vector<Range>(ranges) {}

    bool GetFlag() const { return mFlag; }
    void SetFlag(bool flag) { mFlag = flag; }

    // Replaces the list by the stored one. Data without a count gives an empty list; a count the
    // data cannot hold raises "Corrupted file" and leaves the list as it was.
    void Read(SVIStream& stream) override {
        bool flag = mFlag;
        stream.ReadBool(flag);
        int count = 0;
        const bool hasCount = stream.CanRead();
        stream.ReadInt(count);
        if (hasCount && (count < 0 || count > stream.GetBytesLeft() / 8))
            sv::ThrowCorruptedFile();
        std::vector<Range> ranges;
        ranges.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            Range range{};
            stream.ReadRange(range);
            ranges.push_back(range);
        }
        mFlag = flag;
        std::vector<Range>::operator=(std::move(ranges));
    }

    void Write(SVOStream& stream) const override {
        stream.WriteBool(mFlag);
        stream.WriteInt(static_cast<int>(this->size()));
        for (const Range& range : *this)
            stream.WriteRange(range);
    }

    // Removes every range whose end is not after its start, keeping the order of the others.
    virtual void Normalize() {
        std::erase_if(*this, [](const Range& range) { return !(range.start < range.end); });
    }

private:
    bool mFlag = false;
};
