#include "galley/GalleyTestFonts.h"
#include "galley/glue/gal_font.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string file_name(const gal_font& font)
{
    const std::string& path = font.file();
    return path.substr(path.rfind('/') + 1);
}

class GalFontTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(GalleyTestFonts::Load()); }
};

// The packaged Courier Prime files all call themselves Regular; the project's fontconfig file
// gives each its true weight and slant, so every style finds its own file.
TEST_F(GalFontTest, TheScriptFontFindsTheFileOfEachStyle)
{
    const struct {
        uint32_t traits;
        const char* file;
    } cases[] = {
        {0, "Courier Prime.otf"},
        {gal_font::trait_italic, "Courier Prime Italic.otf"},
        {gal_font::trait_bold, "Courier Prime Bold.otf"},
        {gal_font::trait_bold | gal_font::trait_italic, "Courier Prime Bold Italic.otf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto font = gal_font::with_family(u"Courier Scrivora", c.traits, 5, 12);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(file_name(*font), c.file);
        EXPECT_EQ(font->family_name(), u"Courier Scrivora");
        EXPECT_EQ(font->symbolic_traits(), c.traits | gal_font::trait_monospace);
    }
    // Plain text, by the product's name and by the font's own, is the Regular file.
    for (const char16_t* family : {u"Courier Scrivora", u"Courier Prime", u"courier scrivora"}) {
        const auto font = gal_font::with_name(family, 12);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(file_name(*font), "Courier Prime.otf");
        EXPECT_EQ(font->symbolic_traits(), gal_font::trait_monospace);
    }
    // A weight of 9 on the trait scale is bold without the bold trait.
    EXPECT_EQ(file_name(*gal_font::with_family(u"Courier Scrivora", 0, 9, 12)), "Courier Prime Bold.otf");
}

// The product's Devanagari family is an installed face, found by that name and by its own.
TEST_F(GalFontTest, TheDevanagariFamilyIsTheInstalledDevanagariFace)
{
    for (const char16_t* family : {u"Sans Devanagari Scrivora", u"Lohit Devanagari"}) {
        const auto font = gal_font::with_name(family, 12);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(file_name(*font), "Lohit-Devanagari.ttf");
    }
    const auto font = gal_font::with_name(u"Sans Devanagari Scrivora", 12);
    EXPECT_EQ(font->family_name(), u"Sans Devanagari Scrivora");
    EXPECT_TRUE(font->has_glyph(u'\u0915'));
}

// Courier Prime has 2048 units per em, ascender 1827, descender -838, no line gap.
TEST_F(GalFontTest, MetricsAreTheFacesDesignValuesAtTheFontsSize)
{
    const auto font = gal_font::with_name(u"Courier Scrivora", 12);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->units_per_em(), 2048u);
    EXPECT_EQ(font->size(), 12.0);
    EXPECT_EQ(font->ascent(), 10.705078125);
    EXPECT_EQ(font->descent(), 4.91015625);
    EXPECT_EQ(font->leading(), 0.0);
    const gal_rect box = font->bounding_box();
    EXPECT_EQ(box.x, -2.8125);
    EXPECT_EQ(box.y, -4.91015625);
    EXPECT_EQ(box.width, 21.626953125);
    EXPECT_EQ(box.height, 15.615234375);

    const auto larger = font->copy_at_size(24);
    EXPECT_EQ(larger->file(), font->file());
    EXPECT_EQ(larger->family_name(), font->family_name());
    EXPECT_EQ(larger->symbolic_traits(), font->symbolic_traits());
    EXPECT_EQ(larger->size(), 24.0);
    EXPECT_EQ(larger->ascent(), 2 * font->ascent());
    EXPECT_EQ(larger->bounding_box().width, 2 * box.width);
    // No size is the default size.
    EXPECT_EQ(font->copy_at_size(0)->size(), 12.0);
    EXPECT_EQ(gal_font::with_name(u"Courier Scrivora", -1)->size(), 12.0);
}

TEST_F(GalFontTest, AFamilyNoFontCarriesIsAMissForTheFamilyLookupOnly)
{
    EXPECT_EQ(gal_font::with_family(u"No Such Family Here", 0, 5, 12), nullptr);
    for (const auto& font : {gal_font::with_name(u"No Such Family Here", 12),
             gal_font::with_traits(u"No Such Family Here", gal_font::trait_bold, 12), gal_font::user_font(12)}) {
        ASSERT_NE(font, nullptr);
        EXPECT_NE(font->family_name(), u"No Such Family Here");
        EXPECT_FALSE(font->family_name().empty());
        EXPECT_EQ(font->size(), 12.0);
    }
    EXPECT_TRUE(gal_font::with_traits(u"Courier Scrivora", gal_font::trait_bold, 12)->symbolic_traits() &
                gal_font::trait_bold);
}

TEST_F(GalFontTest, FontsOfOneFaceAndSizeAreTheSameFont)
{
    const auto a = gal_font::with_name(u"Courier Scrivora", 12);
    const auto b = gal_font::with_family(u"Courier Prime", 0, 5, 12);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(a->same_font(*b));
    EXPECT_EQ(a->hash(), b->hash());
    EXPECT_FALSE(a->same_font(*a->copy_at_size(13)));
    EXPECT_NE(a->hash(), a->copy_at_size(13)->hash());
    EXPECT_FALSE(a->same_font(*gal_font::with_family(u"Courier Scrivora", gal_font::trait_bold, 5, 12)));
}

TEST_F(GalFontTest, ACharacterTheFaceLacksHasAStandInAtTheSameSize)
{
    const auto font = gal_font::with_name(u"Courier Scrivora", 12);
    EXPECT_TRUE(font->has_glyph(U'a'));
    EXPECT_FALSE(font->has_glyph(U'\u03B1'));
    const auto greek = font->fallback_for(U'\u03B1');
    ASSERT_NE(greek, nullptr);
    EXPECT_NE(greek->file(), font->file());
    EXPECT_TRUE(greek->has_glyph(U'\u03B1'));
    EXPECT_EQ(greek->size(), 12.0);
    // A private-use character of the last plane is in no font.
    EXPECT_EQ(font->fallback_for(U'\U0010FFFD'), nullptr);
}

} // namespace
