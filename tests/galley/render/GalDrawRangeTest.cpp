/*
 * Checks what drawing a document sends to the text procedures, the page and cursor hooks and the
 * area fills. The fixture records these calls; a test opens a port scope, draws, and compares the
 * recorded draws, events and fills with what the mode, layout and visible area call for.
 * Recordings pile up until clear() is called, so tests that draw more than once clear in between.
 * Layout and drawing are separate steps, and several tests depend on which of them runs first.
 */
#include "galley/render/GalRenderFixture.h"

#include <cstring>
#include <string>

// Each way into drawing is called before open_scope(), and none may leave a trace in the three
// recordings, not even a port event.
TEST_F(GalRenderTest, NothingIsDrawnWithoutAPortScope)
{
    doc.append(u"One\rTwo");
    EXPECT_EQ(draw(5), 0);
    gal_display(doc.ref(), nullptr, nullptr, nullptr, nullptr, 5);
    gal_draw_pages(doc.ref(), nullptr, nullptr, nullptr, 2, nullptr);
    gal_draw_typed(doc.ref(), 1, 1);
    EXPECT_TRUE(draws().empty());
    EXPECT_TRUE(events().empty());
    EXPECT_TRUE(fills().empty());
}

TEST_F(GalRenderTest, DrawModesReachTheProceduresAsTheTableSays)
{
    // Modes 8, 9 and 10 behave as 2, 3 and 4 with a notification for each line added. Modes 5, 6
    // and 7 all reach the procedure as 3 along with a fill for each line, and of these only 5
    // touches the caret.
    doc.append(u"One\rTwo");
    open_scope();
    const struct {
        int16_t mode;
        int16_t procedure_mode;
        bool erases;
        bool notifies;
        bool hides_caret;
    } cases[] = {
        {1, 2, false, false, true}, {2, 2, false, false, true}, {3, 3, false, false, false}, {4, 4, false, false, false},
        {5, 3, true, false, true}, {6, 3, true, false, false}, {7, 3, true, false, false}, {8, 2, false, true, true},
        {9, 3, false, true, false}, {10, 4, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        clear();
        // The result is the number of characters covered, 7 for "One\rTwo", paragraph end
        // included, although the return itself is not passed to the procedure.
        EXPECT_EQ(draw(c.mode), 7);
        ASSERT_EQ(draws().size(), 2u);
        for (const gal_recorded_draw& d : draws())
            EXPECT_EQ(d.mode, c.procedure_mode);
        EXPECT_EQ(fills().size(), c.erases ? 2u : 0u);
        EXPECT_EQ(events_of("notify").size(), c.notifies ? 2u : 0u);
        const std::vector<std::string> cursor = events_of("cursor");
        const std::vector<std::string> hidden_and_shown{"cursor 4", "cursor 8", "cursor 7"};
        EXPECT_EQ(cursor, c.hides_caret ? hidden_and_shown : std::vector<std::string>());
        // Calling front() or back() on an empty vector is undefined, so the test has to stop here
        // if nothing was recorded.
        ASSERT_FALSE(events().empty());
        // The two port events bracket the draw; the cursor, notify and text calls all fall between
        // them.
        EXPECT_EQ(events().front(), "port 0");
        EXPECT_EQ(events().back(), "port 1");
        EXPECT_EQ(doc->attributes & 0x100000, 0); // the erasing bit lasts only as long as the draw
    }
    clear();
    // Mode 0 returns before the port is touched, which is why even the port events are missing.
    EXPECT_EQ(draw(0), 0);
    EXPECT_TRUE(draws().empty());
    EXPECT_TRUE(events().empty());
}

TEST_F(GalRenderTest, DrawPointsAreWindowPointsOfTheSegments)
{
    doc.append(u"One\rTwo");
    open_scope();
    const co_ordinate origin{20, 10};
    gal_set_port_origin(doc.ref(), &origin);
    draw(3);
    ASSERT_EQ(draws().size(), 2u);
    const gal_recorded_draw& first = draws()[0];
    EXPECT_EQ(first.offset, 0);
    EXPECT_EQ(first.start, 0);
    EXPECT_EQ(first.count, 3); // the paragraph end is not drawn
    EXPECT_EQ(first.points.start.v, 20 + gal_test_ascent);
    EXPECT_EQ(first.points.start.h, 10);
    EXPECT_EQ(first.points.end.v, first.points.start.v);
    EXPECT_GT(first.points.end.h, first.points.start.h);
    EXPECT_EQ(first.points.ascent, gal_test_ascent);
    EXPECT_EQ(first.points.descent, gal_test_descent + gal_test_leading);
    EXPECT_EQ(first.points.drawing_offset.v, 20);
    const gal_recorded_draw& second = draws()[1];
    EXPECT_EQ(second.offset, 4);
    // Offset 3 is the return, so the second line starts at 4.
    EXPECT_EQ(second.start, 4);
    EXPECT_EQ(second.count, 3);
    EXPECT_EQ(second.points.start.v, 20 + line_height + gal_test_ascent);

    // A scaled document draws at scaled points about the scale origin.
    clear();
    const scale_record twice{{0, 0}, (2 << 16) | 1};
    gal_set_scale(doc.ref(), &twice, 0);
    // Draw mode 0 stores the scale without redrawing; the explicit draw below is the first to use
    // it.
    EXPECT_TRUE(draws().empty());
    draw(3);
    ASSERT_EQ(draws().size(), 2u);
    // The port origin is scaled along with the text: the whole window point doubles, so the left
    // side goes from 10 to 20.
    EXPECT_EQ(draws()[1].points.start.v, 2 * (20 + line_height + gal_test_ascent));
    EXPECT_EQ(draws()[1].points.start.h, 20);
    EXPECT_EQ(draws()[1].points.ascent, 2 * gal_test_ascent);
}

TEST_F(GalRenderTest, AnEditOfOneLineRedrawsThatLineOnly)
{
    doc.append(u"Alpha\rBeta\rGamma");
    open_scope();
    draw(3);
    clear();
    doc.insert(u"X", 2);
    gal_draw_info info{};
    // Lays out only what the insert made stale and reports the changed range in info. With the X
    // the first line is "AlXpha\r", offsets 0 to 7, and the range starts at the line's start
    // rather than at the edit.
    gal_build_lines(doc.rec(), galley_record<text_block>(doc->text_blocks), &info, false);
    ASSERT_EQ(info.first, 0);
    ASSERT_EQ(info.last, 7);
    // Offset 7 already belongs to the "Beta" line, so the range is ended one short of it to stay
    // on the first line. Six characters are drawn, the seventh being the return.
    draw(1, info.first, info.last - 1);
    ASSERT_EQ(draws().size(), 1u);
    EXPECT_EQ(draws()[0].offset, 0);
    EXPECT_EQ(draws()[0].count, 6);
}

TEST_F(GalRenderTest, HiddenTextDrawsOnlyThePageDecorations)
{
    doc.append(u"One\rTwo\r");
    doc.format_as(0, doc->text_size, doc.style_with(10));
    gal_install_recording_draw(doc.rec());
    gal_set_attributes(doc.ref(), gal_attr_hide_hidden);
    open_scope();
    gal_display(doc.ref(), nullptr, nullptr, nullptr, nullptr, 2);
    EXPECT_TRUE(draws().empty());
    const std::vector<std::string> pages = events_of("page ");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0].find("page 0 rects 1"), std::string::npos);
    // The value -1 marks the final page handed to the hook; with nothing but hidden text there is
    // still one page to decorate.
    EXPECT_NE(pages[0].find("last -1"), std::string::npos);
}

