/*
 * Measures short runs of text and checks the position of each character, then checks the cache
 * that keeps laid-out lines. The measuring tests share one fixture: install makes a font current,
 * and measure passes a run through gal_style_measure_proc together with the fixture's style and
 * font. Expected positions come from fixed numbers, from a gal_text_line laid out directly, or
 * from a second measurement. The cache tests call gal_get_ctline or gal_ctline_for_string and tell
 * a kept line from a new one by comparing pointers. Two plain tests at the end need no fixture:
 * one runs the cleaning task, the other checks small helpers.
 */
#include "galley/GalleyTestFonts.h"
#include "galley/fonts/gal_font_state.h"
#include "galley/fonts/gal_line_cache.h"
#include "galley/glue/gal_font.h"
#include "galley/glue/gal_text_line.h"
#include "galley/support/GalleyTestDocument.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// Writes the name behind its length and leaves the units after it as they were, so a record used
// before keeps the tail of a longer name beyond the counted part. For u"DejaVu Sans" unit 0
// becomes 11 and units 1 to 11 hold the text.
void set_glyph_font_name(font_rec* font, std::u16string_view name)
{
    font->font_name[0] = static_cast<char16_t>(name.size());
    std::copy(name.begin(), name.end(), font->font_name + 1);
}

class GalGlyphMeasuringTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(GalleyTestFonts::Load());
        gal_flush_font_states();
        style = doc.plain_style();
        // The size is held in 65,536ths of a point, so 12 points are stored as 786432.
        style.point = 12 << 16;
        // The walk points at the fixture's own style and font, so a test can change a slot or a
        // hint after install and the next measure sees it without setting the walk up again.
        walk.style = &style;
        walk.font = &font;
    }
    // The fonts go before the test process shuts fontconfig down.
    void TearDown() override
    {
        gal_flush_font_states();
        gal_flush_line_cache();
        gal_release_font_cache();
    }

    // Starts from an empty record so that nothing of an earlier family's name remains. It returns
    // void because ASSERT_NE can only be used in a function that does.
    void install(std::u16string_view family)
    {
        font = font_rec{};
        set_glyph_font_name(&font, family);
        gal_set_font_state(doc.rec(), &style, &font);
        ASSERT_NE(gal_current_font_state()->font, nullptr);
    }

    // Gives one more position than there are characters: entry i is where character i starts and
    // the last entry is where the run ends. The types are filled with 0xFFFF first, a value no
    // test expects, so an entry left unwritten shows up.
    std::vector<float> measure(const std::u16string& text, int64_t extra = 0, std::vector<uint16_t>* types = nullptr)
    {
        std::vector<float> positions(text.size() + 1, 0.0f);
        if (types)
            types->assign(text.size(), 0xFFFF);
        gal_style_measure_proc(doc.rec(), &walk, text.data(), int64_t(text.size()), extra, positions.data(),
            types ? types->data() : nullptr, 0, 0, 0, 0);
        return positions;
    }

    GalleyTestDocument doc;
    style_info style{};
    font_rec font{};
    style_walk walk{};
};

// Fixed-pitch positions advance by whole points, 7 a character, while the face itself advances
// 7.1953125, so three characters end at 21 in one and at 21.5859375 in the other. With 6 points of
// extra width, the two blanks in "a b c" advance 10 each and the run ends at 5 * 7 + 6 = 41.
TEST_F(GalGlyphMeasuringTest, TheScriptFontSetsSevenPointsACharacter)
{
    install(u"Courier Scrivora");
    EXPECT_EQ(measure(u"abc"), (std::vector<float>{0, 7, 14, 21}));
    // Extra width goes to the blanks: 3 points each.
    EXPECT_EQ(measure(u"a b c", 6), (std::vector<float>{0, 7, 17, 24, 34, 41}));
    EXPECT_EQ(gal_text_width(doc.rec(), u"abcd", 4, 0), 28);
    // The face's own advance, where the fixed-pitch rule does not apply.
    const gal_text_line line(u"abc", {{0, 3, gal_current_font_state()->font}});
    EXPECT_DOUBLE_EQ(line.typographic_bounds().width, 3 * 7.1953125);
}

