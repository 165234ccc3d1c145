/*
 * Turns font specs into FreeType faces and keeps the opened faces until the process ends. A spec
 * becomes a key of mapped family, bold and italic, and the key is answered from a map or, the
 * first time, through a fontconfig match and an opened file. When a character needs another face,
 * fontconfig's sorted fonts for the key are read once and tried in order, and the answer is
 * remembered per character. The three public face lookups share one set of maps under one mutex;
 * the family name is mapped before the lock is taken.
 */
#include "platform/graphics/SCFontFaceCache.h"

#include "core/text/fonts/SVFontMappingMgr.h"
#include "core/text/formats/SVFontSpec.h"
#include "platform/fonts/SCFontConfiguration.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

namespace {

using FamilyKey = std::tuple<std::string, bool, bool>;

// The characters of a font as pages of 256, each a bitmap: a copy of fontconfig's own, which lives
// in fontconfig's caches, and those must be free of every reference when fontconfig shuts down
// (the library lives to the end of the process).
class CharacterPages {
public:
    // Fontconfig hands over one page per call: it fills the bitmap, returns the page's first
    // character and keeps its place in next. The bitmap buffer is overwritten by the following
    // call, so its words are copied into the page at once.
    explicit CharacterPages(const FcCharSet* characters) {
        FcChar32 map[FC_CHARSET_MAP_SIZE];
        FcChar32 next = 0;
        for (FcChar32 base = FcCharSetFirstPage(characters, map, &next); base != FC_CHARSET_DONE;
             base = FcCharSetNextPage(characters, map, &next)) {
            Page page{base, {}};
            std::copy(std::begin(map), std::end(map), page.bits.begin());
            mPages.push_back(page);
        }
    }
    // Finds the page by the character's upper bits, then one bit in it. For U+20AC the base is
    // 0x2000 and the low byte 0xAC = 172, which is bit 12 of word 5 (5 * 32 + 12).
    bool Has(char32_t character) const {
        const FcChar32 base = static_cast<FcChar32>(character) & ~FcChar32{0xff};
        const auto page = std::lower_bound(mPages.begin(), mPages.end(), base,
                                           [](const Page& p, FcChar32 b) { return p.base < b; });
        // The search gives the first page not below the base, which may be a later page when the
        // font has none for this block.
        if (page == mPages.end() || page->base != base)
            return false;
        const FcChar32 low = static_cast<FcChar32>(character) & 0xff;
        return (page->bits[low >> 5] >> (low & 31)) & 1;
    }

private:
    struct Page {
        FcChar32 base;
        std::array<FcChar32, FC_CHARSET_MAP_SIZE> bits;
    };
    std::vector<Page> mPages; // in increasing order of base, as fontconfig gives them
};

// One font of a fallback order.
struct FallbackFont {
    std::string file;
    int index = 0;
    CharacterPages characters;
};

// Fontconfig's fallback order for one family, bold and italic, and the answers found in it.
struct FallbackOrder {
    // Tells an order not yet asked for from one that came back empty, so that an empty one is not
    // sorted again.
    bool sorted = false;
    std::vector<FallbackFont> fonts;
    // A null answer is kept too: it means that no font of the order has the character.
    std::map<char32_t, const SCFontFace*> answers;
};

struct FontLibrary {
    FT_Library library = nullptr;
    // Owns the faces. byFamily and the fallback answers point into it, so an entry must stay once
    // its face has been handed out.
    std::map<std::pair<std::string, int>, std::unique_ptr<SCFontFace>> byFile;
    std::map<FamilyKey, const SCFontFace*> byFamily;
    std::map<FamilyKey, FallbackOrder> fallbacks;

    FontLibrary() { FT_Init_FreeType(&library); }
};

// Kept to the end of the process: the faces are handed out as plain pointers.
FontLibrary& Library() {
    static FontLibrary* library = new FontLibrary;
    return *library;
}

// Callers hold gMutex. A file that does not open leaves no entry in byFile, so a later call for it
// tries FreeType again.
const SCFontFace* Open(FontLibrary& library, const std::string& file, int index) {
    auto found = library.byFile.find({file, index});
    if (found != library.byFile.end())
        return found->second.get();
    FT_Face ftFace = nullptr;
    if (!library.library || index < 0 || FT_New_Face(library.library, file.c_str(), index, &ftFace) != 0)
        return nullptr;
    auto font = std::make_unique<SCFontFace>();
    font->file = file;
    font->index = index;
    font->ftFace = ftFace;
    // Faces without scalable outlines report 0 units; 1000 keeps the division in Advance defined.
    font->unitsPerEm = ftFace->units_per_EM > 0 ? ftFace->units_per_EM : 1000;
    font->ascender = ftFace->ascender;
    // FreeType gives the descender as negative below the base line, so -410 is stored as 410.
    font->descender = -ftFace->descender;
    font->height = ftFace->height;
    // FreeType marks a missing OS/2 table with version 0xFFFF. A table whose typographic ascender
    // is not positive counts as having no typographic metrics.
    if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ftFace, FT_SFNT_OS2));
        os2 && os2->version != 0xFFFF && os2->sTypoAscender > 0) {
        font->hasTypoMetrics = true;
        font->typoAscender = os2->sTypoAscender;
        font->typoDescender = -os2->sTypoDescender;
        font->typoLineGap = std::max<FT_Short>(os2->sTypoLineGap, 0);
    }
    return library.byFile.emplace(std::make_pair(file, index), std::move(font)).first->second.get();
}

} // namespace

