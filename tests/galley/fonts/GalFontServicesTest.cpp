#include "galley/GalleyTestFonts.h"
#include "galley/fonts/gal_font_state.h"
#include "galley/fonts/gal_line_cache.h"
#include "galley/glue/gal_font.h"
#include "galley/support/GalleyTestDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

void set_name(font_rec* font, std::u16string_view name)
{
    font->font_name[0] = static_cast<char16_t>(name.size());
    std::copy(name.begin(), name.end(), font->font_name + 1);
    std::fill(font->font_name + 1 + name.size(), font->font_name + gal_font_name_units, u'\0');
}

font_rec named(std::u16string_view name)
{
    font_rec font{};
    set_name(&font, name);
    return font;
}

class GalFontServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(GalleyTestFonts::Load());
        gal_flush_font_states();
        script = named(u"Courier Scrivora");
        style = doc.plain_style();
        style.point = 12 << 16;
    }
    // The fonts go before the test process shuts fontconfig down.
    void TearDown() override
    {
        gal_flush_font_states();
        gal_flush_line_cache();
        gal_release_font_cache();
    }

    GalleyTestDocument doc;
    font_rec script{};
    style_info style{};
};

TEST_F(GalFontServicesTest, FamiliesClassifyByNameAndPitch)
{
    const struct {
        const char16_t* name;
        int16_t code;
    } cases[] = {
        {u"Courier Scrivora", 134},
        {u"Courier Prime", 6},
        {u"DejaVu Sans Mono", 1},
        {u"DejaVu Sans", 2},
        {u"No Such Family Anywhere", 2},
        {u"", 2},
    };
    for (const auto& c : cases) {
        font_rec font = named(c.name);
        gal_classify_font(&font);
        EXPECT_EQ(font.font_class, c.code) << std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name));
    }
}

// The class of the current font, asked again and again as every measure asks it, is the one a
// record filled from the font gives, for fixed, proportional and unknown families, style keys in
// and out of the fixed-pitch range, each font asked after another and after itself, fonts taking
// turns as the runs of a line do, and a font made again for a family asked before.
TEST_F(GalFontServicesTest, TheCurrentFontsClassIsThatOfARecordFilledFromIt)
{
    struct Asked {
        const char16_t* family;
        int64_t key;
    };
    const Asked asked[] = {{u"Courier Scrivora", 0}, {u"Courier Scrivora", 0}, {u"DejaVu Sans", 0},
        {u"DejaVu Sans", 1200}, {u"DejaVu Sans", 1200}, {u"DejaVu Sans Mono", 0}, {u"Courier Prime", 7},
        {u"No Such Family Anywhere", 0}, {u"No Such Family Anywhere", 1000}, {u"Courier Scrivora", 1000},
        {u"Courier Scrivora", 0}, {u"DejaVu Sans", 1200}, {u"Courier Scrivora", 0}, {u"DejaVu Sans", 1200},
        {u"DejaVu Sans Mono", 0}, {u"Courier Scrivora", 1000}, {u"DejaVu Sans", 0}, {u"Courier Prime", 7},
        {u"DejaVu Sans Mono", 0}, {u"Courier Scrivora", 0}};
    for (int round = 0; round < 2; ++round) {
        for (const Asked& a : asked) {
            const std::u16string_view family(a.family);
            SCOPED_TRACE(std::string(family.begin(), family.end()) + " " + std::to_string(a.key) + " round " +
                std::to_string(round));
            gal_font_state state;
            state.font = gal_font::with_name(family, 12);
            ASSERT_NE(state.font, nullptr);
            state.style_key = a.key;
            font_rec filled{};
            gal_current_font_name(&state, &filled);
            EXPECT_EQ(gal_current_font_class(&state), filled.font_class);
            EXPECT_EQ(gal_current_font_class(&state), filled.font_class);
        }
    }
    const gal_font_state none;
    EXPECT_EQ(gal_current_font_class(nullptr), 0);
    EXPECT_EQ(gal_current_font_class(&none), 0);
}

