/*
 * Finds fonts through fontconfig and gives their metrics at a size. The lookups by name, family or
 * traits all go through matched, which makes a request, takes its best match and has font_for open
 * the face. A font keeps both its face and its request: copies at other sizes share them, and
 * fallback_for puts further questions to the same request. Metrics are worked out from the face's
 * units on each call, so only mSize sets one size of a font apart from another.
 */
#include "galley/glue/gal_font.h"

#include "core/strings/SVEncodings.h"
#include "galley/glue/gal_font_face.h"
#include "galley/glue/gal_font_request.h"

#include <fontconfig/fontconfig.h>

#include <cmath>
#include <functional>
#include <utility>

namespace {

// Zero, negative and NaN sizes all fail the comparison and take the default.
double usable_size(double size) { return size > 0 ? size : gal_font::default_size; }

// The 0 to 15 weight scale of the font traits: 5 is regular (book), 9 bold.
int fontconfig_weight(int weight)
{
    static constexpr int weights[16] = {FC_WEIGHT_THIN, FC_WEIGHT_THIN, FC_WEIGHT_EXTRALIGHT, FC_WEIGHT_LIGHT,
        FC_WEIGHT_BOOK, FC_WEIGHT_REGULAR, FC_WEIGHT_MEDIUM, FC_WEIGHT_DEMIBOLD, FC_WEIGHT_DEMIBOLD, FC_WEIGHT_BOLD,
        FC_WEIGHT_EXTRABOLD, FC_WEIGHT_BLACK, FC_WEIGHT_EXTRABLACK, FC_WEIGHT_EXTRABLACK, FC_WEIGHT_EXTRABLACK,
        FC_WEIGHT_EXTRABLACK};
    // Weights off the scale use its nearest end: -1 reads entry 0 and 20 reads entry 15.
    return weights[weight < 0 ? 0 : weight > 15 ? 15 : weight];
}

// Family names compare as fontconfig compares them: blanks and the case of ASCII letters do not count.
bool same_family(const std::string& a, const std::string& b)
{
    // Only the space character is dropped and only A to Z are lowered, so "DejaVu Sans" equals
    // "dejavusans" while other UTF-8 bytes must match exactly.
    auto folded = [](const std::string& name) {
        std::string result;
        for (char c : name)
            if (c != ' ')
                result.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
        return result;
    };
    return folded(a) == folded(b);
}

// The name the font reports: the one asked for when the font carries it, else its first.
const std::string* family_named(const gal_font_request::match& found, const std::string& asked)
{
    for (const std::string& family : found.families)
        if (same_family(family, asked))
            return &family;
    // Null means that no name fits: font_for then takes the first family, while matched refuses
    // the font if the family was required. A non-null result points into found.families and lives
    // no longer than that match.
    return nullptr;
}

uint32_t traits_of(const gal_font_request::match& found, const gal_font_face& face)
{
    uint32_t traits = 0;
    // Traits describe the font found, not the one asked for. Oblique counts as italic, and a
    // demibold font is not marked bold.
    if (found.slant != FC_SLANT_ROMAN)
        traits |= gal_font::trait_italic;
    if (found.weight >= FC_WEIGHT_BOLD)
        traits |= gal_font::trait_bold;
    if (found.spacing >= FC_DUAL || face.fixed_width())
        traits |= gal_font::trait_monospace;
    return traits;
}

std::shared_ptr<const gal_font> font_for(const std::shared_ptr<const gal_font_request>& request,
    const gal_font_request::match& found, const std::string& asked, double size)
{
    auto face = gal_font_face::open(found.file, found.index);
    if (!face)
        return nullptr;
    const std::string* named = family_named(found, asked);
    const std::string family = named ? *named : found.families.empty() ? std::string() : found.families.front();
    const uint32_t traits = traits_of(found, *face);
    return std::make_shared<const gal_font>(std::move(face), request, sv::ToUTF16(family), traits, size);
}

// The best match for a request; with must_be_family, null unless the font carries the family.
std::shared_ptr<const gal_font> matched(const std::string& family, int weight, int slant, double size,
    bool must_be_family)
{
    auto request = gal_font_request::make(family, weight, slant);
    if (!request)
        return nullptr;
    const auto found = request->best();
    // Fontconfig offers its nearest font even when the family is not installed, so only comparing
    // names shows whether the family was really found.
    if (!found || (must_be_family && !family_named(*found, family)))
        return nullptr;
    return font_for(request, *found, family, usable_size(size));
}

int slant_of(uint32_t traits) { return (traits & gal_font::trait_italic) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN; }

} // namespace