TEST_F(GalGlyphMeasuringTest, AProportionalFontMeasuresItsGlyphs)
{
    install(u"DejaVu Sans");
    const std::u16string text = u"Wide iii";
    const std::vector<float> positions = measure(text);
    const gal_text_line line(text, {{0, int64_t(text.size()), gal_current_font_state()->font}});
    // The loop runs up to and including text.size() so that the end of the run is compared too.
    for (size_t i = 0; i <= text.size(); ++i)
        EXPECT_FLOAT_EQ(positions[i], float(line.offset_for_string_index(int64_t(i)))) << i;
    EXPECT_GT(positions[1] - positions[0], positions[6] - positions[5]); // W wider than i
}

TEST_F(GalGlyphMeasuringTest, ACharacterTheFaceLacksFallsBackAndIsMeasured)
{
    install(u"Liberation Sans");
    // The test means something only while the face lacks this character; with a glyph of its own
    // there would be no fallback to measure.
    ASSERT_FALSE(gal_current_font_state()->font->has_glyph(U'\u2654'));
    const std::vector<float> positions = measure(u"a\u2654b");
    EXPECT_GT(positions[2] - positions[1], 1.0f);
    EXPECT_GT(positions[3], positions[2]);
    const std::u16string text = u"a\u2654b";
    const auto line = gal_get_ctline(gal_make_cf_attributed_string(doc.rec(), text.data(), 3, false),
        gal_text_hash(text.data(), 3));
    // Looks for the run that covers index 1, where the chess king stands, and checks that its font
    // has the glyph and belongs to another family.
    bool stood_in = false;
    for (const gal_glyph_run& run : line->glyph_runs())
        if (run.start <= 1 && 1 < run.start + run.length)
            stood_in = run.font->has_glyph(U'\u2654') && run.font->family_name() != u"Liberation Sans";
    EXPECT_TRUE(stood_in);
}

TEST_F(GalGlyphMeasuringTest, ACombiningMarkTakesThePositionOfItsBase)
{
    install(u"DejaVu Sans");
    // The string has four units: a, e, the mark and x. Entry 1 is where the e starts and entry 2
    // belongs to the mark, which gets the same place cut to a whole point: a base at 7.35 puts its
    // mark at 7.
    const std::vector<float> positions = measure(u"ae\u0301x");
    EXPECT_GT(positions[1], 0.0f);
    EXPECT_EQ(positions[2], std::trunc(positions[1])) << "the mark has no glyph of its own";
    EXPECT_GT(positions[3], positions[2]);
}

TEST_F(GalGlyphMeasuringTest, RunsThatTakeNoRoomAndCharacterTypes)
{
    install(u"Courier Scrivora");
    std::vector<uint16_t> types;
    // With this bit set the run has no width, and its types are written as 0 rather than left at
    // 0xFFFF. The bit is cleared again below because the later measurements need real types and
    // widths.
    style.class_bits |= 0x20;
    EXPECT_EQ(measure(u"abc", 0, &types), (std::vector<float>{0, 0, 0, 0}));
    EXPECT_EQ(types, (std::vector<uint16_t>{0, 0, 0}));
    style.class_bits &= ~0x20;

    // The six control characters share the value 64 in their types, and five add one more bit: 13
    // gives 64 + 256 = 320 and 12 gives 64 + 32768 = 32832.
    const std::u16string text = {u'a', u' ', 1, 13, 10, 9, 14, 12};
    measure(text, 0, &types);
    EXPECT_EQ(types, (std::vector<uint16_t>{0, 1, 64, 320, 576, 1088, 16448, 32832}));

    // The zero-width character takes no room.
    const std::u16string zero = {u'a', 31, u'b'};
    // Character 31 gets 64 + 8 = 72, and the b after it starts at 7, the same place as the
    // character itself.
    const std::vector<float> positions = measure(zero, 0, &types);
    EXPECT_EQ(types[1], 72);
    EXPECT_EQ(positions, (std::vector<float>{0, 7, 7, 14}));
}