// The script font sets 12-point lines exactly 12 points apart (ascent 10, descent 2, no
// leading), so the 648 points of text on a US Letter page at the default layout hold 54 lines.
TEST_F(GalFontServicesTest, TheScriptFontSetsTwelvePointLines)
{
    gal_style_init_proc(doc.rec(), &style, &script);
    EXPECT_EQ(style.ascent, 10);
    EXPECT_EQ(style.descent, 2);
    EXPECT_EQ(style.leading, 0);
    EXPECT_EQ(648 / (style.ascent + style.descent + style.leading), 54);

    gal_font_metrics metrics;
    gal_get_font_metrics(doc.rec(), &metrics, 0);
    EXPECT_EQ(metrics.widest, static_cast<int16_t>(gal_current_font_state()->font->bounding_box().width));
    EXPECT_TRUE(gal_is_fixed_pitch_font(gal_current_font_state()));
    EXPECT_EQ(doc->port.font_state, gal_current_font_state());
}

// The metrics of the installed font, asked for again and again as styles are looked up, are those
// a cold cache measures: for fonts in turn, back to one measured before, the same font twice, and
// after the cache is let go.
TEST_F(GalFontServicesTest, FontMetricsAskedAgainAreThoseOfAColdCache)
{
    struct Face {
        const char16_t* name;
        int64_t points;
        int16_t bold;
    };
    const Face faces[] = {{u"Courier Scrivora", 12, 0}, {u"DejaVu Sans", 12, 0}, {u"Courier Scrivora", 12, 0},
        {u"Courier Scrivora", 12, 0}, {u"Courier Scrivora", 18, 0}, {u"DejaVu Sans", 12, 1}, {u"DejaVu Sans Mono", 9, 0},
        {u"Courier Scrivora", 12, 0}};
    const auto measure = [&](const Face& face, bool cold) {
        if (cold) {
            gal_flush_font_states();
            gal_release_font_cache();
        }
        font_rec font = named(face.name);
        style_info sized = style;
        sized.point = face.points << 16;
        sized.styles[0] = face.bold;
        gal_set_font_state(doc.rec(), &sized, &font);
        gal_font_metrics metrics;
        gal_get_font_metrics(doc.rec(), &metrics, 0);
        return metrics;
    };
    std::vector<gal_font_metrics> warm;
    for (const Face& face : faces)
        warm.push_back(measure(face, false));
    for (size_t i = 0; i < std::size(faces); ++i) {
        SCOPED_TRACE(i);
        const gal_font_metrics cold = measure(faces[i], true);
        EXPECT_EQ(warm[i].ascent, cold.ascent);
        EXPECT_EQ(warm[i].descent, cold.descent);
        EXPECT_EQ(warm[i].leading, cold.leading);
        EXPECT_EQ(warm[i].widest, cold.widest);
        // The scaled metrics of the same font are measured apart from the unscaled ones.
        gal_font_metrics scaled;
        gal_get_font_metrics(doc.rec(), &scaled, 1);
        gal_font_metrics again;
        gal_get_font_metrics(doc.rec(), &again, 0);
        EXPECT_EQ(again.ascent, cold.ascent);
        EXPECT_EQ(again.widest, cold.widest);
    }
    EXPECT_NE(warm[0].ascent, warm[4].ascent);
}

