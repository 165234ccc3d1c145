#pragma once

#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVNamedValue.h"
#include "core/streams/SVOStream.h"
#include "core/text/colors/SVColor.h"

#include <cstdint>
#include <string>

// Named values of the character and paragraph formats. Every read takes its value only while
// the stream has data left, so a record written by an older writer, with fewer trailing values,
// leaves the later fields as they were.
namespace sv::formatfields {

inline void WriteInt(SVOStream& stream, const char* key, std::int32_t value) {
    WriteNamedValue(stream, SVNamedValue(value, key));
}

inline void ReadInt(SVIStream& stream, const char* key, std::int32_t& value) {
    ReadNamedValue(stream, SVNamedValue(value, key));
}

inline void WriteBool(SVOStream& stream, const char* key, bool value) {
    stream.BeginNamedValue(key);
    stream.WriteBool(value);
    stream.EndNamedValue();
}

inline void ReadBool(SVIStream& stream, const char* key, bool& value) {
    if (stream.BeginNamedValue(key)) {
        stream.ReadBool(value);
        stream.EndNamedValue();
    }
}

inline void WriteString(SVOStream& stream, const char* key, const std::string& value) {
    WriteNamedValue(stream, SVNamedValue(value, key));
}

inline void ReadString(SVIStream& stream, const char* key, std::string& value) {
    ReadNamedValue(stream, SVNamedValue(value, key));
}

// Eight bytes, most significant first.
inline void WriteBits(SVOStream& stream, const char* key, std::uint64_t value) {
    WriteNamedValue(stream, SVNamedValue(value, key));
}

inline void ReadBits(SVIStream& stream, const char* key, std::uint64_t& value) {
    ReadNamedValue(stream, SVNamedValue(value, key));
}

inline void WriteColor(SVOStream& stream, const char* key, const SVColor& value) {
    stream.BeginNamedValue(key);
    value.Write(stream);
    stream.EndNamedValue();
}

// A colour reads all three channels, taking 0 for those the data lacks; so it is read only when
// some data is left, and a record that ends before it keeps the colour.
inline void ReadColor(SVIStream& stream, const char* key, SVColor& value) {
    if (stream.CanRead() && stream.BeginNamedValue(key)) {
        value.Read(stream);
        stream.EndNamedValue();
    }
}

// Two optional fields are the same when both are unset, or both are set to equal values.
template <class T>
bool SameField(bool validA, bool validB, const T& a, const T& b) {
    return validA == validB && (!validA || a == b);
}

} // namespace sv::formatfields
