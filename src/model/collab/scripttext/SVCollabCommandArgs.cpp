/*
 * Reads typed values one after another from a command's stream, so callers must ask for them in
 * the order they were written. Required readers first pass through Require, which throws
 * SVCollabCommandRejected at the end of the payload, while the optional ones return a fallback
 * there. The free functions then hold the values against the local text: positions and ranges
 * outside it are rejected, but font sizes are clamped.
 */
#include "model/collab/scripttext/SVCollabCommandArgs.h"

#include "core/streams/SVIStream.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/objects/SVStreamObject.h"

#include <algorithm>
#include <vector>

bool SVCollabCommandArgs::HasMore() const { return mStream.CanRead(); }

void SVCollabCommandArgs::Require() const
{
    // Tests only that something is left to read, not that the whole value is there.
    if (!mStream.CanRead())
        throw SVCollabCommandRejected("a required argument is missing");
}

bool SVCollabCommandArgs::Bool()
{
    Require();
    bool value = false;
    mStream.ReadBool(value);
    return value;
}

bool SVCollabCommandArgs::OptionalBool(bool fallback)
{
    bool value = fallback;
    if (mStream.CanRead())
        mStream.ReadBool(value);
    return value;
}

std::uint8_t SVCollabCommandArgs::Byte()
{
    Require();
    unsigned char value = 0;
    mStream.ReadBytes(&value, 1);
    return value;
}

std::int16_t SVCollabCommandArgs::Short()
{
    Require();
    short value = 0;
    mStream.ReadShort(value);
    return value;
}

std::int32_t SVCollabCommandArgs::Int()
{
    Require();
    int value = 0;
    mStream.ReadInt(value);
    return value;
}

std::string SVCollabCommandArgs::String()
{
    Require();
    std::string value;
    mStream.ReadString(value);
    return value;
}

SVString SVCollabCommandArgs::Text()
{
    Require();
    SVString value;
    mStream.ReadSVString(value);
    return value;
}

std::u16string SVCollabCommandArgs::UTF16()
{
    Require();
    std::u16string value;
    mStream.ReadUTF16String(value);
    return value;
}

SVGenericRange<int> SVCollabCommandArgs::Range()
{
    Require();
    SVGenericRange<int> value{0x7fffffff, 0, false};
    mStream.ReadRange(value);
    // The flag is cleared whatever the stream delivered, so a peer cannot set it.
    value.flag = false;
    return value;
}

SVGenericRange<int> SVCollabCommandArgs::OptionalRange()
{
    // Without a range in the payload this start value is returned, which IsUnresolved recognises.
    // Test for that before CheckRange, which rejects it because its start is greater than its end.
    SVGenericRange<int> value{0x7fffffff, 0, false};
    if (mStream.CanRead())
        mStream.ReadRange(value);
    value.flag = false;
    return value;
}

SVColor SVCollabCommandArgs::Colour()
{
    Require();
    int channels[3] = {0, 0, 0};
    for (int& channel : channels) {
        if (!mStream.CanRead())
            throw SVCollabCommandRejected("a colour channel is missing");
        mStream.ReadInt(channel);
        // Out-of-range channels are pulled to the nearest limit instead of rejecting the command:
        // 70000 becomes 65535 and -5 becomes 0.
        channel = std::clamp(channel, 0, 65535);
    }
    return SVColor(channels[0], channels[1], channels[2]);
}

void SVCollabCommandArgs::Object(SVStreamObject& object)
{
    Require();
    mStream.ReadObject(object);
}

void SVCollabCommandArgs::Block(SVMemObject& block)
{
    Require();
    int count = 0;
    mStream.ReadInt(count);
    // Checked before the vector is made: a negative count would turn into a huge size, and a count
    // of two billion with ten bytes left would allocate for nothing.
    if (count < 0 || count > mStream.GetBytesLeft())
        sv::ThrowCorruptedFile();
    std::vector<unsigned char> bytes(static_cast<std::size_t>(count));
    if (count > 0)
        mStream.ReadBytes(bytes.data(), count);
    // The old content is dropped only once the bytes have been read, and the final rewind lets the
    // caller read from the start. A count of 0 leaves the block empty.
    block.SetSize(0);
    block.SetPosition(0);
    if (count > 0)
        block.Write(bytes.data(), count);
    block.SetPosition(0);
}

namespace sv::collab {

void CheckRange(const SVGenericRange<int>& range, int length)
{
    const std::int64_t start = range.start;
    const std::int64_t end = range.end;
    // An empty range at the very end is valid: for length 10, 10 to 10 passes, while 4 to 11 and 5
    // to 4 are rejected.
    if (start < 0 || start > end || end > static_cast<std::int64_t>(length))
        throw SVCollabCommandRejected("a range lies outside the text");
}

void ClampFontDesc(SVFontDesc& desc)
{
    // A format that carries no size stays without one; otherwise 0 becomes 1 and 5000 becomes 999.
    if (desc.IsSizeValid())
        desc.SetSize(std::clamp(desc.GetSize(), 1, 999));
}

void CheckPosition(std::int64_t position, int length)
{
    // The length itself is allowed, as the place after the last character. The 64-bit parameter
    // lets a caller add two ints without wrapping before the check.
    if (position < 0 || position > static_cast<std::int64_t>(length))
        throw SVCollabCommandRejected("a position lies outside the text");
}

} // namespace sv::collab