// Installing styles one after another, the same one again among them, leaves the current state
// (font, colour, key) and the document's port as installing each into fresh font states does:
// keyed and unkeyed styles, one key for two fonts, an empty family (the default font's), a clear
// between, a few styles installed in turn and sizes past the largest font.
TEST_F(GalFontServicesTest, InstallingAStyleAgainLeavesTheStateAColdInstallLeaves)
{
    struct Install {
        const char16_t* family;
        int64_t points;
        int16_t bold;
        uint16_t red;
        int64_t key;
        bool clear_before = false;
    };
    const Install installs[] = {{u"Courier Scrivora", 12, 0, 0, 0}, {u"Courier Scrivora", 12, 0, 0, 0},
        {u"Courier Scrivora", 12, 1, 0, 0}, {u"Courier Scrivora", 12, 1, 0, 0}, {u"Courier Scrivora", 12, 1, 900, 0},
        {u"DejaVu Sans", 10, 0, 0, 7}, {u"DejaVu Sans", 10, 0, 0, 7}, {u"Courier Scrivora", 12, 0, 0, 7},
        {u"Courier Scrivora", 12, 0, 0, 7}, {u"DejaVu Sans", 10, 0, 0, 7}, {u"", 12, 0, 0, 0}, {u"", 12, 0, 0, 0},
        {u"Courier Scrivora", 12, 0, 0, 0, true}, {u"Courier Scrivora", 12, 0, 0, 0}, {u"Courier Scrivora", 14, 0, 0, 3},
        {u"Courier Scrivora", 14, 0, 0, 3}, {u"Courier Scrivora", 12, 0, 0, 0}, {u"Courier Scrivora", 12, 1, 0, 0},
        {u"Courier Scrivora", 12, 0, 0, 0}, {u"DejaVu Sans", 10, 0, 0, 0}, {u"Courier Scrivora", 12, 1, 500, 0},
        {u"", 12, 1, 0, 0}, {u"Courier Scrivora", 12, 0, 0, 0}, {u"Courier Scrivora", 5000, 0, 0, 0},
        {u"Courier Scrivora", 4096, 0, 0, 0}, {u"Courier Scrivora", 5000, 0, 0, 0}, {u"DejaVu Sans", 10, 0, 0, 0}};
    struct Seen {
        std::u16string family;
        double size = 0;
        gal_rgba color;
        int64_t key = 0;
        bool port = false;
    };
    const auto install = [&](const Install& in) {
        font_rec font = named(in.family);
        style_info sized = style;
        sized.point = in.points << 16;
        sized.styles[0] = in.bold;
        sized.fg_color.red = in.red;
        sized.user_id = in.key;
        doc->port.font_state = nullptr;
        gal_set_font_state(doc.rec(), &sized, &font);
        const gal_font_state* state = gal_current_font_state();
        Seen seen;
        if (state->font) {
            seen.family = state->font->family_name();
            seen.size = state->font->size();
        }
        seen.color = state->color;
        seen.key = state->style_key;
        seen.port = doc->port.font_state == state;
        return seen;
    };
    std::vector<Seen> warm;
    for (const Install& in : installs) {
        if (in.clear_before)
            gal_clear_font_state();
        warm.push_back(install(in));
    }
    for (size_t i = 0; i < std::size(installs); ++i) {
        SCOPED_TRACE(i);
        gal_flush_font_states();
        // The state the install before left, then this one installed over it.
        if (i > 0 && !installs[i].clear_before)
            install(installs[i - 1]);
        const Seen cold = install(installs[i]);
        EXPECT_TRUE(warm[i].family == cold.family);
        EXPECT_EQ(warm[i].size, cold.size);
        EXPECT_EQ(warm[i].color.red, cold.color.red);
        EXPECT_EQ(warm[i].key, cold.key);
        EXPECT_EQ(warm[i].port, cold.port);
        EXPECT_TRUE(warm[i].port);
    }
}