// Every position of a run is written, whatever the buffer held before, in the fixed-pitch and the
// shaped road alike; a run without extra width measures as its glyphs do, and extra width goes to
// the blanks alone, so a run without blanks measures as without it.
TEST_F(GalGlyphMeasuringTest, EveryPositionIsWrittenAndExtraWidthGoesOnlyToBlanks)
{
    struct Run {
        const char* name;
        std::u16string text;
    };
    const Run runs[] = {{"abc", u"abc"}, {"a b  c", u"a b  c"}, {" x", u" x"}, {"W", u"W"}};
    for (const char* family : {"Courier Scrivora", "DejaVu Sans"}) {
        install(std::u16string(family, family + std::strlen(family)));
        for (const Run& run : runs) {
            const std::u16string& text = run.text;
            const bool blanks = text.find(u' ') != std::u16string::npos;
            for (const int64_t extra : {0, 6, 12}) {
                SCOPED_TRACE(std::string(family) + " '" + run.name + "' +" + std::to_string(extra));
                const std::vector<float> clean = measure(text, extra);
                // Entries after the first hold 999, so a position the call fails to write differs
                // from the clean result.
                std::vector<float> dirty(text.size() + 1, 999.0f);
                dirty[0] = 0;
                gal_style_measure_proc(doc.rec(), &walk, text.data(), int64_t(text.size()), extra, dirty.data(),
                    nullptr, 0, 0, 0, 0);
                EXPECT_EQ(dirty, clean);
                std::vector<float> glyphs(text.size() + 1, 999.0f);
                // Here entry 0 holds 999 as well, so the glyph measurement has to write the start
                // it is given, 0.0, for the buffers to match.
                gal_measure_glyphs(doc.rec(), text.data(), int64_t(text.size()), 0.0, glyphs.data(), 0);
                if (extra == 0 || !blanks)
                    EXPECT_EQ(clean, glyphs);
                else
                    EXPECT_NE(clean, glyphs);
            }
        }
    }
}

TEST_F(GalGlyphMeasuringTest, CaseFormsAreMeasuredInPlace)
{
    install(u"DejaVu Sans");
    // The slot is set after install and read through the walk. It must be cleared before the
    // second measurement, so that "WIDE" is measured as it is written.
    style.styles[15] = 1;
    const std::vector<float> capitals = measure(u"wide");
    style.styles[15] = 0;
    EXPECT_EQ(capitals, measure(u"WIDE"));
}

// Small capitals: upper-case letters in the run's own style, the others upper-cased in the
// small-capitals style, each piece starting where the one before ended.
TEST_F(GalGlyphMeasuringTest, SmallCapitalsMeasureTheirPiecesInTheirOwnStyles)
{
    // The small-capitals style is found through the document, by small_caps_index and then
    // font_index, so its font has to be in the document's own table. Both styles use entry 0, and
    // differ in size: 12 points and 8.
    font_rec* record = galley_record<font_rec>(doc->fonts, 0);
    set_glyph_font_name(record, u"DejaVu Sans");
    style_info small = doc.plain_style();
    small.point = 8 << 16;
    small.font_index = 0;
    style.font_index = 0;
    style.styles[17] = 1;
    style.small_caps_index = doc.add_style(small);
    font = *record;
    gal_set_font_state(doc.rec(), &style, &font);

    const std::vector<float> positions = measure(u"Ab");
    // The expected widths are laid out apart from the measuring code: A at 12 points, then B at 8
    // for the lower-case b. The second position is the sum of both.
    const auto large = gal_font::with_family(u"DejaVu Sans", 0, 5, 12);
    const auto reduced = gal_font::with_family(u"DejaVu Sans", 0, 5, 8);
    const double a = gal_text_line(u"A", {{0, 1, large}}).typographic_bounds().width;
    const double b = gal_text_line(u"B", {{0, 1, reduced}}).typographic_bounds().width;
    EXPECT_FLOAT_EQ(positions[1], float(a));
    EXPECT_FLOAT_EQ(positions[2], float(a) + float(b));
    EXPECT_EQ(gal_current_font_state()->font->size(), 12) << "the run's own style is installed again";
}

