/*
 * Puts short texts into the fixture's document and compares geometry queries with positions worked
 * out by hand: style and offset at a point, character and segment rectangles, text bounds, scaled
 * metrics and the marks of invisible characters. The expected numbers rest on the fixed line
 * height and character advance of the test measurements, and points are written vertical first.
 * The last test has no fixed numbers: it compares the library's search for the segment holding an
 * offset with a plain walk over the segments, defined just before it.
 */
#include "galley/glue/gal_context.h"
#include "galley/render/GalRenderFixture.h"
#include "galley/render/gal_render_internal.h"

#include <cmath>

TEST_F(GalRenderTest, StyleAtPointAboveBelowAndInTheText)
{
    doc.append(u"One\rTwo");
    const int64_t bold = doc.format_as(4, 7, doc.style_with(3));
    open_scope();
    style_info style{};
    int64_t range[2] = {-1, -1};
    // The advance is 7.25, so h = 8 on the second line is nearest to the boundary at 7.25, one
    // character after the line's start at offset 4, which gives 5.
    const struct {
        co_ordinate point;
        int64_t offset;
    } cases[] = {
        {{-5, 10}, 0},                                   // above the first line
        {{500, 10}, 7},                                  // below the last line
        {{line_height + 2, 8}, 5},                       // nearest boundary in the second line
        {{2, 1}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        EXPECT_EQ(gal_style_at_point(doc.ref(), &c.point, 0, &style, range), c.offset);
    }
    // The loop's last case left the first line's style and range in the outputs, so the second
    // line is asked again before they are read.
    const co_ordinate in_second{line_height + 2, 8};
    gal_style_at_point(doc.ref(), &in_second, 0, &style, range);
    EXPECT_EQ(range[0], 4);
    EXPECT_EQ(range[1], 7); // cut to the text size
    EXPECT_NE(style.styles[3], 0);
    EXPECT_EQ(doc.style_index_at(5), bold);
}

TEST_F(GalRenderTest, CharacterRectanglesAndPointsAgree)
{
    doc.append(u"One\rTwo");
    open_scope();
    rectangle rect;
    // Offset 5 is the second character of the second line. Its edges lie at 7.25 and 14.5, which
    // std::lround turns into 7 and 15, since halves round away from zero.
    EXPECT_EQ(gal_char_rect(doc.ref(), 5, false, false, &rect), gal_test_descent + gal_test_leading);
    EXPECT_EQ(rect.top_left.v, line_height);
    EXPECT_EQ(rect.bot_right.v, 2 * line_height);
    EXPECT_EQ(rect.top_left.h, std::lround(gal_test_advance));
    EXPECT_EQ(rect.bot_right.h, std::lround(2 * gal_test_advance));
    // One unit inside the left edge, h = 8 is clearly nearer to 7.25 than to 14.5. The middle of
    // the character would sit almost on the tie between offsets 5 and 6.
    const co_ordinate middle{(rect.top_left.v + rect.bot_right.v) / 2, rect.top_left.h + 1};
    EXPECT_EQ(gal_offset_at_point(doc.ref(), &middle, nullptr), 5);

    // Scrolled: the rectangle moves unless asked not to.
    doc->scroll_pos = co_ordinate{10, 2};
    // The second line's top moves from 12 to 12 - 10 = 2, and asking for the unscrolled rectangle
    // gives 12 again with the scroll position still set.
    gal_char_rect(doc.ref(), 5, false, false, &rect);
    EXPECT_EQ(rect.top_left.v, line_height - 10);
    gal_char_rect(doc.ref(), 5, true, false, &rect);
    EXPECT_EQ(rect.top_left.v, line_height);
}

TEST_F(GalRenderTest, SegmentRectHasTheCharacterRectsLineAndScroll)
{
    doc.append(u"One\rTwo, longer\rThree");
    open_scope();
    // Both ends of the lines matter here: 0 starts the first line, 15 is the carriage return that
    // closes the second, and 19 lies in the last one, which has no return.
    for (const int64_t offset : {0, 2, 5, 13, 15, 19}) {
        SCOPED_TRACE(offset);
        for (const bool unscroll : {false, true}) {
            // The document is scrolled just in the pass that asks for unscrolled rectangles, so an
            // ignored flag would show as a shifted result if one of the two calls missed it.
            doc->scroll_pos = unscroll ? co_ordinate{7, 3} : co_ordinate{0, 0};
            rectangle character;
            rectangle segment;
            gal_char_rect(doc.ref(), offset, unscroll, false, &character);
            gal_segment_rect(doc.ref(), offset, unscroll, &segment);
            EXPECT_EQ(segment.top_left.v, character.top_left.v);
            EXPECT_EQ(segment.bot_right.v, character.bot_right.v);
            EXPECT_LE(segment.top_left.h, character.top_left.h);
            EXPECT_GE(segment.bot_right.h, character.bot_right.h);
        }
    }
    doc->scroll_pos = co_ordinate{10, 2};
    rectangle scrolled;
    gal_segment_rect(doc.ref(), 5, false, &scrolled);
    EXPECT_EQ(scrolled.top_left.v, line_height - 10);
    EXPECT_EQ(scrolled.bot_right.v, 2 * line_height - 10);
}

TEST_F(GalRenderTest, TextBoundsAreTheUnionOfTheSegments)
{
    rectangle bounds;
    gal_text_bounds(doc.ref(), &bounds, true);
    EXPECT_EQ(bounds.top_left.v, 0);
    EXPECT_EQ(bounds.bot_right.v, line_height); // the empty document's one empty line
    doc.append(u"One\rTwo, longer");
    gal_text_bounds(doc.ref(), &bounds, true);
    EXPECT_EQ(bounds.top_left.v, 0);
    EXPECT_EQ(bounds.bot_right.v, 2 * line_height);
    // The longer line has 11 characters, 11 x 7.25 = 79.75. The bound is expected cut to 79, not
    // rounded to 80 as a character rectangle's edge would be.
    EXPECT_EQ(bounds.bot_right.h, int64_t(11 * gal_test_advance));
}

TEST_F(GalRenderTest, WalkMetricsScaleByTheRatio)
{
    style_info style = doc.plain_style();
    style.left_overhang = 10;
    style.right_overhang = -6;
    style.top_extra = 3;
    style.bot_extra = 4;
    gal_walk_measures measures{{100, 50, 7}, {8, -8, 2, 1}};
    style_walk walk{};
    walk.style = &style;
    walk.measure_record = &measures;
    // Each value is multiplied by 3 and divided by 2 with the fraction dropped: 3 gives 4.5 and so
    // 4, 7 gives 10.5 and so 10, while -6 and -8 come out even at -9 and -12. The walk holds only
    // pointers, so the results appear in the local style and measures.
    gal_scale_walk_metrics(doc.rec(), &walk, 3, 2);
    EXPECT_EQ(style.left_overhang, 15);
    EXPECT_EQ(style.right_overhang, -9);
    EXPECT_EQ(style.top_extra, 4);
    EXPECT_EQ(style.bot_extra, 6);
    EXPECT_EQ(measures.values[0], 150);
    EXPECT_EQ(measures.values[2], 10);
    EXPECT_EQ(measures.shorts[1], -12);
    gal_scale_walk_metrics(doc.rec(), &walk, 3, 0); // no ratio: unchanged
    EXPECT_EQ(style.left_overhang, 15);
}

TEST_F(GalRenderTest, MarksOfInvisibleCharactersAreDrawnAsTheirSigns)
{
    doc.append(u"a b\rc");
    gal_set_attributes(doc.ref(), gal_attr_mark_invisibles);
    open_scope();
    draw(3);
    std::vector<std::string> texts;
    // "DrawText " is nine characters long, so the opening quote is at 9 and the search for the
    // closing one starts at 10. A closing quote at 12 gives a length of 12 - 8 = 4, which keeps
    // both quotes in the text.
    for (const std::string& line : factory->GetLog())
        if (line.rfind("DrawText ", 0) == 0)
            texts.push_back(line.substr(9, line.find('"', 10) - 8));
    EXPECT_EQ(texts, (std::vector<std::string>{"\"\u00B6\"", "\"\u00B7\"", "\"\u00A7\""}));

    // A mark outside Latin-1 is drawn whole, not as its low byte (U+2022 is not '"').
    factory->ClearLog();
    // This mark is drawn outside a draw call, so the port is prepared and the font selected by
    // hand first, and the port released after it.
    gal_prepare_port(doc.rec(), nullptr, nullptr, 0);
    held.context->select_font(u"Helvetica", 12);
    const co_ordinate at{20, 20};
    gal_draw_mark(doc.rec(), &doc.globals()->bullet_char, &at);
    gal_release_port(doc.rec(), nullptr);
    bool bullet = false;
    for (const std::string& line : factory->GetLog())
        bullet = bullet || line.rfind("DrawText \"\u2022\"", 0) == 0;
    EXPECT_TRUE(bullet);

    // Printing draws no marks.
    factory->ClearLog();
    doc->attributes |= gal_attr_printing;
    draw(3);
    for (const std::string& line : factory->GetLog())
        EXPECT_NE(line.rfind("DrawText ", 0), 0u);
    doc->attributes &= ~gal_attr_printing;
}

namespace {

// The visible segment holding an offset found the long way: every segment of every block from
// the offset's block on, in order.
gal_render_internal::segment_place segment_holding_by_walk(galley_rec* doc, int64_t offset)
{
    gal_render_internal::segment_place found;
    const int64_t count = gal_get_memory_size(doc->text_blocks);
    for (int64_t b = gal_render_internal::block_index_at(doc, offset); b < count; ++b) {
        text_block* block = galley_record<text_block>(doc->text_blocks, b);
        // The lines must be built before they are counted. They hold one record more than there
        // are segments, and the last record gives the end of the last segment.
        gal_build_lines(doc, block, nullptr, false);
        const int64_t segments = gal_get_memory_size(block->lines) - 1;
        const point_start* lines = galley_record<point_start>(block->lines);
        for (int64_t i = 0; i < segments; ++i) {
            if (lines[i].flags & gal_seg_hidden)
                continue;
            // Remembered before the end is tested, so an offset at or past the text's end still
            // gets the last visible segment passed.
            found = {b, i};
            // Segment offsets count from the block's begin. In a block beginning at 100 with
            // segments ending at 6 and 12, offset 106 fails 106 > 106 and passes 112 > 106, so a
            // boundary belongs to the segment it starts.
            if (block->begin + lines[i + 1].offset > offset)
                return found;
        }
        // The offset lies in this block but no visible segment ends after it, as when hidden text
        // runs to the block's end. The walk then keeps the last visible segment it passed and does
        // not enter the next block.
        if (block->end > offset)
            break;
    }
    return found;
}

} // namespace

TEST_F(GalRenderTest, TheSegmentHoldingAnOffsetIsTheOneAWalkOverTheSegmentsFinds)
{
    // Many short blocks of wrapped and empty lines, with hidden runs inside a line, over whole
    // lines, over a whole block and at the text's end.
    doc->globals->block_limit = 160;
    std::u16string text;
    // Six of the 40 paragraphs are empty (i = 3, 10, 17 and so on). The others have 43 characters
    // and must wrap, since a width of 120 holds 16 at 7.25 each.
    for (int i = 0; i < 40; ++i)
        text += i % 7 == 3 ? u"\r" : u"Some words that wrap along the narrow page\r";
    doc.append(text);
    set_page(4000, 120);
    for (const auto& [start, end] : std::vector<std::pair<int64_t, int64_t>>{
             {5, 9}, {44, 130}, {300, 420}, {int64_t(text.size()) - 30, int64_t(text.size())}})
        doc.format_as(start, end, doc.style_with(10));
    gal_set_attributes(doc.ref(), gal_attr_hide_hidden);
    open_scope();
    // These assertions keep the comparison from passing on a layout that has become too simple: it
    // needs several blocks, some hidden segments and more than three visible segments a block on
    // average.
    ASSERT_GT(doc.block_count(), 5);
    int64_t hidden = 0;
    int64_t segments = 0;
    for (int64_t b = 0; b < doc.block_count(); ++b) {
        text_block* block = galley_record<text_block>(doc->text_blocks, b);
        gal_build_lines(doc.rec(), block, nullptr, false);
        const int64_t count = gal_get_memory_size(block->lines) - 1;
        segments += count;
        for (int64_t i = 0; i < count; ++i)
            hidden += (galley_record<point_start>(block->lines)[i].flags & gal_seg_hidden) != 0;
    }
    ASSERT_GT(hidden, 3);
    ASSERT_GT(segments - hidden, 3 * doc.block_count());
    // Starts before the text and ends after it, because both searches must also agree on offsets
    // outside the document.
    for (int64_t offset = -1; offset <= doc->text_size + 1; ++offset) {
        const gal_render_internal::segment_place fast = gal_render_internal::segment_holding(doc.rec(), offset);
        const gal_render_internal::segment_place walked = segment_holding_by_walk(doc.rec(), offset);
        ASSERT_EQ(fast.block, walked.block) << offset;
        ASSERT_EQ(fast.index, walked.index) << offset;
    }
}
