#pragma once

#include "core/geometry/SVGenericPoint.h"
#include "core/geometry/SVGenericRect.h"
#include "core/kernel/SVUUID.h"
#include "core/text/colors/SVColor.h"

#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <vector>

class SVIStream;
class SVMemObject;
class SVStreamObject;

// Reads a remote board command's arguments from its bounded stream, in the forms the boards'
// tokens write them. A required argument the payload does not hold, an id that does not parse,
// a coordinate beyond the board's bounds, a rectangle whose right or bottom edge lies before its
// left or top, a count the bytes left cannot hold or a number that is not finite rejects the
// command (SVCollabCommandRejected); lengths beyond the bytes left raise "Corrupted file".
class SVBoardCommandArgs {
public:
    // The largest coordinate a board command may carry, either sign.
    static constexpr std::int64_t kMaxCoordinate = 10'000'000;

    explicit SVBoardCommandArgs(SVIStream& stream) : mStream(stream) {}

    bool HasMore() const;
    SVUUID Id();
    // An id that names something new: nil is refused too.
    SVUUID NewId();
    std::int32_t Int();
    bool Bool();
    // Within ±limit.
    double Finite(double limit);
    // One byte when input remains.
    std::optional<signed char> OptionalByte();
    std::string String();
    SVGenericPoint<int> Point();
    // Stored as left, top, right, bottom.
    SVGenericRect<int> Rect();
    std::list<SVUUID> IdList();
    std::vector<std::string> StringList();
    // Three channels within 0 to 65535.
    SVColor Colour();
    void Object(SVStreamObject& object);
    // A 32-bit byte count, then the bytes.
    void Block(SVMemObject& block);

private:
    void Require() const;
    std::int32_t Coordinate();

    SVIStream& mStream;
};