TEST_F(GalRenderTest, RepeatingPagesCallThePageHookOncePerVisiblePage)
{
    set_page(100, 200);
    repeat_pages(20);
    doc.append(repeated_lines(30)); // 8 lines a page: 4 pages
    open_scope();
    // Pages are 100 high and repeat every 120, so they start at 0, 120, 240 and 360. A visible
    // area ending at 250 takes in only the top 10 units of the third and none of the fourth.
    set_visible(rectangle{{0, 0}, {250, 200}});
    EXPECT_EQ(gal_page_count(doc.ref()), 4);
    gal_draw_pages(doc.ref(), nullptr, nullptr, nullptr, 2, nullptr);
    const std::vector<std::string> pages = events_of("page ");
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0], "page 0 rects 1 {0,0,100,200} origin 0,0 mode 2 last 0");
    EXPECT_EQ(pages[1], "page 1 rects 1 {0,0,100,200} origin 120,0 mode 2 last 0");
    // The -1 goes to the last page drawn, not to the last page of the document, which is page 3.
    EXPECT_EQ(pages[2], "page 2 rects 1 {0,0,100,200} origin 240,0 mode 2 last -1");
    EXPECT_EQ(doc->doc_info.page_count, 4);

    // Erasing the pages hands each page area to the page-drawing hook, which erases it.
    clear();
    gal_erase_pages(doc.ref(), nullptr);
    EXPECT_TRUE(events_of("page ").empty());
    EXPECT_EQ(events_of("pagedraw 2").size(), 3u);
    EXPECT_EQ(fills().size(), 3u);
}

