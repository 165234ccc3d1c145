#pragma once

#include "galley/glue/gal_text_geometry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class gal_font_face;
class gal_font_request;

// A platform font: a face of a font file at a point size, found through fontconfig in the current
// configuration (the project's fontconfig file once it is loaded). Font objects are immutable and
// shared; the metrics are floating-point points at the font's size, read from the face's design
// values with FreeType.
class gal_font {
public:
    // Symbolic traits.
    static constexpr uint32_t trait_italic = 0x1;
    static constexpr uint32_t trait_bold = 0x2;
    static constexpr uint32_t trait_monospace = 0x400;

    // A size of 0 or less is 12 points.
    static constexpr double default_size = 12.0;

    // The font fontconfig gives for the family name at the size, regular and upright; another
    // family stands in when the name matches none. Null only when no font can be opened at all.
    static std::shared_ptr<const gal_font> with_name(std::u16string_view family, double size);
    // The family with the traits (italic 1, bold 2) at a weight on the 0 to 15 scale (5 regular,
    // 9 bold); null when the configuration has no font of that family.
    static std::shared_ptr<const gal_font> with_family(std::u16string_view family, uint32_t traits, int weight,
        double size);
    // The closest font to the family with the traits, whatever its family; null as with_name.
    static std::shared_ptr<const gal_font> with_traits(std::u16string_view family, uint32_t traits, double size);
    // The user's standard font (the configuration's sans-serif face) at the size.
    static std::shared_ptr<const gal_font> user_font(double size);

    // The same face at another size.
    std::shared_ptr<const gal_font> copy_at_size(double size) const;
    // A font of the same size that has a glyph for the character where this one has none, in
    // fontconfig's order of preference for this font's request; null when no font has one.
    std::shared_ptr<const gal_font> fallback_for(char32_t character) const;

    // The family asked for when the font carries that name (the configuration may give a file
    // further names), else the face's own first family name.
    const std::u16string& family_name() const { return mFamily; }
    uint32_t symbolic_traits() const { return mTraits; }
    double size() const { return mSize; }
    double ascent() const;
    // Positive below the baseline.
    double descent() const;
    double leading() const;
    // The typographic ascent, descent (positive below the baseline) and line gap of the face's
    // OS/2 table at this size; the ascent, descent and leading above when the face has none.
    double typo_ascent() const;
    double typo_descent() const;
    double typo_leading() const;
    // The box of all glyphs, y upwards from the baseline: the origin is its lower left.
    gal_rect bounding_box() const;

    // The face, for shaping and for drawing glyphs by their numbers from the same file.
    const gal_font_face& face() const { return *mFace; }
    const std::string& file() const;
    int face_index() const;
    uint32_t units_per_em() const;
    // Points per design unit at this size.
    double scale() const;
    bool has_glyph(char32_t character) const;

    // Fonts of one face at one size are the same font: equal, with equal hashes.
    bool same_font(const gal_font& other) const;
    uint64_t hash() const;

    gal_font(std::shared_ptr<const gal_font_face> face, std::shared_ptr<const gal_font_request> request,
        std::u16string family, uint32_t traits, double size);

private:
    std::shared_ptr<const gal_font_face> mFace;
    std::shared_ptr<const gal_font_request> mRequest;
    std::u16string mFamily;
    uint32_t mTraits;
    double mSize;
};
