#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class SCPdfFace;
class SCPdfFile;
struct hb_face_t;
struct hb_font_t;

// One face of a font file as a PDF font: a Type 0 font over a CID font whose CIDs are the face's
// glyph numbers (Identity-H; CIDToGIDMap Identity for TrueType outlines), embedded as a subset of
// the glyphs used (HarfBuzz's subsetter, glyph numbers kept), each glyph's width in thousandths of
// an em to three decimals, and a ToUnicode map from each glyph to the text it was first drawn for.
class SCPdfFont {
public:
    // The face at the index of the file, from the faces kept across documents; null when
    // HarfBuzz cannot read it.
    static std::unique_ptr<SCPdfFont> Open(const std::string& file, int index);
    ~SCPdfFont();
    SCPdfFont(const SCPdfFont&) = delete;
    SCPdfFont& operator=(const SCPdfFont&) = delete;

    const std::string& File() const { return mFile; }
    int Index() const { return mIndex; }
    unsigned GlyphCount() const { return mGlyphCount; }
    // The glyph's width as the file gives it: thousandths of an em rounded to three decimals, in
    // millionths of an em (0 for a glyph number outside the face).
    long long WidthMillionths(unsigned glyph);
    // Marks the glyph used; the first text given for it (UTF-8, may be empty) is what text
    // extraction reads for it.
    void Use(unsigned glyph, std::string_view text);
    bool Used() const { return !mUsedList.empty(); }
    // Writes the font's objects with the Type 0 font as the given object number; false when the
    // subset cannot be made (the font is then written without its program).
    bool Write(SCPdfFile& file, int fontObject);

private:
    SCPdfFont() = default;
    std::string BaseName() const;
    std::string WidthArray() const;
    std::string ToUnicodeMap() const;

    std::string mFile;
    int mIndex = 0;
    std::shared_ptr<const SCPdfFace> mShared;
    hb_face_t* mFace = nullptr; // both the shared face's, never changed
    hb_font_t* mFont = nullptr;
    unsigned mGlyphCount = 0;
    unsigned mUnitsPerEm = 1000;
    std::vector<long long> mWidths; // millionths of an em; -1 until asked
    std::vector<std::uint8_t> mUsed;
    std::vector<unsigned> mUsedList;
    std::vector<std::string> mTexts;
};