TEST_F(GalRenderTest, GapsBetweenRowsGoToThePageDrawingHook)
{
    set_page(100, 200);
    repeat_pages(20);
    doc.append(repeated_lines(10));
    open_scope();
    set_visible(rectangle{{0, 0}, {300, 200}});
    draw(2);
    // The eighth row ends at 96; the rest of the first page is a gap, erased by the default.
    const std::vector<std::string> gaps = events_of("pagedraw 2");
    // The two remaining rows stand at the top of page 2, and the empty space under them brings no
    // second event: only space with a row after it counts as a gap.
    ASSERT_EQ(gaps.size(), 1u);
    EXPECT_EQ(gaps[0], "pagedraw 2 1 {96,0,100,200}");
    EXPECT_EQ(fills().size(), 1u);

    clear();
    draw(3); // text only
    EXPECT_TRUE(events_of("pagedraw").empty());
}

TEST_F(GalRenderTest, BlocksOffTheVisibleAreaAreSkippedWithoutLoadingTheirText)
{
    std::u16string text;
    while (text.size() < 25000)
        text += u"Ten chars\r";
    doc.append(text);
    gal_normalise_blocks(doc.rec());
    ASSERT_GE(doc.block_count(), 3);
    // One page tall enough for all the rows, so that the visible area alone decides what is drawn.
    set_page(1000000, 200);
    set_visible(rectangle{{0, 0}, {100, 200}});
    // All lines are built before the counting hook goes in, so text loaded for layout is not
    // counted and the draw starts with layout complete.
    gal_build_all_lines(doc.rec());
    // The lambda below captures nothing, as it must to convert to a plain function pointer, so the
    // counter has to be static. It is reset separately because a static keeps its value if the
    // test is run again in the same process.
    static int loads;
    loads = 0;
    doc->hooks.load_block = [](galley_rec* d, text_block* b) {
        ++loads;
        return gal_load_block_text(d, b);
    };
    open_scope();
    draw(2);
    EXPECT_EQ(loads, 1);
    ASSERT_FALSE(draws().empty());
    EXPECT_LT(draws().back().offset, doc.block(1)->begin);
    // Rows are 12 high: 108 / 12 + 1 = 10, the last one starting at 108, just on the limit.
    EXPECT_EQ(draws().size(), size_t((100 + 8) / line_height + 1)); // rows within 8 units count as visible

    // Text laid out anew is laid out only as far as the first block below the visible area.
    gal_invalidate_range(doc.ref(), 0, doc->text_size);
    draw(2);
    // The last block still carries its rebuild flag, which shows that the draw stopped laying out
    // long before the end of the text.
    EXPECT_NE(doc.block(doc.block_count() - 1)->flags & gal_block_rebuild, 0);
}