// The face must not be null, since the metrics read it unchecked. The request may be null;
// fallback_for then finds nothing.
gal_font::gal_font(std::shared_ptr<const gal_font_face> face, std::shared_ptr<const gal_font_request> request,
    std::u16string family, uint32_t traits, double size)
    : mFace(std::move(face)), mRequest(std::move(request)), mFamily(std::move(family)), mTraits(traits), mSize(size)
{
}

std::shared_ptr<const gal_font> gal_font::with_name(std::u16string_view family, double size)
{
    return matched(sv::ToUTF8(std::u16string(family)), FC_WEIGHT_REGULAR, FC_SLANT_ROMAN, size, false);
}

std::shared_ptr<const gal_font> gal_font::with_family(std::u16string_view family, uint32_t traits, int weight,
    double size)
{
    int wanted = fontconfig_weight(weight);
    // The bold trait only raises a weight: 5 becomes bold, while 11, already black, stays as it
    // is.
    if ((traits & trait_bold) && wanted < FC_WEIGHT_BOLD)
        wanted = FC_WEIGHT_BOLD;
    return matched(sv::ToUTF8(std::u16string(family)), wanted, slant_of(traits), size, true);
}

std::shared_ptr<const gal_font> gal_font::with_traits(std::u16string_view family, uint32_t traits, double size)
{
    const int weight = (traits & trait_bold) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR;
    return matched(sv::ToUTF8(std::u16string(family)), weight, slant_of(traits), size, false);
}

std::shared_ptr<const gal_font> gal_font::user_font(double size)
{
    // This is a generic name that fontconfig resolves to a configured font, so the font normally
    // reports its own family name instead.
    return matched("sans-serif", FC_WEIGHT_REGULAR, FC_SLANT_ROMAN, size, false);
}

std::shared_ptr<const gal_font> gal_font::copy_at_size(double size) const
{
    return std::make_shared<const gal_font>(mFace, mRequest, mFamily, mTraits, usable_size(size));
}

std::shared_ptr<const gal_font> gal_font::fallback_for(char32_t character) const
{
    if (!mRequest)
        return nullptr;
    const auto found = mRequest->covering(character, mFace->file(), mFace->index());
    if (!found)
        return nullptr;
    // The stand-in keeps this font's request, so that its own gaps are filled in the same order.
    return font_for(mRequest, *found, std::string(), mSize);
}

double gal_font::scale() const { return mSize / mFace->units_per_em(); }
double gal_font::ascent() const { return mFace->ascender() * scale(); }
// The face's descender is negative below the baseline, and the sign is turned to give a positive
// depth: -200 in 1000 units at size 12 gives 2.4.
double gal_font::descent() const { return -mFace->descender() * scale(); }

double gal_font::leading() const
{
    // The gap is what the line height leaves after ascender and descender: 1200 - (800 + 200) =
    // 200 units. A height smaller than their sum gives no leading.
    const int32_t gap = mFace->height() - (mFace->ascender() - mFace->descender());
    return gap > 0 ? gap * scale() : 0.0;
}

double gal_font::typo_ascent() const
{
    // A positive typographic ascender is the test in all three typo methods, so that ascent,
    // descent and leading come from the same set of values.
    return mFace->typo_ascender() > 0 ? mFace->typo_ascender() * scale() : ascent();
}

double gal_font::typo_descent() const
{
    return mFace->typo_ascender() > 0 ? -mFace->typo_descender() * scale() : descent();
}

double gal_font::typo_leading() const
{
    if (mFace->typo_ascender() <= 0)
        return leading();
    return mFace->typo_line_gap() > 0 ? mFace->typo_line_gap() * scale() : 0.0;
}

gal_rect gal_font::bounding_box() const
{
    const double s = scale();
    return gal_rect{mFace->box_left() * s, mFace->box_bottom() * s,
        (mFace->box_right() - mFace->box_left()) * s, (mFace->box_top() - mFace->box_bottom()) * s};
}

const std::string& gal_font::file() const { return mFace->file(); }
int gal_font::face_index() const { return mFace->index(); }
uint32_t gal_font::units_per_em() const { return mFace->units_per_em(); }
// Glyph 0 is the font's missing-glyph shape, so it counts as no glyph.
bool gal_font::has_glyph(char32_t character) const { return mFace->glyph_for(character) != 0; }

// Faces are compared by pointer, so copies made by copy_at_size match when their sizes do.
bool gal_font::same_font(const gal_font& other) const { return mFace == other.mFace && mSize == other.mSize; }

uint64_t gal_font::hash() const
{
    const uint64_t file = std::hash<std::string>()(mFace->file());
    const uint64_t size = std::hash<double>()(mSize);
    // Fonts equal under same_font share file, index and size, and so hash alike. Different fonts
    // may collide, so equal hashes still need same_font.
    return file ^ (static_cast<uint64_t>(mFace->index()) * 0x9E3779B97F4A7C15ULL) ^ (size << 1);
}