// Styles initialised again and again, as a text's runs are, get every field a cold initialisation
// gives them: the same style twice, styles raised, lowered or double-underlined, another font or
// size, a font record with another class hint, the document's attributes changed between, and a
// style given again after its fields were set by an earlier initialisation.
TEST_F(GalFontServicesTest, AStyleInitialisedAgainIsTheOneAColdInitialisationGives)
{
    struct Init {
        const char16_t* family;
        int64_t points;
        int slot;       // an attribute slot set, or -1
        int16_t value;
        int16_t hint;   // the font record's class hint
        int64_t attributes;
    };
    const Init inits[] = {{u"Courier Scrivora", 12, -1, 0, 0, 0}, {u"Courier Scrivora", 12, -1, 0, 0, 0},
        {u"Courier Scrivora", 12, 0, -1, 0, 0}, {u"Courier Scrivora", 12, 12, 30, 0, 0},
        {u"Courier Scrivora", 12, 13, 2, 0, 0}, {u"Courier Scrivora", 12, 7, 1, 0, 0},
        {u"Courier Scrivora", 12, 7, 1, 0, 0x40000000}, {u"Courier Scrivora", 12, -1, 0, 0, 0x4},
        {u"Courier Scrivora", 12, -1, 0, 0, 0}, {u"DejaVu Sans", 12, -1, 0, 0, 0}, {u"Courier Scrivora", 18, -1, 0, 0, 0},
        {u"Courier Scrivora", 12, -1, 0, -1, 0}, {u"Courier Scrivora", 12, -1, 0, 1, 0},
        {u"Courier Scrivora", 12, -1, 0, 0, 0}, {u"Courier Scrivora", 12, 18, 1, 0, 0}};
    const auto initialise = [&](const Init& in, const style_info* given) {
        font_rec font = named(in.family);
        font.font_class_hint = in.hint;
        style_info sized = given ? *given : style;
        if (!given) {
            sized.point = in.points << 16;
            sized.shift_verb = 1;
            if (in.slot >= 0)
                sized.styles[in.slot] = in.value;
        }
        doc->attributes = in.attributes;
        gal_style_init_proc(doc.rec(), &sized, &font);
        return sized;
    };
    const int64_t attributes = doc->attributes;
    std::vector<style_info> warm;
    for (int round = 0; round < 2; ++round)
        for (const Init& in : inits)
            warm.push_back(initialise(in, nullptr));
    // Each result given back as it is, then the first round's results in the second's order.
    for (size_t i = 0; i < std::size(inits); ++i)
        warm.push_back(initialise(inits[i], &warm[i]));
    for (size_t i = 0; i < warm.size(); ++i) {
        SCOPED_TRACE(i);
        const size_t at = i % std::size(inits);
        gal_flush_font_states();
        const style_info cold = initialise(inits[at], i < 2 * std::size(inits) ? nullptr : &warm[at]);
        EXPECT_EQ(std::memcmp(&warm[i], &cold, sizeof(style_info)), 0);
        EXPECT_EQ(warm[i].ascent, cold.ascent);
        EXPECT_EQ(warm[i].leading, cold.leading);
        EXPECT_EQ(warm[i].class_bits, cold.class_bits);
    }
    doc->attributes = attributes;
}

// The slot bits a style is initialised with are the bits of its slots read one by one: each slot
// alone at values with only a low, only a high or every bit set, every slot, every other slot and
// none (bits 3 to 6 always off, bit 2 off where the style draws decorations).
TEST_F(GalFontServicesTest, TheSlotBitsOfAnInitialisedStyleAreThoseOfItsSlotsOneByOne)
{
    std::vector<style_info> given;
    for (int slot = 0; slot < gal_style_slot_count; ++slot) {
        for (const int16_t value : {int16_t(-1), int16_t(1), int16_t(0x100), int16_t(INT16_MIN)}) {
            style_info one = style;
            one.styles[slot] = value;
            given.push_back(one);
        }
    }
    style_info every = style;
    style_info alternate = style;
    for (int slot = 0; slot < gal_style_slot_count; ++slot) {
        every.styles[slot] = int16_t(slot + 1);
        alternate.styles[slot] = slot % 2 == 0 ? int16_t(-1) : int16_t(0);
    }
    given.push_back(every);
    given.push_back(alternate);
    given.push_back(style);
    for (size_t i = 0; i < given.size(); ++i) {
        SCOPED_TRACE(i);
        style_info initialised = given[i];
        gal_style_init_proc(doc.rec(), &initialised, &script);
        int64_t expected = gal_styles_to_bits(&given[i]) & ~int64_t(0x78);
        if (gal_style_decorations(&given[i]) != 0)
            expected &= ~int64_t(0x4);
        EXPECT_EQ(initialised.machine_var, expected);
    }
}

