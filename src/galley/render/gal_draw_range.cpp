// Drawing the lines of a range of text: port preparation, the walk over the visible rows of the
// text blocks with the style draw procedures, the paragraph line procedures and the page-hook
// calls between rows and pages.

#include "galley/memory/gal_frame.h"
#include "galley/render/gal_render_internal.h"

#include <algorithm>

using namespace gal_render_internal;

namespace {

// Widens both the point where the walk ends and the test that skips a row, so a row whose bottom
// lies exactly 8 above the visible top is still drawn on screen.
constexpr int64_t row_slack = 8;
// Tested on a segment's last character: one of this class is left out of what the style draws.
constexpr int64_t class_line_end = 0x40;
constexpr uint16_t seg_drawn_erased = 0x0020; // a style that must be erased before it is drawn
// When this bit is set in a segment's extra word, the low bits are an index into the paragraph's
// tabs: 0x8003 selects tabs[3].
constexpr uint16_t tab_stop_ref = 0x8000;
constexpr uint16_t tab_index_mask = 0x1FFF;
// Any one of these bits on the last block is enough to keep redraw_left_end from trusting its last
// segment.
constexpr uint16_t block_needs_layout = 0x8B;

bool starts_row(const point_start& segment) { return (segment.flags & gal_seg_line_start) != 0; }

// One walk over the rows of the blocks of a draw.
class range_drawer {
public:
    range_drawer(galley_rec* doc, int64_t start, int64_t end, int16_t mode, const co_ordinate& origin,
        const rectangle& visible, const rectangle& visible_doc)
        : mDoc(doc), mStart(start), mEnd(end), mMode(mode), mOrigin(origin), mVisible(visible), mVisibleDoc(visible_doc)
    {
        // How far below the visible area a row may start and still be drawn: the slack and the
        // largest room any paragraph keeps above it.
        mReach = row_slack + gal_paragraph_summary(doc).most_space_before;
        // The reach is compared with window co_ordinates, so it is scaled before use.
        gal_scale_value(doc->scale.scale, 0, &mReach);
    }

    // Answers the offset where drawing stopped.
    int64_t run(int64_t first_block);

private:
    // Whether later text always lies lower: one page rectangle, repeating downward if at all.
    bool downward() const
    {
        // The first element of page_area is not a rectangle, so a size of 2 means exactly one
        // rectangle.
        return gal_get_memory_size(mDoc->page_area) == 2 && !(mDoc->doc_info.info_flags & gal_info_repeat_right);
    }
    void draw_block(text_block* block);
    void draw_row(text_block* block, style_walk* walk, const char16_t* text, int64_t first, int64_t last);
    void draw_segments(text_block* block, style_walk* walk, const char16_t* text, int64_t first, int64_t last,
        int16_t mode);
    void draw_tab_gap(text_block* block, style_walk* walk, const point_start& segment, int64_t index);
    void erase_row(text_block* block, style_walk* walk, point_start* segment, const rectangle& row_doc);
    void call_line_proc(text_block* block, style_walk* walk, int64_t first, int64_t last, int64_t verb);
    void enter_page(int64_t repeat);
    void close_page();
    rectangle row_rect(const text_block* block, int64_t first, int64_t last) const;

