#pragma once

#include <cstdint>
#include <string>

// The tag of stream records, clipboard types, file types and element tags. It keeps the tag's
// text and a 32-bit code packed from the text's first four bytes, so that a tag can be compared
// and written either as text or as a number.
class SVFourCharCode {
public:
    SVFourCharCode() = default;
    // The code packs the first four bytes big-endian (the first byte most significant), each
    // byte taken as 0-255; a shorter text counts as padded with zero bytes.
    explicit SVFourCharCode(std::string text);
    explicit SVFourCharCode(const char* text) : SVFourCharCode(std::string(text ? text : "")) {}
    // Keeps the number as the code; the text stays empty.
    explicit SVFourCharCode(std::int32_t code) : mCode(code) {}

    // Without text, the stored code. With text, the code packed from the text padded with blanks
    // (not zero bytes) to four bytes: "ab" answers a, b, blank, blank.
    std::int32_t GetCode() const;
    std::int32_t GetStoredCode() const { return mCode; }
    const std::string& GetText() const { return mText; }
    // The text, or the stored code in signed decimal when there is no text.
    std::string ToString() const;

    // Equal when both the texts and the stored codes are equal.
    bool operator==(const SVFourCharCode& other) const { return mCode == other.mCode && mText == other.mText; }
    bool operator!=(const SVFourCharCode& other) const { return !(*this == other); }
    // By stored code, as signed integers, for sorted containers.
    bool operator<(const SVFourCharCode& other) const { return mCode < other.mCode; }

private:
    std::string mText;
    std::int32_t mCode = 0;
};

// The clipboard data types of the program.
namespace sv::pasteboard {

extern const SVFourCharCode kPlainText;    // "public.utf8-plain-text"
extern const SVFourCharCode kRichText;     // "public.rtf"
extern const SVFourCharCode kItemBox;      // "example.scrivora.item.box"
extern const SVFourCharCode kScrivoraText; // "example.scrivora.text"
extern const SVFourCharCode kScrap;         // "example.scrivora.scrap.galley": a text scrap
extern const SVFourCharCode kScrapEmbedded; // "example.scrivora.scrap.galley.embedded": its images
extern const SVFourCharCode kScrapTags;     // "example.scrivora.scrap.galley.tags": its tag data
extern const SVFourCharCode kSceneScrap;    // "example.scrivora.SCNE": whole copied scenes
// Dropped or copied files: the platform's list of file addresses ("text/uri-list"). Read, it gives
// the paths of the image files among them, each a stream string, at most 49.
extern const SVFourCharCode kFileNames;

} // namespace sv::pasteboard
