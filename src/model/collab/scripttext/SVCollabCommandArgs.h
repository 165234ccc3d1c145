#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/strings/SVString.h"
#include "core/text/colors/SVColor.h"

#include <cstdint>
#include <stdexcept>
#include <string>

class SVFontDesc;
class SVIStream;
class SVMemObject;
class SVStreamObject;

// A command that may not be replayed: an argument is missing, or names a range, an element, a
// note or a value that the local text does not have. The command is dropped.
class SVCollabCommandRejected : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a remote command's arguments from its bounded stream. A required argument that the
// payload does not hold rejects the command; the optional readers keep their fallback. Lengths
// and counts beyond the bytes left raise "Corrupted file" from the stream itself.
class SVCollabCommandArgs {
public:
    explicit SVCollabCommandArgs(SVIStream& stream) : mStream(stream) {}

    bool HasMore() const;

    bool Bool();
    bool OptionalBool(bool fallback);
    std::uint8_t Byte();
    std::int16_t Short();
    std::int32_t Int();
    std::string String();
    SVString Text();
    std::u16string UTF16();
    SVGenericRange<int> Range();
    // Unresolved when the payload ends before it.
    SVGenericRange<int> OptionalRange();
    // Three 32-bit channels, each kept within 0 to 65535; alpha 1.
    SVColor Colour();
    // A stored block read into the object; an absent object (-1) keeps its value.
    void Object(SVStreamObject& object);
    // A 32-bit byte count, then that many bytes.
    void Block(SVMemObject& block);

private:
    void Require() const;

    SVIStream& mStream;
};

namespace sv::collab {

// True for the range that addresses nothing (start 0x7fffffff, end 0).
inline bool IsUnresolved(const SVGenericRange<int>& range) { return range.start == 0x7fffffff && range.end == 0; }
// Rejects a range outside 0 ≤ start ≤ end ≤ length (in 64 bits).
void CheckRange(const SVGenericRange<int>& range, int length);
// A character format from a peer within the text's limits: its size between 1 and 999 points.
void ClampFontDesc(SVFontDesc& desc);
// Rejects a position outside 0 to length.
void CheckPosition(std::int64_t position, int length);

} // namespace sv::collab