TEST_F(GalRenderTest, TypedCharactersAreDrawnInPlace)
{
    doc.append(u"Hello\r");
    open_scope();
    draw(3);
    clear();
    // Draws the two characters "ll" from offset 2 at their place in the line already laid out. No
    // fill is made, and the cursor hook gets a single call instead of the three of a full draw in
    // a caret-hiding mode.
    gal_draw_typed(doc.ref(), 2, 2);
    ASSERT_EQ(draws().size(), 1u);
    EXPECT_EQ(draws()[0].start, 2);
    EXPECT_EQ(draws()[0].count, 2);
    EXPECT_EQ(draws()[0].mode, 3);
    EXPECT_EQ(draws()[0].points.start.h, int64_t(2 * gal_test_advance));
    EXPECT_EQ(draws()[0].points.start.v, gal_test_ascent);
    EXPECT_TRUE(fills().empty());
    EXPECT_EQ(events_of("cursor"), std::vector<std::string>{"cursor 8"});
}

TEST_F(GalRenderTest, DrawingIntoAnotherPortLeavesTheDocumentAsItWas)
{
    doc.append(u"One\rTwo");
    memory_ref other = gal_new(doc.globals(), gal_shared_port, nullptr, nullptr, nullptr, 0);
    gal_port port;
    gal_open_port(doc.globals(), held.context, 0, &port);
    gal_set_port(other, &port);
    gal_mark_port_set(other);
    const scale_record half{{0, 0}, (1 << 16) | 2};
    gal_set_scale(doc.ref(), &half, 0);
    // Scale, scroll and attributes are all moved off their plain values first, so a draw that
    // reset them instead of restoring them would be noticed.
    doc->attributes |= gal_attr_no_wrap | gal_attr_caret_shown;
    const co_ordinate scroll{3, 4};
    doc->scroll_pos = scroll;

    gal_port port_before;
    // The copies are taken after the changes above, since those are the values that must come
    // back.
    std::memcpy(&port_before, &doc->port, sizeof(gal_port));
    rectangle page_before;
    rectangle visible_before;
    gal_get_areas(doc.ref(), &page_before, &visible_before);
    const int64_t attributes = doc->attributes;
    const int64_t state = doc->state;

    const rectangle rect{{100, 50}, {200, 150}};
    const rectangle page{{0, 0}, {100, 100}};
    gal_draw_with_port(doc.ref(), other, &rect, &page, 2);
    ASSERT_EQ(draws().size(), 2u);
    // The text starts at the top left of the given rectangle with a full ascent: neither the
    // document's 1:2 scale nor its scroll position enters into it.
    EXPECT_EQ(draws()[0].points.start.v, 100 + gal_test_ascent);
    EXPECT_EQ(draws()[0].points.start.h, 50);

    // The port is compared byte for byte, so every field of it has to be put back.
    EXPECT_EQ(std::memcmp(&port_before, &doc->port, sizeof(gal_port)), 0);
    rectangle page_after;
    rectangle visible_after;
    gal_get_areas(doc.ref(), &page_after, &visible_after);
    EXPECT_EQ(std::memcmp(&page_before, &page_after, sizeof(rectangle)), 0);
    EXPECT_EQ(std::memcmp(&visible_before, &visible_after, sizeof(rectangle)), 0);
    EXPECT_EQ(doc->attributes, attributes);
    EXPECT_EQ(doc->state, state);
    EXPECT_EQ(doc->scale.scale, half.scale);
    EXPECT_EQ(doc->scroll_pos.v, 3);
    EXPECT_EQ(doc->scroll_pos.h, 4);
    gal_dispose(other);
}