TEST_F(GalFontServicesTest, InitAddsRaisedLoweredAndDoubleLineRoom)
{
    style.shift_verb = 1;
    style.styles[12] = 50; // raised by half the height: 10 + 6
    gal_style_init_proc(doc.rec(), &style, &script);
    EXPECT_EQ(style.ascent, 16);
    EXPECT_EQ(style.descent, 2);

    style_info lowered = doc.plain_style();
    lowered.point = 12 << 16;
    lowered.styles[13] = 3;
    lowered.styles[7] = 1; // a double line takes 2 points of leading
    gal_style_init_proc(doc.rec(), &lowered, &script);
    EXPECT_EQ(lowered.descent, 5);
    EXPECT_EQ(lowered.leading, 2);
    EXPECT_EQ(lowered.right_overhang, 0);
    EXPECT_NE(lowered.machine_var & (1 << 7), 0);
}

TEST_F(GalFontServicesTest, StylesOfOneFamilySizeAndTraitsShareAFont)
{
    style_info other = style;
    other.fg_color = color_value{0xFFFF, 0, 0, 0};
    const auto first = gal_get_ns_font(doc.rec(), &script, &style, nullptr);
    const auto second = gal_get_ns_font(doc.rec(), &script, &other, nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    other.styles[0] = 1;
    EXPECT_NE(gal_get_ns_font(doc.rec(), &script, &other, nullptr), first);
    EXPECT_EQ(gal_style_font_traits(&other), 2);

    // An empty name takes the globals' default font.
    set_name(&doc.globals()->default_font, u"Courier Scrivora");
    font_rec empty{};
    EXPECT_EQ(gal_get_ns_font(doc.rec(), &empty, &style, nullptr), first);
}

// The cache answers a key asked again right away (the last one found) as it answers it after
// other keys: with the font it made for that key first.
TEST_F(GalFontServicesTest, AFontAskedAgainIsTheOneMadeForItsKeyWhateverWasAskedBetween)
{
    const struct {
        const char16_t* family;
        int points;
        bool bold;
    } keys[] = {{u"Courier Scrivora", 12, false}, {u"Courier Scrivora", 12, true}, {u"DejaVu Sans", 12, false},
        {u"Courier Scrivora", 14, false}, {u"DejaVu Sans", 12, true}};
    std::vector<std::shared_ptr<const gal_font>> made;
    auto ask = [this](const auto& key) {
        font_rec font = named(key.family);
        style_info asked = style;
        asked.point = key.points << 16;
        asked.styles[0] = key.bold ? 1 : 0;
        return gal_get_ns_font(doc.rec(), &font, &asked, nullptr);
    };
    for (const auto& key : keys)
        made.push_back(ask(key));
    for (const size_t order : {0, 0, 1, 1, 0, 2, 4, 2, 3, 3, 1, 4, 0}) {
        EXPECT_EQ(ask(keys[order]), made[order]) << order;
        EXPECT_EQ(made[order]->size(), keys[order].points);
    }
}

// Files naming fonts nobody has: each name, however many there are, is given the one font that
// stands in for such names at that size and traits, equal to what a cold cache gives the name, and
// the cache holds a bounded number of fonts whatever it is asked; a font it let go is made again
// equal to the one it held. Installed styles of those names take the same stand-in.
TEST_F(GalFontServicesTest, ManyUnknownFamiliesShareTheirStandInAndKeepTheCacheBounded)
{
    auto ask = [this](const std::u16string& family, int points, bool bold) {
        font_rec font = named(family);
        style_info asked = style;
        asked.point = int64_t(points) << 16;
        asked.styles[0] = bold ? 1 : 0;
        return gal_get_ns_font(doc.rec(), &font, &asked, nullptr);
    };
    const auto cold_stand_in = [&](const std::u16string& family, int points, bool bold) {
        gal_flush_font_states();
        gal_release_font_cache();
        return ask(family, points, bold);
    };
    struct Case {
        int points;
        bool bold;
    };
    const Case cases[] = {{12, false}, {12, true}, {18, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.points) + (c.bold ? " bold" : ""));
        const auto cold = cold_stand_in(u"No Such Family 0", c.points, c.bold);
        ASSERT_NE(cold, nullptr);
        const auto script_font = ask(u"Courier Scrivora", 12, false);
        std::shared_ptr<const gal_font> first;
        size_t most = 0;
        for (int n = 0; n < 600; ++n) {
            const std::u16string family = u"No Such Family " + std::u16string(1, char16_t(u'A' + n % 26)) +
                std::u16string(size_t(1 + n / 26), u'x');
            const auto found = ask(family, c.points, c.bold);
            ASSERT_NE(found, nullptr);
            if (!first)
                first = found;
            EXPECT_EQ(found, first) << "one font stands in for every unknown name";
            EXPECT_TRUE(found->same_font(*cold));
            EXPECT_EQ(found->family_name(), cold->family_name());
            EXPECT_EQ(found->symbolic_traits(), cold->symbolic_traits());
            most = std::max(most, gal_font_cache_size());
        }
        EXPECT_LE(most, 64u);
        // Installing a style of an unknown name takes the stand-in.
        font_rec unknown = named(u"No Such Family Installed");
        style_info installed = style;
        installed.point = int64_t(c.points) << 16;
        installed.styles[0] = c.bold ? 1 : 0;
        gal_set_font_state(doc.rec(), &installed, &unknown);
        EXPECT_EQ(gal_current_font_state()->font, first);
        // The script font, let go meanwhile, is made again as it was.
        const auto again = ask(u"Courier Scrivora", 12, false);
        ASSERT_NE(again, nullptr);
        EXPECT_TRUE(again->same_font(*script_font));
        EXPECT_EQ(again->family_name(), script_font->family_name());
    }

    // Many sizes of one family: the least recently used go, the one in use stays.
    gal_release_font_cache();
    const auto kept = ask(u"DejaVu Sans", 12, false);
    for (int points = 1; points <= 300; ++points) {
        ASSERT_NE(ask(u"DejaVu Sans", points, points % 2 == 0), nullptr);
        EXPECT_EQ(ask(u"DejaVu Sans", 12, false), kept) << points;
        EXPECT_LE(gal_font_cache_size(), 64u);
    }
}