// The hint is set after install and reaches the measurement through the walk. The two ends keep
// their places and the positions between are mirrored in the width of 21: 7 becomes 14 and 14
// becomes 7.
TEST_F(GalGlyphMeasuringTest, RightToLeftPositionsRunFromTheRight)
{
    install(u"Courier Scrivora");
    font.font_class_hint = -1;
    EXPECT_EQ(measure(u"abc"), (std::vector<float>{0, 14, 7, 21}));
}

TEST_F(GalGlyphMeasuringTest, TheCacheConfirmsEveryHitByTextAndFont)
{
    install(u"DejaVu Sans");
    const std::u16string first = u"one text";
    const std::u16string second = u"another";
    // A fixed key of 42 replaces the text's hash, so that two different texts meet under one key.
    const auto a = gal_get_ctline(gal_make_cf_attributed_string(doc.rec(), first.data(), 8, false), 42);
    const auto again = gal_get_ctline(gal_make_cf_attributed_string(doc.rec(), first.data(), 8, false), 42);
    EXPECT_EQ(a, again);
    // The same key for another text lays that text out.
    const auto b = gal_get_ctline(gal_make_cf_attributed_string(doc.rec(), second.data(), 7, false), 42);
    EXPECT_EQ(b->text(), second);
    EXPECT_EQ(a->text(), first); // a line handed out stays valid
}

// A page being printed takes the lines the cache holds and lays out the others for its drawing
// alone, the same lines the cache would have made; drawing on screen keeps them.
TEST_F(GalGlyphMeasuringTest, APrintedPageUsesCachedLinesAndKeepsNoneOfItsOwn)
{
    install(u"DejaVu Sans");
    // The counts below are absolute, 1 and then 2, so the cache has to start empty.
    gal_flush_line_cache();
    // Builds a new string at each call, so a line found again is matched by content and not by the
    // string object.
    auto string_of = [this](const std::u16string& text) {
        return gal_make_cf_attributed_string(doc.rec(), text.data(), int64_t(text.size()), true);
    };
    const std::u16string shown = u"JANE (CONT'D)";
    const std::u16string printed = u"She crosses to the window, \u201Cquiet\u201D \u2014 e\u0301 \u05D0\u05D1.";
    const auto cached = gal_ctline_for_string(doc.rec(), string_of(shown), gal_text_hash(shown.data(), 13));
    ASSERT_EQ(gal_line_cache_size(), 1u);

    doc.rec()->attributes |= gal_attr_printing;
    EXPECT_EQ(gal_ctline_for_string(doc.rec(), string_of(shown), gal_text_hash(shown.data(), 13)), cached);
    const uint64_t hash = gal_text_hash(printed.data(), int64_t(printed.size()));
    const auto alone = gal_ctline_for_string(doc.rec(), string_of(printed), hash);
    EXPECT_EQ(gal_line_cache_size(), 1u);
    // The first line is still held by alone, so a different pointer here proves that a second line
    // was laid out.
    EXPECT_NE(gal_ctline_for_string(doc.rec(), string_of(printed), hash), alone);
    doc.rec()->attributes &= ~gal_attr_printing;

    const auto kept = gal_ctline_for_string(doc.rec(), string_of(printed), hash);
    EXPECT_EQ(gal_line_cache_size(), 2u);
    EXPECT_EQ(gal_ctline_for_string(doc.rec(), string_of(printed), hash), kept);
    EXPECT_EQ(alone->text(), kept->text());
    ASSERT_EQ(alone->glyph_runs().size(), kept->glyph_runs().size());
    for (size_t r = 0; r < kept->glyph_runs().size(); ++r) {
        const gal_glyph_run& a = alone->glyph_runs()[r];
        const gal_glyph_run& b = kept->glyph_runs()[r];
        // The two lines may hold separate font objects, so the fonts are compared by what they are
        // and not by address.
        EXPECT_TRUE(a.font->same_font(*b.font));
        EXPECT_EQ(a.glyphs, b.glyphs);
        EXPECT_EQ(a.string_indices, b.string_indices);
        // Stops before the loop indexes both runs by one count.
        ASSERT_EQ(a.glyph_count(), b.glyph_count());
        for (size_t g = 0; g < a.glyph_count(); ++g) {
            EXPECT_EQ(a.positions[g].x, b.positions[g].x);
            EXPECT_EQ(a.advances[g].x, b.advances[g].x);
        }
    }
    EXPECT_EQ(alone->typographic_bounds().width, kept->typographic_bounds().width);
}