    galley_rec* mDoc;
    // Both ends are document offsets that gal_draw_range has already limited to the text; blocks
    // hold offsets relative to their own begin.
    int64_t mStart;
    int64_t mEnd;
    int16_t mMode;
    // Added to document co_ordinates before they are scaled, not after.
    co_ordinate mOrigin;
    rectangle mVisible;    // window co_ordinates
    rectangle mVisibleDoc; // handed to the paragraph procedures and hooks
    int64_t mReach = 0;
    // Set again from the block at each draw_block, so blocks skipped by the walk do not upset the
    // numbering.
    int64_t mLine = 0;
    int64_t mParagraph = 0;
    int64_t mRowsDrawn = 0;
    // The offset just after the last row drawn; -1 means that no row has been drawn.
    int64_t mLastDrawn = -1;
    // The page whose rows are being drawn; -1 means none, which makes close_page do nothing.
    int64_t mPage = -1;
    // Tells whether mPreviousBottom may serve as the upper edge of a gap. Anything skipped clears
    // it, so that no gap is drawn across rows that were passed over.
    bool mHavePrevious = false;
    gal_page_point mPreviousBottom{0, 0};
    // The first and last segments of the row drawn before, null until there is one; the paragraph
    // line procedure receives them.
    point_start* mPreviousFirst = nullptr;
    point_start* mPreviousLast = nullptr;
};

// Walks the blocks from first_block and answers the smaller of two offsets: where the walk ended
// and the end of the last row drawn. With 100 characters of text, all blocks visited and a last
// drawn row ending at 60, the answer is 60; if no row was drawn, it is 100.
int64_t range_drawer::run(int64_t first_block)
{
    int64_t stopped = mDoc->text_size;
    const int64_t count = block_count(mDoc);
    for (int64_t index = first_block; index < count; ++index) {
        text_block* block = &blocks_of(mDoc)[index];
        // A block that begins exactly at the end offset is still visited.
        if (block->begin > mEnd) {
            stopped = block->begin;
            break;
        }
        // This comes before the flags and the bounds are read, because every test below depends on
        // them.
        gal_build_lines(mDoc, block, nullptr, false);
        if (block->flags & gal_block_stop_draw) {
            stopped = block->begin;
            break;
        }
        if (block->flags & gal_block_hidden)
            continue;
        // With a visible bottom of 500 and a reach of 20, a block whose top is at 521 ends the
        // walk, while one at 520 goes on to the next test.
        const rectangle bounds = to_window(mDoc, block->bounds, mOrigin);
        // Text that runs down one column only goes lower: the rest lies below the visible area.
        if (downward() && bounds.top_left.v > mVisible.bot_right.v + mReach) {
            stopped = block->begin;
            break;
        }
        if (!gal_sect_rect(&bounds, &mVisible, nullptr)) {
            // Off the visible rectangle: its text is not touched, but the next block's rows go on
            // from its end.
            mHavePrevious = false;
            continue;
        }
        draw_block(block);
    }
    // The page of the last row is still open here, as enter_page closes a page only when another
    // one begins.
    close_page();
    if (mLastDrawn >= 0)
        stopped = std::min(stopped, mLastDrawn);
    return stopped;
}

// Joins the bounds of segments first to last, both included. first must be a valid index, since
// its bounds start the union.
rectangle range_drawer::row_rect(const text_block* block, int64_t first, int64_t last) const
{
    const point_start* segments = segments_of(block);
    rectangle row = segments[first].bounds;
    for (int64_t i = first + 1; i <= last; ++i)
        gal_union_rect(&row, &segments[i].bounds, &row);
    return row;
}

// Finds the row that holds the start offset, then groups segments into rows and hands them to
// draw_row until the end offset or the lower edge is passed.
void range_drawer::draw_block(text_block* block)
{
    gal_build_lines(mDoc, block, nullptr, true);
    // Tested after the build, so that an exclusion change marked by then reaches the clip before
    // any row is drawn.
    if (mDoc->port.change_bits & gal_port_exclusion_changed)
        gal_set_clip(mDoc, 0, nullptr);
    const char16_t* text = block_text(mDoc, block);
    // The array has one more entry than there are segments, and its offset closes the last one: 4
    // entries mean 3 segments. This is why reading segments[i + 1] is valid for the last segment
    // too.
    const int64_t segment_count = gal_get_memory_size(block->lines) - 1;
    point_start* segments = segments_of(block);

    // The first row at or after the start, with the line and paragraph numbers of the rows passed.
    int64_t at = 0;
    mLine = block->first_line;
    mParagraph = block->first_par;
    // With a start of 120, a block beginning at 100 gives 20; one beginning at 200 gives 0, so it
    // is drawn from its first row.
    const int64_t relative_start = std::max<int64_t>(mStart - block->begin, 0);
    // A block's first segments that start no row go on in the row of the block before: they are
    // drawn as a row of their own, under that row's line number.
    for (int64_t i = 0; i < segment_count; ++i) {
        // Segments inside a row were already covered by the search for the next row start; only
        // the block's first segment may open a row without the flag.
        if (i > 0 && !starts_row(segments[i]))
            continue;
        int64_t next = i + 1;
        while (next < segment_count && !starts_row(segments[next]))
            ++next;
        const int64_t row_end = segments[next].offset;
        // With rows at 0, 30 and 60 and a relative start of 45, the first row ends at 30 and is
        // passed, and the second ends at 60 and is chosen. A row ending exactly at the start is
        // passed as well. The last row is taken even if it ends before the start, so the search
        // stays within the segments.
        if (row_end > relative_start || next >= segment_count) {
            at = i;
            break;
        }
        // Leading segments that continue the previous block's row do not count as a line of this
        // block.
        if (starts_row(segments[i]))
            ++mLine;
        if (segments[i].flags & gal_seg_par_start)
            ++mParagraph;
        at = next;
    }

    style_walk walk;
    gal_prepare_style_walk(mDoc, block->begin + segments[at].offset, &walk, true);
    // Ends the style walk however the function is left. It is declared after the walk, so it is
    // destroyed first, while the walk still exists.
    struct walk_end {
        galley_rec* doc;
        ~walk_end() { gal_prepare_style_walk(doc, 0, nullptr, true); }
    } end_walk{mDoc};

    const int64_t relative_end = mEnd - block->begin;
    for (int64_t first = at; first < segment_count;) {
        // Fetched anew for each row, because draw_row runs style and paragraph procedures and
        // hooks between two uses of the pointer.
        segments = segments_of(block);
        // The first row is drawn whatever the end offset is. A later row is refused only if it
        // starts beyond the end, so one starting exactly there is still drawn.
        if (segments[first].offset > relative_end && first > at)
            break;
        int64_t last = first;
        // A row ends before the next segment that starts a row, or after a segment that carries
        // the line end flag, whichever comes first.
        while (last + 1 < segment_count && !starts_row(segments[last + 1]) && !(segments[last].flags & gal_seg_line_end))
            ++last;
        if (downward() && to_window(mDoc, segments[first].bounds, mOrigin).top_left.v > mVisible.bot_right.v + mReach)
            break;
        const bool goes_on = !starts_row(segments[first]);
        if (goes_on)
            --mLine;
        draw_row(block, &walk, text, first, last);
        ++mLine;
        // Raised only after the row is drawn, so the line procedure sees the number the paragraph
        // had before its first row was counted.
        if (segments[first].flags & gal_seg_par_start)
            ++mParagraph;
        first = last + 1;
    }
}

// Opens the row's page, skips the row if it lies outside, fills the gap above it, chooses the
// mode, draws, and last records the row for the next call. The page is opened before the
// visibility test, so a skipped row can change the page too.
void range_drawer::draw_row(text_block* block, style_walk* walk, const char16_t* text, int64_t first, int64_t last)
{
    point_start* segments = segments_of(block);
    if (segments[first].repeat != mPage)
        enter_page(segments[first].repeat);

    // Only blocks flagged for it need the union of their segments; in others the first segment's
    // bounds stand for the row.
    const rectangle row_doc = (block->flags & gal_block_rows) ? row_rect(block, first, last) : segments[first].bounds;
    const rectangle row = to_window(mDoc, row_doc, mOrigin);
    // The gap between two rows is measured between such points, which order by page rectangle
    // first and by height second.
    const gal_page_point top{segments[first].repeat, row_doc.top_left.v};
    const gal_page_point bottom{segments[last].repeat, row_doc.bot_right.v};

    // Rows outside the visible rectangle are skipped, with some slack and the room a paragraph
    // keeps above it.
    int64_t slack = row_slack;
    // The walk must stand on this row before its paragraph is read. A spacing of 12 makes the
    // slack 20, so a row whose bottom is 20 above the visible top is drawn and one 21 above it is
    // not.
    if (segments[first].flags & gal_seg_par_start) {
        gal_walk_to(walk, block->begin + segments[first].offset);
        if (walk->par)
            slack += walk->par->spacing_before;
    }
    // A printed page holds whole rows only: a row the page cuts is the next page's.
    const bool outside = (mDoc->attributes & gal_attr_printing)
        ? row.top_left.v < mVisible.top_left.v || row.bot_right.v > mVisible.bot_right.v
        : row.bot_right.v + slack < mVisible.top_left.v || row.top_left.v - slack > mVisible.bot_right.v;
    // In printing, with a visible area from 0 to 700, a row from 690 to 705 counts as outside even
    // though most of it would fit.
    if (outside) {
        mHavePrevious = false;
        return;
    }

    // The space between the previous row and this one belongs to the pages.
    if (!text_only_mode(mMode) && !(mDoc->attributes & gal_attr_printing) && mHavePrevious)
        gal_draw_page_gaps(mDoc, &mPreviousBottom, &top);

    // Drawing over (2, and 1 and 8 that draw like it) erases a row whose style asks for it.
    int16_t mode = mMode;
    if ((mode == 1 || mode == 2 || mode == 8) && !(mDoc->attributes & gal_attr_printing))
        for (int64_t i = first; i <= last; ++i)
            if (segments[i].flags & seg_drawn_erased)
                mode = gal_draw_erase;
    // This comes after the erase choice and overrides it. Later rows of a keyed redraw still go
    // through draw_segments and the bookkeeping below, but their line procedure is not called.
    if ((mDoc->edit_flags & edit_keyed_redraw) && mRowsDrawn > 0)
        mode = gal_draw_none;

    // Each pass erases, draws the text and calls the line procedure with verb 0, in that order,
    // since erasing later would wipe out the text. The pass is repeated until
    // gal_machine_pass_done answers true, so it runs at least once; verb 1 follows once after the
    // last pass.
    if (erasing_mode(mode)) {
        for (;;) {
            erase_row(block, walk, &segments_of(block)[first], row_doc);
            draw_segments(block, walk, text, first, last, 3);
            call_line_proc(block, walk, first, last, 0);
            if (gal_machine_pass_done())
                break;
        }
        call_line_proc(block, walk, first, last, 1);
    } else {
        draw_segments(block, walk, text, first, last, procedure_mode(mode));
        if (mode != gal_draw_none)
            call_line_proc(block, walk, first, last, 2);
    }

    // The procedures have run since the pointer was taken, so it is fetched again before its
    // entries are recorded.
    segments = segments_of(block);
    ++mRowsDrawn;
    // For the block's last row this reads the closing entry of the array.
    mLastDrawn = block->begin + segments[last + 1].offset;
    mHavePrevious = true;
    mPreviousBottom = bottom;
    mPreviousFirst = &segments[first];
    mPreviousLast = &segments[last];
}

// Draws the segments from first to last one at a time: the text through the style's procedure,
// then the marks if they are on, then the tab gap.
void range_drawer::draw_segments(text_block* block, style_walk* walk, const char16_t* text, int64_t first,
    int64_t last, int16_t mode)
{
    const bool marks = (mDoc->attributes & gal_attr_mark_invisibles) && !(mDoc->attributes & gal_attr_printing)
        && mDoc->hooks.draw_marks;
    for (int64_t i = first; i <= last; ++i) {
        // A copy, so the values stay the same while the procedures below run.
        const point_start segment = segments_of(block)[i];
        if (segment.flags & gal_seg_hidden)
            continue;
        const int64_t length = segments_of(block)[i + 1].offset - segment.offset;
        // The style is read from the walk, so the walk has to reach the segment first.
        gal_walk_to(walk, block->begin + segment.offset);
        const style_info* style = walk->style;

        draw_points points{};
        // With a top of 100, a bottom of 120 and a descent of 5, the baseline is 115 and the
        // ascent 15.
        const int64_t baseline = segment.bounds.bot_right.v - segment.descent;
        points.start = co_ordinate{baseline, segment.bounds.top_left.h};
        points.end = co_ordinate{baseline, segment.bounds.bot_right.h};
        points.offset = block->begin + segment.offset;
        points.ascent = baseline - segment.bounds.top_left.v;
        points.descent = segment.descent;
        points.drawing_offset = mOrigin;
        int64_t count = length;
        // A segment of 6 characters that ends in a line end draws 5. Styles with char_bytes set
        // keep their full count, and draw_marks below always gets the full length.
        if (count > 0 && !style->char_bytes
            && gal_walk_char_class(mDoc, walk, text, block->begin, block->end - block->begin, segment.offset + count - 1,
                   class_line_end))
            --count;
        // Nothing is left to draw, so the points handed to the marks hook span no width.
        if (count == 0)
            points.end = points.start;
        for (co_ordinate* point : {&points.start, &points.end}) {
            // The origin is added before scaling, so it is scaled along with the text;
            // drawing_offset above keeps the unscaled origin.
            point->v += mOrigin.v;
            point->h += mOrigin.h;
            gal_scale_point(&mDoc->scale, nullptr, point);
        }
        gal_scale_value(mDoc->scale.scale, 0, &points.ascent);
        gal_scale_value(mDoc->scale.scale, 0, &points.descent);

        const int64_t extra = gal_segment_extra(&segment);
        if (count > 0 && style->procs.draw)
            style->procs.draw(mDoc, walk, text, segment.offset, count, &points, extra, mode);
        if (marks) {
            // The draw procedure was given the same walk, so it is put back on the segment before
            // the hook uses it.
            gal_walk_to(walk, block->begin + segment.offset);
            block_positions positions(mDoc, block);
            mDoc->hooks.draw_marks(mDoc, walk, text, segment.offset, length, &points, positions.get());
        }
        if (segment.flags & gal_seg_ends_at_tab)
            draw_tab_gap(block, walk, segment, i);
    }
}

// Calls the paragraph's tab procedure, if it has one, with the tab stop and the blank area the tab
// covers.
void range_drawer::draw_tab_gap(text_block* block, style_walk* walk, const point_start& segment, int64_t index)
{
    gal_walk_to(walk, block->begin + segment.offset);
    const par_info* par = walk->par;
    if (!par || !par->par_procs.par_tab_draw_proc)
        return;
    tab_rec empty{};
    // Without a usable tab stop, the tab handed on has its position at the segment's right edge.
    empty.tab_position = segment.bounds.bot_right.h;
    const tab_rec* tab = &empty;
    if (segment.extra & tab_stop_ref) {
        // An index the paragraph does not hold reads as the empty tab.
        const int64_t at = segment.extra & tab_index_mask;
        // Both limits count: the index must be below the paragraph's own number of tabs and below
        // the size limit of the array.
        if (at < par->num_tabs && at < gal_max_tabs)
            tab = &par->tabs[at];
    }
    // The gap runs from the tab character to the segment's right edge.
    rectangle gap = segment.bounds;
    const int64_t next = segments_of(block)[index + 1].offset;
    // The tab is the segment's last character. For a segment from 40 to 45 it is character 44; if
    // x[44] - x[40] is 30 and the left edge is 100, the gap starts at 130. With no positions, or
    // an empty segment, the gap is the whole segment.
    if (next > segment.offset) {
        block_positions positions(mDoc, block);
        if (const float* x = positions.get())
            gap.top_left.h = segment.bounds.top_left.h + int64_t(x[next - 1] - x[segment.offset]);
    }
    gap = to_window(mDoc, gap, mOrigin);
    // Leaves the walk on the tab character itself, or on the segment's offset if the segment is
    // empty.
    gal_walk_to(walk, block->begin + next - (next > segment.offset ? 1 : 0));
    par->par_procs.par_tab_draw_proc(mDoc, walk, tab, &gap);
}

void range_drawer::erase_row(text_block* block, style_walk* walk, point_start* segment, const rectangle& row_doc)
{
    gal_walk_to(walk, block->begin + segment->offset);
    const par_info* par = walk->par;
    // A paragraph with this procedure takes over the erasing: the plain fill below is then not
    // done.
    if (par && par->par_procs.par_predraw_proc) {
        par->par_procs.par_predraw_proc(mDoc, walk, 0, 0, block, segment, segment, nullptr, nullptr, &mOrigin,
            &mVisibleDoc, 3);
        return;
    }
    // The fill scales what it is given: the row moved by the origin.
    rectangle area = row_doc;
    gal_offset_rect(&area, mOrigin.h, mOrigin.v);
    gal_erase_rect_with(mDoc, &area);
}

// The verb tells the paragraph procedure the stage: 0 within each erasing pass, 1 once after those
// passes, 2 for a row drawn without erasing. A document with guest_of set makes no such call.
void range_drawer::call_line_proc(text_block* block, style_walk* walk, int64_t first, int64_t last, int64_t verb)
{
    if (mDoc->guest_of)
        return;
    point_start* segments = segments_of(block);
    gal_walk_to(walk, block->begin + segments[first].offset);
    const par_info* par = walk->par;
    if (!par || !par->par_procs.par_line_proc)
        return;
    par->par_procs.par_line_proc(mDoc, walk, mLine, mParagraph, block, &segments[first], &segments[last],
        mPreviousFirst, mPreviousLast, &mOrigin, &mVisibleDoc, verb);
}

void range_drawer::enter_page(int64_t repeat)
{
    // With no hook to call, only the number is kept, so that draw_row does not come here again for
    // rows of the same page.
    if (text_only_mode(mMode) || (mDoc->attributes & gal_attr_printing) || !mDoc->hooks.page_draw) {
        mPage = repeat;
        return;
    }
    // Must come before mPage changes, because it reports the end of the page that mPage still
    // names.
    close_page();
    mPage = repeat;
    gal_draw_page_rect(mDoc, repeat, &mOrigin, gal_page_draw_begin, 0, nullptr);
    gal_draw_page_rect(mDoc, repeat, &mOrigin, 3, 0, nullptr);
}

void range_drawer::close_page()
{
    if (mPage < 0 || text_only_mode(mMode) || (mDoc->attributes & gal_attr_printing) || !mDoc->hooks.page_draw)
        return;
    gal_draw_page_rect(mDoc, mPage, &mOrigin, gal_page_draw_end, 0, nullptr);
    // Makes a second call harmless: run closes the page at the end whether or not one is open.
    mPage = -1;
}

// Where the text starts and ends now, against where it did when it was drawn last: the page areas
// it left are handed to the page-drawing hook.
void redraw_left_start(galley_rec* doc)
{
    // Needs at least one block with a segment; gal_draw_range calls this only when there is text.
    const text_block& first = blocks_of(doc)[0];
    const point_start& segment = segments_of(&first)[0];
    const int64_t top = segment.bounds.top_left.v;
    // If the text began at 10 and now begins at 30 in the same page rectangle, the area from 10 to
    // 30 is handed on. Text that moved up leaves nothing here.
    if (segment.repeat > doc->drawn_start_repeat || (segment.repeat == doc->drawn_start_repeat && top > doc->drawn_start_top)) {
        const gal_page_point from{doc->drawn_start_repeat, doc->drawn_start_top};
        const gal_page_point to{segment.repeat, top};
        gal_draw_page_gaps(doc, &from, &to);
    }
    // Recorded even when there was no gap, as the next draw compares against it.
    doc->drawn_start_repeat = segment.repeat;
    doc->drawn_start_top = top;
}

void redraw_left_end(galley_rec* doc, const rectangle& visible_doc)
{
    const int64_t count = block_count(doc);
    const text_block& last = blocks_of(doc)[count - 1];
    // The recorded end is left as it was, so a later draw can still compare with it.
    if (last.flags & block_needs_layout)
        return;
    const int64_t repeat = last.last_segment.repeat;
    const int64_t bottom = last.last_segment.bounds.bot_right.v;
    int64_t drawn_bottom = doc->drawn_end_bottom;
    // While pages are due, the old end counts as reaching at least the bottom of the visible area,
    // so the gap extends that far.
    if (doc->state & state_pages_due)
        drawn_bottom = std::max(drawn_bottom, visible_doc.bot_right.v);
    // The reverse of the start: an end that moved up from 400 to 350 hands on the area from 350 to
    // 400.
    if (repeat < doc->drawn_end_repeat || (repeat == doc->drawn_end_repeat && bottom < drawn_bottom)) {
        const gal_page_point from{repeat, bottom};
        const gal_page_point to{doc->drawn_end_repeat, drawn_bottom};
        gal_draw_page_gaps(doc, &from, &to);
    }
    doc->drawn_end_repeat = repeat;
    doc->drawn_end_bottom = bottom;
}

void rebuild_all_lines(galley_rec* doc)
{
    // Every block is marked before the single build, so that the build finds them all flagged.
    const int64_t count = block_count(doc);
    for (int64_t i = 0; i < count; ++i)
        blocks_of(doc)[i].flags |= gal_block_rebuild;
    gal_build_all_lines(doc);
}

} // namespace