// Styles installed in turn take the font the cache holds for their family, size and traits, as a
// look-up in the cache gives it; once the cache let its fonts go, the fonts it makes again.
TEST_F(GalFontServicesTest, AStyleInstalledAgainTakesTheFontTheCacheHoldsForIt)
{
    const struct {
        const char16_t* family;
        int points;
        bool bold;
    } styles[] = {{u"Courier Scrivora", 12, false}, {u"Courier Scrivora", 12, true}, {u"DejaVu Sans", 12, false},
        {u"Courier Scrivora", 14, false}, {u"", 12, true}};
    const auto install = [this](const auto& in) {
        font_rec font = named(in.family);
        style_info sized = style;
        sized.point = in.points << 16;
        sized.styles[0] = in.bold ? 1 : 0;
        gal_set_font_state(doc.rec(), &sized, &font);
        EXPECT_EQ(gal_current_font_state()->font, gal_get_ns_font(doc.rec(), &font, &sized, nullptr));
        return gal_current_font_state()->font;
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        std::vector<std::shared_ptr<const gal_font>> first;
        for (const auto& in : styles)
            first.push_back(install(in));
        for (const size_t order : {0, 1, 0, 2, 4, 1, 3, 3, 0, 4}) {
            EXPECT_EQ(install(styles[order]), first[order]) << order;
        }
        // Without the fonts kept by the state, the cache makes new ones.
        gal_flush_font_states();
        gal_release_font_cache();
        first.clear();
    }
}

// Styles that share a style key but not their colour or font each get their own.
TEST_F(GalFontServicesTest, AStyleKeyNeverGivesAnotherStylesFontOrColour)
{
    style.user_id = 77;
    gal_set_font_state(doc.rec(), &style, &script);
    const auto script_font = gal_current_font_state()->font;

    style_info red = style;
    red.fg_color = color_value{0xFFFF, 0, 0, 0};
    gal_set_font_state(doc.rec(), &red, &script);
    EXPECT_EQ(gal_current_font_state()->color.red, 1.0);
    EXPECT_EQ(gal_current_font_state()->font, script_font);

    font_rec sans = named(u"DejaVu Sans");
    gal_set_font_state(doc.rec(), &red, &sans);
    EXPECT_EQ(gal_current_font_state()->font->family_name(), u"DejaVu Sans");

    gal_set_font_state(doc.rec(), &red, &sans); // the mapped state again
    EXPECT_EQ(gal_current_font_state()->style_key, 77);
    EXPECT_EQ(gal_current_font_state()->font->family_name(), u"DejaVu Sans");
}