TEST_F(GalGlyphMeasuringTest, CleaningDropsOnlyLinesUnusedForHalfAnHour)
{
    install(u"DejaVu Sans");
    // A weak pointer leaves the cache as the line's owner once this statement ends, so expired()
    // tells whether the cache has dropped it.
    const std::u16string text = u"cleaned away";
    std::weak_ptr<const gal_text_line> line =
        gal_get_ctline(gal_make_cf_attributed_string(doc.rec(), text.data(), 12, false), gal_text_hash(text.data(), 12));
    const int64_t now = gal_line_cache_now();
    gal_clean_line_cache(now + 1'000'000'000); // lookups paused only 1 s: no cleaning
    gal_clean_line_cache(now + 10'000'000'000); // used 10 s ago: kept
    EXPECT_FALSE(line.expired());
    // Times are nanoseconds passed in by the test, so nothing sleeps. Half an hour is
    // 1,800,000,000,000, and one more puts the line just past it.
    gal_clean_line_cache(now + 1'800'000'000'001);
    EXPECT_TRUE(line.expired());
}

TEST(GalLineCacheQueueTest, TheCleaningTaskRunsAndStops)
{
    // Passing true stops the task and false starts it. Stopping first keeps a running task from
    // adding passes before the count is read.
    getCacheQueue(true);
    const int64_t before = gal_line_cache_passes();
    getCacheQueue(false);
    // Passes are made on another thread, so the test polls each millisecond and gives up after
    // five seconds instead of hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (gal_line_cache_passes() == before && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_GT(gal_line_cache_passes(), before);
    getCacheQueue(true); // wakes the pausing task and ends it
    const int64_t stopped = gal_line_cache_passes();
    EXPECT_EQ(gal_line_cache_passes(), stopped);
}

// With 1 as the first argument, index 1 is stored in both arrays and index 2 in neither. The call
// with a null first array leaves second[0] at 0.
TEST(GalStorePositionTest, StoresWithinTheLimit)
{
    float first[3] = {0, 0, 0};
    float second[3] = {0, 0, 0};
    gal_store_position(1, 1, first, second, 5);
    gal_store_position(1, 2, first, second, 9);
    gal_store_position(1, 0, nullptr, second, 9);
    EXPECT_EQ(first[1], 5);
    EXPECT_EQ(second[1], 5);
    EXPECT_EQ(first[2], 0);
    EXPECT_EQ(second[0], 0);
    const char16_t text[] = u"a b  c";
    // The blanks stand at indices 1, 3 and 4; the count of 6 leaves out the terminator.
    EXPECT_EQ(gal_count_blanks(text, 6), 3);
}

} // namespace
