/*
 * Formats values as text and passes the bytes to PutBytes. No separator is added, so a caller who
 * wants two numbers read back as two must write white space between them.
 */
#include "core/streams/text/SVOTextStream.h"

#include "core/strings/SVString.h"

#include <charconv>

SVOStream& SVOTextStream::WriteChar(char value) {
    PutBytes(&value, 1);
    return *this;
}

SVOStream& SVOTextStream::WriteShort(short value) { return WriteInt(value); }

SVOStream& SVOTextStream::WriteInt(int value) {
    // The longest int, -2147483648, takes 11 characters. to_chars adds no terminator, so the
    // length comes from its end pointer.
    char text[16];
    const auto result = std::to_chars(text, text + sizeof text, value);
    PutBytes(text, static_cast<int>(result.ptr - text));
    return *this;
}

SVOStream& SVOTextStream::WriteString(const std::string& value) {
    PutBytes(value.data(), StoredLength(value.size()));
    return *this;
}

SVOStream& SVOTextStream::WriteSVString(const SVString& value) {
    PutBytes(value.c_str(), StoredLength(value.str().size()));
    return *this;
}

void SVOTextStream::WriteLine(const std::string& text, bool lineFeed) {
    WriteString(text);
    static constexpr char kEnds[] = {'\r', '\n'};
    PutBytes(kEnds, lineFeed ? 2 : 1);
}