TEST_F(GalFontServicesTest, ScaledFontsFollowTheDocumentScale)
{
    gal_set_font_state(doc.rec(), &style, &script);
    doc->scale.scale = (2 << 16) | 1; // 2:1
    const auto scaled = gal_get_scaled_ctfont(doc.rec(), true);
    ASSERT_NE(scaled, nullptr);
    EXPECT_EQ(scaled->size(), 24);
    EXPECT_EQ(gal_get_scaled_ctfont(doc.rec(), true), scaled);
    EXPECT_EQ(gal_get_scaled_ctfont(doc.rec(), false)->size(), 12);
    gal_font_metrics metrics;
    gal_get_font_metrics(doc.rec(), &metrics, 1);
    EXPECT_EQ(metrics.ascent, 19); // 0.8 em of 24 points, rounded
    EXPECT_EQ(metrics.descent, 5);
    doc->scale.scale = 0;
}

TEST_F(GalFontServicesTest, ClosingThePortClearsTheFontItHolds)
{
    gal_set_font_state(doc.rec(), &style, &script);
    ASSERT_NE(gal_current_font_state()->font, nullptr);
    gal_port port;
    gal_open_port(doc.globals(), nullptr, 0, &port);
    port.font_state = gal_current_font_state();
    gal_close_port(0, &port);
    EXPECT_EQ(gal_current_font_state()->font, nullptr);
}

TEST_F(GalFontServicesTest, FontInitialisationNormalisesTheRecord)
{
    font_rec font = named(u"Courier Scrivora");
    font.font_flags = 0x22A;
    gal_font_init_proc(doc.rec(), &font);
    EXPECT_EQ(font.font_flags, 0x204);
    EXPECT_EQ(font.font_charset_flag, 3);
    EXPECT_EQ(font.font_class, 134);

    font_rec long_name{};
    long_name.font_name[0] = 64;
    std::fill(long_name.font_name + 1, long_name.font_name + 65, u'x');
    gal_font_init_proc(doc.rec(), &long_name);
    EXPECT_EQ(long_name.font_name[0], 63);
    EXPECT_EQ(long_name.font_name[64], u'\0');

    font_rec blank{};
    blank.font_flags = 0x20;
    gal_font_init_proc(doc.rec(), &blank);
    EXPECT_EQ(blank.font_flags, 0x20);
}

} // namespace

// Point sizes come from files: a font is made at most at 4,096 points, and its metrics saturate
// rather than wrap, whatever the size; a negative size takes the user font's size.
TEST_F(GalFontServicesTest, PointSizesPastTheLargestFontMeasureAsTheLargest)
{
    const auto metrics_at = [&](int64_t points) {
        style_info sized = style;
        sized.point = points * 65536;
        gal_set_font_state(doc.rec(), &sized, &script);
        gal_font_metrics metrics;
        gal_get_font_metrics(doc.rec(), &metrics, 0);
        return metrics;
    };
    const gal_font_metrics largest = metrics_at(4096);
    EXPECT_GT(largest.ascent, 3000);
    EXPECT_GT(largest.widest, 0);
    for (const int64_t points : {int64_t(5000), int64_t(1000000), int64_t(1) << 40}) {
        SCOPED_TRACE(points);
        const gal_font_metrics metrics = metrics_at(points);
        EXPECT_EQ(metrics.ascent, largest.ascent);
        EXPECT_EQ(metrics.descent, largest.descent);
        EXPECT_EQ(metrics.widest, largest.widest);
    }
    const gal_font_metrics negative = metrics_at(-40);
    EXPECT_GE(negative.ascent, 0);
    EXPECT_LT(negative.ascent, 100);
}
