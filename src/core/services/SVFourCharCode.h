#pragma once

#include <cstdint>
#include <string>

// A tag of stream records, clipboard types, file types and element tags, kept both as text and
// as a 32-bit code packed big-endian from the first four bytes of the text (missing bytes count
// as zero). Made from a number, the text is empty and the number is the code.
class SVFourCharCode {
public:
    explicit SVFourCharCode(const std::string& text);
    explicit SVFourCharCode(std::int32_t code);

    // The stored code when the text is empty; otherwise the code of the text padded with blanks
    // to four bytes ("ab" gives a, b and two blanks, while the stored code holds two zero bytes).
    std::int32_t GetCode() const;
    std::int32_t GetStoredCode() const { return mCode; }
    const std::string& GetText() const { return mText; }
    // The text, or the stored code in decimal when the text is empty.
    std::string ToString() const;

    // Equal when both the texts and the stored codes are equal.
    bool operator==(const SVFourCharCode& other) const { return mText == other.mText && mCode == other.mCode; }
    bool operator!=(const SVFourCharCode& other) const { return !(*this == other); }
    // Sorted containers order codes by their stored values, as signed integers.
    bool operator<(const SVFourCharCode& other) const { return mCode < other.mCode; }

private:
    std::string mText;
    std::int32_t mCode;
};