TEST_F(GalRenderTest, SettersRedrawWithTheirDrawMode)
{
    doc.append(u"One\rTwo");
    open_scope();
    const scale_record twice{{0, 0}, (2 << 16) | 1};
    gal_set_scale(doc.ref(), &twice, 1);
    ASSERT_EQ(draws().size(), 2u);
    // A setter's mode 1 differs from mode 1 of a direct draw, which reaches the procedure as 2 and
    // fills nothing.
    EXPECT_EQ(draws()[0].mode, 3); // mode 1 redraws erasing first
    EXPECT_EQ(fills().size(), 2u);
    EXPECT_EQ(draws()[1].points.start.v, 2 * (line_height + gal_test_ascent));

    clear();
    gal_doc_info info;
    gal_get_doc_info(doc.ref(), &info);
    gal_set_doc_info(doc.ref(), &info, true, 0);
    // The same info is stored twice: with mode 0 nothing is drawn, with mode 3 both lines are.
    EXPECT_TRUE(draws().empty());
    gal_set_doc_info(doc.ref(), &info, true, 3);
    EXPECT_EQ(draws().size(), 2u);
}

// A paragraph cut into blocks draws as the same paragraph in one block: every row's characters
// from the same place on the same baseline, the part of a row in the next block going on where
// the part before it ends.
TEST_F(GalRenderTest, AParagraphCutIntoBlocksDrawsAsInOneBlock)
{
    set_page(4000, 300);
    std::u16string prose;
    for (int k = 0; prose.size() < 3000; ++k)
        prose += k % 3 ? u"word " : u"longer words ";
    // At the highest limit the paragraph fits in one block, which gives the reference rows; the
    // limit is lowered further down to cut the same text.
    doc->globals->block_limit = gal_block_max_chars;
    doc.append(prose + u"\r");
    par_info indented = doc.plain_par();
    indented.left_indent = 24;
    doc.format_pars_as(0, doc->text_size, indented);
    gal_install_recording_draw(doc.rec());
    open_scope();
    // The drawn pieces joined where one goes on from the other: the same offset, baseline and x.
    const auto drawn_rows = [&] {
        // Everything is laid out again under the current block limit, and recordings are cleared
        // just before the draw so that only this pass is gathered.
        gal_invalidate_range(doc.ref(), 0, doc->text_size);
        gal_build_all_lines(doc.rec());
        clear();
        draw(2);
        std::vector<gal_recorded_draw> rows;
        for (const gal_recorded_draw& piece : draws()) {
            if (!rows.empty()) {
                gal_recorded_draw& row = rows.back();
                if (row.offset + row.count == piece.offset && row.points.start.v == piece.points.start.v
                    && row.points.end.h == piece.points.start.h) {
                    row.count += piece.count;
                    // The joined row takes over the end of the piece, so a third piece is compared
                    // with the new end and a row spread over several blocks still becomes one.
                    row.points.end = piece.points.end;
                    continue;
                }
            }
            // A piece that is off by a single unit fails the test above and opens a row of its
            // own, so a misplaced part shows up as a wrong number of rows.
            rows.push_back(piece);
        }
        return rows;
    };
    const std::vector<gal_recorded_draw> whole = drawn_rows();
    ASSERT_EQ(doc.block_count(), 1);
    ASSERT_GT(whole.size(), 50u);
    doc->globals->block_limit = 300;
    // Lowering the limit does not cut anything by itself; this call splits the existing block.
    gal_normalise_blocks(doc.rec());
    ASSERT_GT(doc.block_count(), 8);
    const std::vector<gal_recorded_draw> cut = drawn_rows();
    // The loop below indexes both lists by the size of the first, so a difference in length has to
    // stop the test here.
    ASSERT_EQ(cut.size(), whole.size());
    for (size_t i = 0; i < whole.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cut[i].offset, whole[i].offset);
        EXPECT_EQ(cut[i].count, whole[i].count);
        EXPECT_EQ(cut[i].points.start.h, whole[i].points.start.h);
        EXPECT_EQ(cut[i].points.start.v, whole[i].points.start.v);
        EXPECT_EQ(cut[i].points.end.h, whole[i].points.end.h);
    }
}
