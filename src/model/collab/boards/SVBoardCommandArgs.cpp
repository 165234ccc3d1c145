/*
 * Decodes a board command's arguments, one call per argument, from a stream that is held by
 * reference and not owned. Each read advances that shared stream, so callers must ask for the
 * arguments in the order they were written, and a second reader on the same stream goes on where
 * the first stopped. Points, rectangles and lists are built from the scalar reads and add bounds
 * of their own. Colours, objects and blocks are handed to SVCollabCommandArgs on the same stream.
 */
#include "model/collab/boards/SVBoardCommandArgs.h"

#include "model/collab/scripttext/SVCollabCommandArgs.h"

#include "core/streams/SVIStream.h"

#include <cmath>

namespace {

// The stored form of an id: its length, then 36 characters.
constexpr int kIdBytes = 4 + 36;
// The smallest stored string: its length.
constexpr int kStringBytes = 4;

} // namespace

bool SVBoardCommandArgs::HasMore() const { return mStream.CanRead(); }

void SVBoardCommandArgs::Require() const
{
    if (!mStream.CanRead())
        throw SVCollabCommandRejected("a board command misses an argument");
}

SVUUID SVBoardCommandArgs::Id()
{
    Require();
    std::string text;
    mStream.ReadString(text);
    SVUUID id = SVUUID::Nil();
    if (!SVUUID::FromString(text, id))
        throw SVCollabCommandRejected("a board command names an id that does not parse");
    return id;
}

SVUUID SVBoardCommandArgs::NewId()
{
    const SVUUID id = Id();
    if (id.is_nil())
        throw SVCollabCommandRejected("a board command makes an item without an id");
    return id;
}

std::int32_t SVBoardCommandArgs::Int()
{
    Require();
    int value = 0;
    mStream.ReadInt(value);
    return value;
}

bool SVBoardCommandArgs::Bool()
{
    Require();
    bool value = false;
    mStream.ReadBool(value);
    return value;
}

double SVBoardCommandArgs::Finite(double limit)
{
    Require();
    double value = 0.0;
    mStream.ReadDouble(value);
    // The finite test cannot be folded into the limit: a NaN compares false with everything, so
    // the second test alone would let it pass.
    if (!std::isfinite(value) || std::fabs(value) > limit)
        throw SVCollabCommandRejected("a board command carries a number out of bounds");
    return value;
}

std::optional<signed char> SVBoardCommandArgs::OptionalByte()
{
    if (!mStream.CanRead())
        return std::nullopt;
    signed char value = 0;
    mStream.ReadBytes(&value, 1);
    return value;
}

std::string SVBoardCommandArgs::String()
{
    Require();
    std::string value;
    mStream.ReadString(value);
    return value;
}

std::int32_t SVBoardCommandArgs::Coordinate()
{
    const std::int32_t value = Int();
    // Both bounds are inclusive: 10'000'000 passes, 10'000'001 does not. Rect() relies on this, as
    // two such values differ by at most 20'000'000, which fits an int.
    if (value > kMaxCoordinate || value < -kMaxCoordinate)
        throw SVCollabCommandRejected("a board command carries a coordinate out of bounds");
    return value;
}

SVGenericPoint<int> SVBoardCommandArgs::Point()
{
    const int x = Coordinate();
    const int y = Coordinate();
    return {x, y};
}

SVGenericRect<int> SVBoardCommandArgs::Rect()
{
    const int left = Coordinate();
    const int top = Coordinate();
    const int right = Coordinate();
    const int bottom = Coordinate();
    // Equal edges pass, so an empty rectangle is allowed. Stored edges 10, 20, 110, 70 give left
    // 10, top 20, width 100 and height 50.
    if (right < left || bottom < top)
        throw SVCollabCommandRejected("a board command carries a rectangle turned inside out");
    return {left, top, right - left, bottom - top};
}

std::list<SVUUID> SVBoardCommandArgs::IdList()
{
    const std::int32_t count = Int();
    // Dividing the bytes left avoids the overflow that count * kIdBytes could have. With 100 bytes
    // left, 100 / 40 is 2, so a count of 3 fails before an id is read.
    if (count < 0 || count > mStream.GetBytesLeft() / kIdBytes)
        sv::ThrowCorruptedFile();
    std::list<SVUUID> ids;
    for (std::int32_t i = 0; i < count; ++i)
        ids.push_back(Id());
    return ids;
}

std::vector<std::string> SVBoardCommandArgs::StringList()
{
    const std::int32_t count = Int();
    // This also bounds the reserve below: 40 bytes left allow at most 10 strings, each taking at
    // least its length.
    if (count < 0 || count > mStream.GetBytesLeft() / kStringBytes)
        sv::ThrowCorruptedFile();
    std::vector<std::string> values;
    values.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i)
        values.push_back(String());
    return values;
}

SVColor SVBoardCommandArgs::Colour() { return SVCollabCommandArgs(mStream).Colour(); }

void SVBoardCommandArgs::Object(SVStreamObject& object) { SVCollabCommandArgs(mStream).Object(object); }

void SVBoardCommandArgs::Block(SVMemObject& block) { SVCollabCommandArgs(mStream).Block(block); }
