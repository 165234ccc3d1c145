/*
 * Opens each font face at most once while it is in use and fills a read-only object with its
 * design metrics, shaping font and lookup tables. A request first looks in a process-wide registry
 * under its lock. On a miss, FreeType reads the metrics and is closed, then HarfBuzz builds the
 * shaping font from the same file, and the glyph and advance tables are filled through that font.
 * The registry holds weak references, so the callers own the faces. A failure at any step returns
 * null and registers nothing, so a later request tries again.
 */
#include "galley/glue/gal_font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <mutex>
#include <utility>

namespace {

// The open faces by file and index. A face stays open while a font object holds it.
struct face_registry {
    // Held for the whole of an open, so two threads asking for the same face cannot both build it,
    // and the FreeType library is used by one thread at a time.
    std::mutex mutex;
    FT_Library library = nullptr;
    std::map<std::pair<std::string, int>, std::weak_ptr<const gal_font_face>> faces;

    ~face_registry()
    {
        if (library)
            FT_Done_FreeType(library);
    }
};

// The tables with which the shaper substitutes or moves glyphs beyond the cmap and the advances.
constexpr hb_tag_t layout_tables[] = {HB_TAG('G', 'S', 'U', 'B'), HB_TAG('G', 'P', 'O', 'S'),
    HB_TAG('G', 'D', 'E', 'F'), HB_TAG('J', 'S', 'T', 'F'), HB_TAG('k', 'e', 'r', 'n'), HB_TAG('k', 'e', 'r', 'x'),
    HB_TAG('m', 'o', 'r', 'x'), HB_TAG('m', 'o', 'r', 't'), HB_TAG('t', 'r', 'a', 'k'), HB_TAG('a', 'n', 'k', 'r'),
    HB_TAG('f', 'v', 'a', 'r'), HB_TAG('a', 'v', 'a', 'r'), HB_TAG('H', 'V', 'A', 'R'), HB_TAG('g', 'v', 'a', 'r')};

face_registry& registry()
{
    static face_registry instance;
    return instance;
}

} // namespace

gal_font_face::gal_font_face(std::string file, int index) : mFile(std::move(file)), mIndex(index) {}

gal_font_face::~gal_font_face()
{
    // Null when opening failed before the shaping font was made.
    if (mShapingFont)
        hb_font_destroy(mShapingFont);
}

