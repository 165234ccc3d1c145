/*
 * Finds and keeps the fonts used for drawing with cairo. A spec is looked up by name and style
 * first; on a miss its family is mapped, matched to a file and opened, while callers that already
 * know the file go straight to Open. Both routes share the table of opened files under one mutex,
 * so a file reached either way yields the same object.
 */
#include "platform/graphics/SCCairoFontCache.h"

#include "core/text/fonts/SVFontMappingMgr.h"
#include "core/text/formats/SVFontSpec.h"
#include "platform/fonts/SCFontConfiguration.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <map>
#include <memory>
#include <mutex>
#include <tuple>

namespace {

struct FontLibrary {
    FT_Library library = nullptr;
    std::map<std::pair<std::string, int>, std::unique_ptr<SCCairoFont>> byFile;
    std::map<std::tuple<std::string, bool, bool>, const SCCairoFont*> bySpec;

    FontLibrary() { FT_Init_FreeType(&library); }
};

// Kept to the end of the process: cairo's own caches may hold the faces until then.
FontLibrary& Library() {
    static FontLibrary* library = new FontLibrary;
    return *library;
}

// Only the address of this key matters: cairo uses it to tell one piece of user data from another.
const cairo_user_data_key_t kFaceKey{};

void ReleaseFace(void* face) {
    FT_Done_Face(static_cast<FT_Face>(face));
}

const SCCairoFont* Open(FontLibrary& library, const std::string& file, int index) {
    auto found = library.byFile.find({file, index});
    if (found != library.byFile.end())
        return found->second.get();
    FT_Face ftFace = nullptr;
    if (!library.library || index < 0 || FT_New_Face(library.library, file.c_str(), index, &ftFace) != 0)
        return nullptr;
    auto font = std::make_unique<SCCairoFont>();
    font->face = cairo_ft_font_face_create_for_ft_face(ftFace, 0);
    // Ties the FreeType face to the cairo face, which calls ReleaseFace when it is destroyed
    // itself. If the tie fails, nobody else would free the FreeType face, so both are released by
    // hand here.
    if (cairo_font_face_set_user_data(font->face, &kFaceKey, ftFace, ReleaseFace) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(font->face);
        FT_Done_Face(ftFace);
        return nullptr;
    }
    font->file = file;
    font->ftFace = ftFace;
    // Advance divides by this value, so a face that reports no units gets 1000 instead of 0.
    font->unitsPerEm = ftFace->units_per_EM > 0 ? ftFace->units_per_EM : 1000;
    font->ascender = ftFace->ascender;
    // FreeType counts the descender negative below the base line, hence the change of sign.
    font->descender = -ftFace->descender;
    font->height = ftFace->height;
    return library.byFile.emplace(std::make_pair(file, index), std::move(font)).first->second.get();
}

} // namespace

unsigned SCCairoFont::GlyphIndex(char32_t codePoint) const {
    return FT_Get_Char_Index(static_cast<FT_Face>(ftFace), codePoint);
}

double SCCairoFont::Advance(unsigned glyph, double size) const {
    FT_Fixed advance = 0;
    if (FT_Get_Advance(static_cast<FT_Face>(ftFace), glyph, FT_LOAD_NO_SCALE, &advance) != 0)
        return 0;
    // For example, 1024 units at size 12 in a face of 2048 units per em give 6 points.
    return advance * size / unitsPerEm;
}

namespace sv::platform {

namespace {
std::mutex gMutex;
} // namespace

const SCCairoFont* CairoFontForSpec(const SVFontSpec& spec) {
    std::lock_guard<std::mutex> lock(gMutex);
    FontLibrary& library = Library();
    const bool bold = (spec.GetStyle() & SVFontSpec::kBold) != 0;
    const bool italic = (spec.GetStyle() & SVFontSpec::kItalic) != 0;
    // The size is not part of the key: one entry serves all sizes of a name and style.
    const auto key = std::make_tuple(spec.GetName(), bold, italic);
    auto found = library.bySpec.find(key);
    if (found != library.bySpec.end())
        return found->second;
    auto& manager = SVFontMappingMgr::GetInstance();
    const std::string family = manager ? manager->GetMappedFontName(spec.GetName()) : spec.GetName();
    const std::string file = MatchFontFile(family, 12, bold, italic);
    const SCCairoFont* font = file.empty() ? nullptr : Open(library, file, 0);
    // A null result is stored too, so a spec without a font is not searched for again.
    library.bySpec.emplace(key, font);
    return font;
}

const SCCairoFont* CairoFontForFile(const std::string& file, int index) {
    if (file.empty())
        return nullptr;
    std::lock_guard<std::mutex> lock(gMutex);
    return Open(Library(), file, index);
}

} // namespace sv::platform
