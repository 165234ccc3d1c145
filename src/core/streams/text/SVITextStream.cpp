/*
 * Parses text from the current position of the underlying stream. Numbers and words are taken byte
 * by byte until one does not belong, and that byte is given back by stepping the position back, so
 * the next read meets it again. Lines are fetched in pieces instead, and the position is then
 * worked out from the line's length.
 */
#include "core/streams/text/SVITextStream.h"

#include "core/strings/SVString.h"

#include <algorithm>
#include <charconv>
#include <climits>

namespace {

bool IsSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

constexpr int kLinePiece = 100;

} // namespace

bool SVITextStream::NextByte(unsigned char& byte) { return ReadFixed(&byte, 1); }

// Valid only straight after a NextByte that succeeded.
void SVITextStream::GiveBack() { SetPosition(GetPosition() - 1); }

SVIStream& SVITextStream::ReadChar(char& value) {
    ReadFixed(&value, 1);
    return *this;
}

SVIStream& SVITextStream::ReadInt(int& value) {
    if (!CanRead())
        return *this;
    unsigned char c = 0;
    bool have = NextByte(c);
    while (have && IsSpace(c))
        have = NextByte(c);
    std::string token;
    if (have && (c == '+' || c == '-')) {
        token.push_back(static_cast<char>(c));
        have = NextByte(c);
    }
    while (have && IsDigit(c)) {
        token.push_back(static_cast<char>(c));
        have = NextByte(c);
    }
    // When the data ended there is no extra byte, and stepping back would return the last digit to
    // the stream.
    if (have)
        GiveBack();

    // from_chars accepts a minus sign but no plus, so a plus is skipped. "+12x" gives 12 and
    // leaves "x"; a lone "-" is consumed and gives -1.
    const char* first = token.data();
    const char* last = token.data() + token.size();
    if (first != last && *first == '+')
        ++first;
    int parsed = 0;
    const auto result = std::from_chars(first, last, parsed);
    value = (result.ec == std::errc() && result.ptr == last && first != last) ? parsed : -1;
    return *this;
}

SVIStream& SVITextStream::ReadShort(short& value) {
    // Starts from the old value because ReadInt leaves its argument alone at the end of the data.
    int wide = value;
    ReadInt(wide);
    value = static_cast<short>(wide);
    return *this;
}

SVIStream& SVITextStream::ReadSVString(SVString& value) {
    unsigned char c = 0;
    bool have = NextByte(c);
    while (have && IsSpace(c))
        have = NextByte(c);
    std::string word;
    while (have && !IsSpace(c)) {
        word.push_back(static_cast<char>(c));
        have = NextByte(c);
    }
    if (have)
        GiveBack();
    if (!word.empty())
        value.Append(SVString(std::move(word)));
    return *this;
}

std::string SVITextStream::ReadLine() {
    const int start = GetPosition();
    std::string line;
    char piece[kLinePiece];
    for (;;) {
        const int n = std::min(kLinePiece, GetBytesLeft());
        if (n <= 0)
            break;
        ReadBytes(piece, n);
        const char* end = std::find_if(piece, piece + n, IsLineEnd);
        line.append(piece, static_cast<std::size_t>(end - piece));
        if (end != piece + n)
            break;
    }
    // The last piece may reach past the line, so the position is set back to the first line end.
    // From "ab\r\n\r\ncd" the result is "ab" and the stream stops at "c".
    SetPosition(start + static_cast<int>(line.size()));
    unsigned char c = 0;
    while (NextByte(c)) {
        if (!IsLineEnd(static_cast<char>(c))) {
            GiveBack();
            break;
        }
    }
    return line;
}
