#pragma once

#include "core/kernel/SVUUID.h"
#include "core/streams/SVByteOrder.h"
#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVStreamObject.h"
#include "core/strings/SVString.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

// A value labelled with a name for the streams. The binary and text streams store no names, so
// a named value costs exactly the bytes of its value; a stream that keeps names can take their
// place without changing any stream object.
template <class T>
struct SVNamedValue {
    SVNamedValue(T& v, std::string n) : value(v), name(std::move(n)) {}

    T& value;
    std::string name;
};

template <class T>
SVNamedValue(T&, std::string) -> SVNamedValue<T>;

// How each kind of named value is written and read, and the fewest bytes its stored form takes
// (used to refuse stored counts that the data left cannot hold).
template <class T>
struct SVStreamValue;

template <>
struct SVStreamValue<int> {
    static constexpr int kMinBytes = 4;
    static void Write(SVOStream& stream, int value) { stream.WriteInt(value); }
    static void Read(SVIStream& stream, int& value) { stream.ReadInt(value); }
};

template <>
struct SVStreamValue<double> {
    static constexpr int kMinBytes = 8;
    static void Write(SVOStream& stream, double value) { stream.WriteDouble(value); }
    static void Read(SVIStream& stream, double& value) { stream.ReadDouble(value); }
};

template <>
struct SVStreamValue<std::string> {
    static constexpr int kMinBytes = 4;
    static void Write(SVOStream& stream, const std::string& value) { stream.WriteString(value); }
    static void Read(SVIStream& stream, std::string& value) { stream.ReadString(value); }
};

template <>
struct SVStreamValue<SVString> {
    static constexpr int kMinBytes = 4;
    static void Write(SVOStream& stream, const SVString& value) { stream.WriteSVString(value); }
    static void Read(SVIStream& stream, SVString& value) { stream.ReadSVString(value); }
};

// A UUID is stored as its 36-character text through the string operations.
template <>
struct SVStreamValue<SVUUID> {
    static constexpr int kMinBytes = 40;
    static void Write(SVOStream& stream, const SVUUID& value) {
        thread_local std::string text;
        value.ToStringInto(text);
        stream.WriteString(text);
    }
    // Text that does not parse leaves the value as it was.
    static void Read(SVIStream& stream, SVUUID& value) {
        thread_local std::string text;
        text.clear();
        stream.ReadString(text);
        SVUUID::FromString(text, value);
    }
};

// 64-bit unsigned values: 8 bytes, most significant first.
template <class T>
    requires(std::unsigned_integral<T> && sizeof(T) == 8)
struct SVStreamValue<T> {
    static constexpr int kMinBytes = 8;
    static void Write(SVOStream& stream, T value) {
        unsigned char b[8];
        sv::bytes::StoreBE64(b, value);
        stream.WriteBytes(b, 8);
    }
    static void Read(SVIStream& stream, T& value) {
        if (!stream.CanRead())
            return;
        unsigned char b[8];
        stream.ReadBytes(b, 8);
        value = static_cast<T>(sv::bytes::LoadBE64(b));
    }
};

// Stream objects: a block of their own.
template <class T>
    requires std::derived_from<T, SVStreamObject>
struct SVStreamValue<T> {
    static constexpr int kMinBytes = 4;
    static void Write(SVOStream& stream, const T& value) { stream.WriteObject(value); }
    static void Read(SVIStream& stream, T& value) { stream.ReadObject(value); }
};

template <class T>
void WriteNamedValue(SVOStream& stream, const SVNamedValue<T>& named) {
    stream.BeginNamedValue(named.name);
    SVStreamValue<std::remove_const_t<T>>::Write(stream, named.value);
    stream.EndNamedValue();
}

// When the stream has no such value, the value keeps what it held.
template <class T>
void ReadNamedValue(SVIStream& stream, const SVNamedValue<T>& named) {
    if (stream.BeginNamedValue(named.name)) {
        SVStreamValue<T>::Read(stream, named.value);
        stream.EndNamedValue();
    }
}

namespace sv {
// "Object_3" and the like: a container's item name with its number counted from 1.
inline std::string ItemName(const char* prefix, int number) { return prefix + std::to_string(number); }
} // namespace sv