unsigned SCFontFace::GlyphIndex(char32_t codePoint) const {
    return FT_Get_Char_Index(static_cast<FT_Face>(ftFace), codePoint);
}

// Unscaled loading answers in font units, so the result is linear in the size: an advance of 1229
// in a face of 2048 units gives 1229 * 12 / 2048, about 7.2 points, at size 12. A glyph FreeType
// cannot answer for advances by 0.
double SCFontFace::Advance(unsigned glyph, double size) const {
    FT_Fixed advance = 0;
    if (FT_Get_Advance(static_cast<FT_Face>(ftFace), glyph, FT_LOAD_NO_SCALE, &advance) != 0)
        return 0;
    return advance * size / unitsPerEm;
}

namespace sv::platform {

namespace {
// Guards the maps and the opening of faces, since one FT_Library must not open faces from several
// threads at once.
std::mutex gMutex;
} // namespace

std::string MappedFamily(const SVFontSpec& spec) {
    auto& manager = SVFontMappingMgr::GetInstance();
    return manager ? manager->GetMappedFontName(spec.GetName()) : spec.GetName();
}

namespace {

// Keyed by the mapped name, so a changed mapping leads to another entry rather than to a stale
// one. The size is left out because the faces are unscaled.
FamilyKey FaceCacheKeyOf(const SVFontSpec& spec) {
    return {MappedFamily(spec), (spec.GetStyle() & SVFontSpec::kBold) != 0,
            (spec.GetStyle() & SVFontSpec::kItalic) != 0};
}

const SCFontFace* FaceForFamilyKey(FontLibrary& library, const FamilyKey& key) {
    auto found = library.byFamily.find(key);
    if (found != library.byFamily.end())
        return found->second;
    const auto& [family, bold, italic] = key;
    const std::string file = MatchFontFile(family, 12, bold, italic);
    const SCFontFace* font = file.empty() ? nullptr : Open(library, file, 0);
    // Null is stored as well, so a family without a font is matched just once.
    library.byFamily.emplace(key, font);
    return font;
}

// Fontconfig's sorted fonts for the family, trimmed of fonts that add no character.
std::vector<FallbackFont> SortedFallbackFonts(const FamilyKey& key) {
    const auto& [family, bold, italic] = key;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // The configuration's rules and then the defaults must complete the pattern before fontconfig
    // can sort by it.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* sorted = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
    FcPatternDestroy(pattern);
    std::vector<FallbackFont> fonts;
    for (int n = 0; sorted && n < sorted->nfont; ++n) {
        FcPattern* candidate = sorted->fonts[n];
        FcCharSet* characters = nullptr;
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetCharSet(candidate, FC_CHARSET, 0, &characters) != FcResultMatch ||
            FcPatternGetString(candidate, FC_FILE, 0, &file) != FcResultMatch)
            continue;
        FcPatternGetInteger(candidate, FC_INDEX, 0, &index);
        // File name and character set belong to the sorted set, so both are copied before it is
        // destroyed below.
        fonts.push_back({reinterpret_cast<const char*>(file), index, CharacterPages(characters)});
    }
    if (sorted)
        FcFontSetDestroy(sorted);
    return fonts;
}

} // namespace

const SCFontFace* FaceForSpec(const SVFontSpec& spec) {
    const FamilyKey key = FaceCacheKeyOf(spec);
    std::lock_guard<std::mutex> lock(gMutex);
    return FaceForFamilyKey(Library(), key);
}

const SCFontFace* FallbackFaceForSpec(const SVFontSpec& spec, char32_t character) {
    const FamilyKey key = FaceCacheKeyOf(spec);
    std::lock_guard<std::mutex> lock(gMutex);
    FontLibrary& library = Library();
    // The spec's own face is needed to pass over its file in the loop; it may be null, and then no
    // candidate is passed over.
    const SCFontFace* own = FaceForFamilyKey(library, key);
    FallbackOrder& order = library.fallbacks[key];
    if (auto known = order.answers.find(character); known != order.answers.end())
        return known->second;
    if (!order.sorted) {
        order.fonts = SortedFallbackFonts(key);
        order.sorted = true;
    }
    const SCFontFace* answer = nullptr;
    for (const FallbackFont& candidate : order.fonts) {
        if (!candidate.characters.Has(character))
            continue;
        if (own && own->file == candidate.file && own->index == candidate.index)
            continue;
        // The character set fontconfig keeps may claim more than the face maps.
        const SCFontFace* font = Open(library, candidate.file, candidate.index);
        if (font && font->GlyphIndex(character) != 0) {
            answer = font;
            break;
        }
    }
    // Stored even when null, so that a character no font has walks the whole order a single time.
    order.answers.emplace(character, answer);
    return answer;
}

const SCFontFace* FaceForFile(const std::string& file, int index) {
    if (file.empty())
        return nullptr;
    std::lock_guard<std::mutex> lock(gMutex);
    return Open(Library(), file, index);
}

} // namespace sv::platform
