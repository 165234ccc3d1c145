#pragma once

#include <string>
#include <utility>

class SVStringID;

// The older byte string of the core: UTF-8 in current data, Mac OS Roman where it meets the
// platform's older string interfaces. Positions are signed byte offsets; a range end of -1 means
// the end of the text, and positions outside the text are clamped to it. Letters are classified
// per byte as ASCII, so bytes of multi-byte characters are never case-changed; they count as
// letters when words are found, so a character like "é" never splits a word.
class SVString {
public:
    SVString() = default;
    SVString(const char* text);          // NOLINT: converts like std::string
    SVString(const char* bytes, int count);
    SVString(char c, int count);
    SVString(int value, bool hex);       // "%d", or "%X" with hex
    SVString(unsigned value, bool hex);  // "%u", or "%X" with hex
    explicit SVString(std::string text) : mText(std::move(text)) {}
    // From an XML string, through the platform's XML string manager (SVXMLStringMgr).
    explicit SVString(const char16_t* xmlText);
    // The localised text of a string id (sv::LoadString).
    explicit SVString(const SVStringID& id);
    // From a platform string: its Mac OS Roman bytes; characters outside Mac OS Roman become the
    // charset's substitution byte.
    explicit SVString(const std::u16string& platformText);

    // A Pascal string as it lies in memory: the length byte and that many bytes, never more than
    // the available bytes.
    static SVString FromPascalBytes(const unsigned char* bytes, std::size_t available);

    const char* c_str() const { return mText.c_str(); }
    const std::string& str() const { return mText; }
    int GetLength() const { return static_cast<int>(mText.size()); }
    bool IsEmpty() const { return mText.empty(); }
    const char* CharAt(int position) const; // the terminating zero for positions at or past the end
    void Append(const SVString& other) { mText += other.mText; }

    int ToInt() const; // the leading decimal number ("%d"), -1 when the text does not start with one
    std::u16string ToCFString() const; // the bytes read as Mac OS Roman
    SVString ToPascalString() const;   // a length byte of at most 255, then that many bytes
    SVString PascalText() const;       // the text of a Pascal string held in this value

    void Capitalize(int start = 0, int end = -1);
    void ToUpperRange(int start = 0, int end = -1);
    void ToLowerRange(int start = 0, int end = -1);
    bool IsUpperRange(int start = 0, int end = -1) const;
    bool IsLowerRange(int start = 0, int end = -1) const;
    bool IsCapitalized(int start = 0, int end = -1) const;
    bool EqualsIgnoreCase(const char* other) const;
    int CompareIgnoreCase(const char* other) const;

    void Erase(int start, int end);
    void Insert(const SVString& text, int position);
    void Replace(const SVString& text, int start, int end);
    int Find(const SVString& text, int start) const;
    int FindLast(const SVString& text) const;
    void TrimLeft();
    void TrimRight();
    // The formatted text (at most 999 bytes, never cut inside a UTF-8 character) replaces the
    // value; when formatting yields nothing the value stays.
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void Reserve(int count);
    void StripAccents();
    void MakeSmartQuotes();
    // The word around a position; dotsInWord makes "." part of words.
    std::pair<int, int> GetWordBounds(int position, bool dotsInWord) const;

    bool operator==(const SVString& other) const { return mText == other.mText; }
    bool operator!=(const SVString& other) const { return mText != other.mText; }

private:
    std::pair<std::size_t, std::size_t> ClampRange(int start, int end) const;

    std::string mText;
};

namespace sv {

std::string IntToString(int value, bool hex);
// The bytes [start, end) taken as a zero-terminated string: they stop at a zero byte.
SVString SubString(const SVString& text, int start, int end);

} // namespace sv
