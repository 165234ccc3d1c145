#pragma once

#include <cstdint>
#include <string>

class SVIStream;

// Extracts one named 32-bit integer: `stream >> ReadNamedIntField{&value, "Name"}`. The field is
// opened on the stream; when the stream has it (binary streams always do, the integer stored
// big-endian) the integer is read into the target, then the field is closed. A stream without
// the field, or without data left, leaves the target as it was; a null target reads the value
// and drops it.
struct ReadNamedIntField {
    std::int32_t* target;
    std::string name;
};

SVIStream& operator>>(SVIStream& stream, const ReadNamedIntField& field);
