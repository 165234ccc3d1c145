#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

struct hb_font_t;

// One face of a font file, opened once per process while any font object uses it: its shaping
// font and its design metrics. The metrics are read with a FreeType face of its own that is
// closed at once; shaping has a HarfBuzz face on the same file. No FreeType face is ever shared
// with the shaper or with a drawing library, which resize the faces they are given.
class gal_font_face {
public:
    // The face at the index of the file, shared with every other user; null when the file is not
    // a scalable font FreeType and HarfBuzz can read.
    static std::shared_ptr<const gal_font_face> open(const std::string& file, int index);

    ~gal_font_face();
    gal_font_face(const gal_font_face&) = delete;
    gal_font_face& operator=(const gal_font_face&) = delete;

    const std::string& file() const { return mFile; }
    int index() const { return mIndex; }
    uint32_t units_per_em() const { return mUnitsPerEm; }
    // Design units, y upwards: the descender is negative, the height is ascender - descender +
    // line gap.
    int32_t ascender() const { return mAscender; }
    int32_t descender() const { return mDescender; }
    int32_t height() const { return mHeight; }
    // The typographic metrics of the face's OS/2 table (design units, descender negative); all
    // zero when the face has none.
    int32_t typo_ascender() const { return mTypoAscender; }
    int32_t typo_descender() const { return mTypoDescender; }
    int32_t typo_line_gap() const { return mTypoLineGap; }
    int32_t box_left() const { return mBoxLeft; }
    int32_t box_bottom() const { return mBoxBottom; }
    int32_t box_right() const { return mBoxRight; }
    int32_t box_top() const { return mBoxTop; }
    // The face says it is fixed pitch, or its narrowest and widest letters ('i', 'M') and the
    // space advance alike (faces such as Courier Prime's italics say nothing of it).
    bool fixed_width() const { return mFixedWidth; }

    // The shaping font, scaled to one unit per design unit. Reading it is safe from any thread.
    hb_font_t* shaping_font() const { return mShapingFont; }
    // The glyph the face maps the character to, 0 when it has none. Latin-1 and general
    // punctuation come from tables the face fills when it opens.
    uint32_t glyph_for(char32_t character) const
    {
        if (character < mLatinGlyphs.size())
            return mLatinGlyphs[character];
        if (character >= punctuation_start && character - punctuation_start < mPunctuationGlyphs.size())
            return mPunctuationGlyphs[character - punctuation_start];
        return shaper_glyph_for(character);
    }
    // Whether the face has no table that substitutes or positions glyphs (no OpenType or AAT
    // layout, no kerning, tracking or variations): the shaper then gives each character the
    // glyph its cmap names at the glyph's horizontal advance, without offsets.
    bool maps_glyph_by_glyph() const { return mGlyphByGlyph; }
    // The shaper's advance (design units) of the glyph the face maps the ASCII character to.
    int32_t ascii_advance(char16_t character) const { return mAsciiAdvances[character & 0x7F]; }

private:
    gal_font_face(std::string file, int index);
    uint32_t shaper_glyph_for(char32_t character) const;

    std::string mFile;
    int mIndex;
    uint32_t mUnitsPerEm = 0;
    int32_t mAscender = 0;
    int32_t mDescender = 0;
    int32_t mHeight = 0;
    int32_t mTypoAscender = 0;
    int32_t mTypoDescender = 0;
    int32_t mTypoLineGap = 0;
    int32_t mBoxLeft = 0;
    int32_t mBoxBottom = 0;
    int32_t mBoxRight = 0;
    int32_t mBoxTop = 0;
    bool mFixedWidth = false;
    hb_font_t* mShapingFont = nullptr;
    static constexpr char32_t punctuation_start = 0x2000;
    std::array<uint32_t, 0x100> mLatinGlyphs{};
    std::array<uint32_t, 0x70> mPunctuationGlyphs{};
    std::array<int32_t, 0x80> mAsciiAdvances{};
    bool mGlyphByGlyph = false;
};