std::shared_ptr<const gal_font_face> gal_font_face::open(const std::string& file, int index)
{
    face_registry& faces = registry();
    std::lock_guard<std::mutex> lock(faces.mutex);
    const auto key = std::make_pair(file, index);
    // An entry whose face has already been destroyed fails to lock and falls through to a fresh
    // open.
    if (auto found = faces.faces.find(key); found != faces.faces.end())
        if (auto face = found->second.lock())
            return face;
    if (!faces.library && FT_Init_FreeType(&faces.library) != 0) {
        faces.library = nullptr;
        return nullptr;
    }

    // The constructor is private, so make_shared cannot reach it. Owning the face from here on
    // lets every early return free it.
    std::shared_ptr<gal_font_face> face(new gal_font_face(file, index));
    // The metrics, from a FreeType face used for nothing else.
    FT_Face metrics = nullptr;
    if (FT_New_Face(faces.library, file.c_str(), index, &metrics) != 0)
        return nullptr;
    // Bitmap-only faces are refused, and so is a zero em size, which the shaping scale below
    // relies on.
    const bool usable = FT_IS_SCALABLE(metrics) && metrics->units_per_EM > 0;
    if (usable) {
        face->mUnitsPerEm = metrics->units_per_EM;
        face->mAscender = metrics->ascender;
        face->mDescender = metrics->descender;
        face->mHeight = metrics->height;
        face->mBoxLeft = static_cast<int32_t>(metrics->bbox.xMin);
        face->mBoxBottom = static_cast<int32_t>(metrics->bbox.yMin);
        face->mBoxRight = static_cast<int32_t>(metrics->bbox.xMax);
        face->mBoxTop = static_cast<int32_t>(metrics->bbox.yMax);
        face->mFixedWidth = FT_IS_FIXED_WIDTH(metrics);
        // FreeType marks a missing OS/2 table with version 0xFFFF; the typographic values then
        // stay zero.
        if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(metrics, FT_SFNT_OS2));
            os2 && os2->version != 0xFFFF) {
            face->mTypoAscender = os2->sTypoAscender;
            face->mTypoDescender = os2->sTypoDescender;
            face->mTypoLineGap = os2->sTypoLineGap;
        }
    }
    // Closed before the check so that refused faces are released too.
    FT_Done_Face(metrics);
    if (!usable)
        return nullptr;

    // The shaping face on the same file, at one unit per design unit, so that advances are
    // exact design values and are scaled to the point size afterwards.
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(file.c_str());
    if (!blob)
        return nullptr;
    hb_face_t* shaping = hb_face_create(blob, static_cast<unsigned>(index));
    // The HarfBuzz face holds its own reference to the blob, as the font later does to the face.
    hb_blob_destroy(blob);
    // HarfBuzz returns an empty face instead of null for data it cannot read, so the glyph count
    // is what reveals failure.
    if (hb_face_get_glyph_count(shaping) == 0) {
        hb_face_destroy(shaping);
        return nullptr;
    }
    face->mGlyphByGlyph = std::none_of(std::begin(layout_tables), std::end(layout_tables), [shaping](hb_tag_t tag) {
        // A table the face lacks comes back as an empty blob, hence the test on length.
        hb_blob_t* table = hb_face_reference_table(shaping, tag);
        const bool present = hb_blob_get_length(table) > 0;
        hb_blob_destroy(table);
        return present;
    });
    face->mShapingFont = hb_font_create(shaping);
    hb_face_destroy(shaping);
    hb_ot_font_set_funcs(face->mShapingFont);
    const int scale = static_cast<int>(face->mUnitsPerEm);
    hb_font_set_scale(face->mShapingFont, scale, scale);
    // The font is shared between threads, so its settings are frozen once the functions and scale
    // are in place.
    hb_font_make_immutable(face->mShapingFont);
    auto nominal = [&face](char32_t character) {
        hb_codepoint_t glyph = 0;
        return hb_font_get_nominal_glyph(face->mShapingFont, character, &glyph) ? glyph : 0;
    };
    for (char32_t c = 0; c < face->mLatinGlyphs.size(); ++c)
        face->mLatinGlyphs[c] = nominal(c);
    // Index 0x14, for example, holds the glyph of U+2014.
    for (char32_t c = 0; c < face->mPunctuationGlyphs.size(); ++c)
        face->mPunctuationGlyphs[c] = nominal(punctuation_start + c);
    // Needs the Latin table filled first. A character without a glyph takes the advance of glyph
    // 0.
    for (char32_t c = 0; c < face->mAsciiAdvances.size(); ++c)
        face->mAsciiAdvances[c] = hb_font_get_glyph_h_advance(face->mShapingFont, face->mLatinGlyphs[c]);
    // All three glyphs must exist: a face lacking one of them keeps the answer FreeType gave.
    if (!face->mFixedWidth) {
        hb_codepoint_t narrow = 0, wide = 0, space = 0;
        hb_font_t* font = face->mShapingFont;
        face->mFixedWidth = hb_font_get_nominal_glyph(font, 'i', &narrow) && hb_font_get_nominal_glyph(font, 'M', &wide) &&
                            hb_font_get_nominal_glyph(font, ' ', &space) &&
                            hb_font_get_glyph_h_advance(font, narrow) == hb_font_get_glyph_h_advance(font, wide) &&
                            hb_font_get_glyph_h_advance(font, space) == hb_font_get_glyph_h_advance(font, wide);
    }

    // Entries of faces no longer used are dropped as new ones come.
    std::erase_if(faces.faces, [](const auto& entry) { return entry.second.expired(); });
    // Replaces any expired entry under the same key.
    faces.faces[key] = face;
    return face;
}

uint32_t gal_font_face::shaper_glyph_for(char32_t character) const
{
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(mShapingFont, character, &glyph) ? glyph : 0;
}