// A null port means the document's own. The port procedure runs with verb 0 before the clip is
// set; gal_release_port is its counterpart with verb 1.
gal_port* gal_prepare_port(galley_rec* doc, gal_port* port, memory_ref clip, int64_t clip_verb)
{
    gal_port* used = port ? port : &doc->port;
    if (doc->hooks.port_proc)
        doc->hooks.port_proc(doc, 0, used, &doc->bk_color);
    if (used == &doc->port) {
        gal_set_clip(doc, clip_verb, clip);
    } else {
        // The clip goes to the given port's context: it takes the document's place meanwhile.
        std::swap(doc->port, *used);
        gal_set_clip(doc, clip_verb, clip);
        // Swapped back at once, so the caller finds both ports in their places and the clip set on
        // the given one.
        std::swap(doc->port, *used);
    }
    return used;
}

void gal_release_port(galley_rec* doc, gal_port* port)
{
    if (doc->hooks.port_proc)
        doc->hooks.port_proc(doc, 1, port ? port : &doc->port, nullptr);
}

int64_t gal_draw_range(memory_ref doc_ref, gal_port* port, int64_t start, int64_t end, memory_ref visible,
    const co_ordinate* origin, int16_t draw_mode, bool show)
{
    gal_locked<galley_rec> lock(doc_ref);
    galley_rec* doc = lock.get();
    // Without a port there is nothing to draw on, and the answer is 0 whatever start was given.
    if (!(doc->state & gal_state_port_set))
        return 0;
    if (draw_mode == gal_draw_none)
        return std::clamp<int64_t>(start, 0, doc->text_size);
    int64_t stopped = 0;
    {
        // The inner scope ends the swap before gal_draw_pages runs below, which swaps the port
        // itself.
        port_swap swap(doc, port);
        const co_ordinate kept_scroll = doc->scroll_pos;
        // Undoes the erasing attribute and the scroll change when the scope ends. Declared after
        // the port swap, it runs before the swap is undone.
        struct restore {
            galley_rec* doc;
            co_ordinate scroll;
            ~restore()
            {
                doc->attributes &= ~attr_erasing;
                doc->scroll_pos = scroll;
            }
        } restore_after{doc, kept_scroll};

        doc->attributes &= ~attr_format_changed;
        if (doc->state & state_rebuild_all)
            rebuild_all_lines(doc);
        if (erasing_mode(draw_mode) || notifying_mode(draw_mode))
            doc->attributes |= attr_erasing;
        if (origin) {
            doc->scroll_pos.v -= origin->v;
            doc->scroll_pos.h -= origin->h;
        }
        // Taken only after the caller's origin has been worked into the scroll position.
        const co_ordinate drawing = drawing_origin(doc);
        start = std::clamp<int64_t>(start < 0 ? 0 : start, 0, doc->text_size);
        // A negative end means the end of the text, so -1 draws all that follows start.
        if (end < 0 || end > doc->text_size)
            end = doc->text_size;

        gal_prepare_port(doc, &doc->port, visible, 0);
        rectangle visible_rect;
        gal_shape_bounds(visible ? visible : doc->visible_area, &visible_rect);
        rectangle visible_doc = visible_rect;
        // With a scale of 0 both rectangles are the same. Otherwise the paragraph procedures get
        // document co_ordinates, while the row tests keep using the window ones.
        if (doc->scale.scale != 0) {
            const co_ordinate none{0, 0};
            visible_doc.top_left = to_document(doc, visible_rect.top_left, none);
            visible_doc.bot_right = to_document(doc, visible_rect.bot_right, none);
        }
        // The result is kept for show_selection_after_draw, which needs to know whether the caret
        // was hidden here.
        const bool hidden = show && hide_caret(doc, draw_mode);
        if (notifying_mode(draw_mode) && doc->hooks.draw_notify)
            doc->hooks.draw_notify(doc, &doc->port, 0, &visible_doc, &drawing, start);

        const int64_t first_block = block_index_at(doc, start);
        gal_build_lines(doc, &blocks_of(doc)[first_block], nullptr, false);
        if (!text_only_mode(draw_mode)) {
            // The area above the text is dealt with before the rows are drawn; the area below
            // waits until they are done.
            if (doc->text_size > 0)
                redraw_left_start(doc);
            else if (notifying_mode(draw_mode) || (doc->attributes & attr_erasing))
                gal_draw_page_run(doc, 0, nullptr, nullptr, nullptr);
        }

        range_drawer drawer(doc, start, end, draw_mode, drawing, visible_rect, visible_doc);
        stopped = drawer.run(first_block);

        // An empty text that keeps its last page only records where it ends; no area below it is
        // handed to the hook.
        if (doc->text_size == 0 && (doc->doc_info.info_flags & gal_info_keep_last_page)) {
            doc->drawn_end_bottom = doc->port.origin.v + blocks_of(doc)[0].bounds.bot_right.v - doc->scroll_pos.v;
        } else if (!text_only_mode(draw_mode)) {
            redraw_left_end(doc, visible_doc);
        }
        if (show)
            show_selection_after_draw(doc, draw_mode, hidden);
        if (notifying_mode(draw_mode) && doc->hooks.draw_notify)
            doc->hooks.draw_notify(doc, &doc->port, 1, &visible_doc, &drawing, start);
        gal_release_port(doc, &doc->port);
    }
    // Tested after the draw, so a request made while rows were being drawn is met as well.
    // gal_draw_pages clears the state when it has finished.
    if (doc->state & state_pages_due)
        gal_draw_pages(doc_ref, port, origin, visible, draw_mode, nullptr);
    return stopped;
}
