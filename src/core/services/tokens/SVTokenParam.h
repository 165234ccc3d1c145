#pragma once

#include "core/geometry/SVGenericPoint.h"
#include "core/geometry/SVGenericRange.h"
#include "core/geometry/SVGenericRect.h"
#include "core/kernel/SVUUID.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVStreamObject.h"
#include "core/strings/SVString.h"

#include <list>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// One argument of a delegate token, written in the token's serialised form.
class SVTokenParamBase {
public:
    SVTokenParamBase() = default;
    virtual ~SVTokenParamBase() = default;
    SVTokenParamBase(const SVTokenParamBase&) = delete;
    SVTokenParamBase& operator=(const SVTokenParamBase&) = delete;

    virtual void Write(SVOStream& stream) const = 0;
    // The address of the argument's value.
    virtual const void* GetValue() const = 0;
};

// The stored form of each kind of token argument. Types of other layers take part by a
// WriteTokenArgument overload of their own (found by argument-dependent lookup); stream objects
// are written as nested objects, and other types with a Write (SVOStream&) member inline.
namespace sv::token {

inline void WriteTokenArgument(SVOStream& s, int value) { s.WriteInt(value); }
inline void WriteTokenArgument(SVOStream& s, short value) { s.WriteShort(value); }
inline void WriteTokenArgument(SVOStream& s, bool value) { s.WriteBool(value); }
inline void WriteTokenArgument(SVOStream& s, unsigned char value) { s.WriteBytes(&value, 1); }
inline void WriteTokenArgument(SVOStream& s, signed char value) { s.WriteBytes(&value, 1); }
// A plain char has no stored form of its own: declare the argument signed or unsigned.
void WriteTokenArgument(SVOStream& s, char value) = delete;
inline void WriteTokenArgument(SVOStream& s, double value) { s.WriteDouble(value); }
inline void WriteTokenArgument(SVOStream& s, const std::string& value) { s.WriteString(value); }
inline void WriteTokenArgument(SVOStream& s, const std::u16string& value) { s.WriteUTF16String(value); }
inline void WriteTokenArgument(SVOStream& s, const SVString& value) { s.WriteSVString(value); }
inline void WriteTokenArgument(SVOStream& s, const SVUUID& value) { s.WriteString(value.ToString()); }
inline void WriteTokenArgument(SVOStream& s, const SVGenericRange<int>& value) { s.WriteRange(value); }
inline void WriteTokenArgument(SVOStream& s, const SVGenericRect<int>& value) { s.WriteRect(value); }
inline void WriteTokenArgument(SVOStream& s, const SVGenericPoint<int>& value) { s.WritePoint(value); }
inline void WriteTokenArgument(SVOStream& s, const std::vector<std::string>& value) { s.WriteStringVector(value); }
inline void WriteTokenArgument(SVOStream& s, const std::list<SVUUID>& value) { s.WriteUUIDList(value); }
inline void WriteTokenArgument(SVOStream& s, const SVMemObject& value) {
    s.WriteInt(value.GetSize());
    s.WriteBytes(value.GetData(), value.GetSize());
}

template <class V>
concept StreamObject = std::is_base_of_v<SVStreamObject, V>;

template <class V>
concept InlineWritable = !StreamObject<V> && requires(const V& v, SVOStream& s) { v.Write(s); };

template <StreamObject V>
void WriteTokenArgument(SVOStream& s, const V& value) {
    s.WriteObject(value);
}

template <InlineWritable V>
void WriteTokenArgument(SVOStream& s, const V& value) {
    value.Write(s);
}

// A vector of stream objects: the count, then each one as a nested object.
template <StreamObject V>
void WriteTokenArgument(SVOStream& s, const std::vector<V>& values) {
    s.WriteInt(static_cast<int>(values.size()));
    for (const V& value : values)
        s.WriteObject(value);
}

template <class V>
void Write(SVOStream& s, const V& value) {
    WriteTokenArgument(s, value);
}

} // namespace sv::token

// The argument of declared type A. A reference argument is held by address: the caller's object
// must outlive the token, and its value is read when the token is written, normally after the
// edit. A value argument is copied (or moved) in at construction.
template <class A>
class SVTokenParam : public SVTokenParamBase {
public:
    using Value = std::remove_cvref_t<A>;
    static constexpr bool kByReference = std::is_reference_v<A>;

    template <class U>
    explicit SVTokenParam(U&& argument) : mHeld(Hold(std::forward<U>(argument))) {}

    void Write(SVOStream& stream) const override { sv::token::Write(stream, Get()); }
    const void* GetValue() const override { return &Get(); }

    const Value& Get() const {
        if constexpr (kByReference)
            return *mHeld;
        else
            return mHeld;
    }

    // Replaces a copied argument (a token kept open across several edits carries the last value).
    void Set(Value value)
        requires(!kByReference)
    {
        mHeld = std::move(value);
    }

private:
    using Held = std::conditional_t<kByReference, const Value*, Value>;

    template <class U>
    static Held Hold(U&& argument) {
        if constexpr (kByReference) {
            // A temporary would be gone by the time the token is written.
            static_assert(std::is_lvalue_reference_v<U>, "a reference argument must name an object");
            return &argument;
        } else
            return Value(std::forward<U>(argument));
    }

    Held mHeld;
};
