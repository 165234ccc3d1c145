/*
 * Lays out and draws a test document with the engine's real font and style procedures. The
 * constructor rewrites font and style record 0 before any text goes in, then sets the page and
 * builds the lines; a later format call only has to invalidate and rebuild. Reading segments and
 * drawing both walk the line lists of the text blocks, whose offsets count from the start of their
 * block.
 */
#include "galley/support/GalleyFontDocument.h"

#include "galley/fonts/gal_line_cache.h"

namespace {

void set_family(font_rec* font, std::u16string_view family)
{
    *font = font_rec{};
    // Unit 0 holds the length and the characters follow without a terminator: a five-letter name
    // puts 5 in unit 0 and its letters in units 1 to 5. The name has to fit in the array beside
    // its length.
    font->font_name[0] = static_cast<char16_t>(family.size());
    std::copy(family.begin(), family.end(), font->font_name + 1);
}

} // namespace

GalleyFontDocument::GalleyFontDocument(std::u16string_view family, int points, const std::u16string& text,
    int64_t width)
{
    galley_rec* doc = mDoc.rec();
    font_rec font;
    set_family(&font, family);
    gal_font_init_proc(doc, &font);
    *galley_record<font_rec>(doc->fonts, 0) = font;
    style_info* plain = galley_record<style_info>(doc->styles, 0);
    plain->procs.init = gal_style_init_proc;
    plain->procs.char_info = gal_style_char_info_proc;
    // The size is fixed point with 16 fraction bits, so 12 points is stored as 786432. It has to
    // be set before the init procedure runs, which is also handed the finished font record.
    plain->point = int64_t(points) << 16;
    plain->procs.init(doc, plain, galley_record<font_rec>(doc->fonts, 0));
    gal_forget_format_index(doc);

    mDoc.append(text);
    const rectangle page{{0, 0}, {792, width}};
    gal_set_shape(doc->page_area, &page);
    gal_refresh_doc_sides(doc);
    gal_invalidate_range(mDoc.ref(), 0, doc->text_size);
    gal_build_all_lines(doc);
}

GalleyFontDocument::~GalleyFontDocument()
{
    // This body runs before the member document is destroyed, so the caches are emptied while the
    // document still exists.
    gal_flush_font_states();
    gal_flush_line_cache();
    gal_release_font_cache();
}

void GalleyFontDocument::format(int64_t start, int64_t end, const style_info& style)
{
    mDoc.format_as(start, end, style);
    gal_invalidate_range(mDoc.ref(), 0, mDoc->text_size);
    gal_build_all_lines(mDoc.rec());
}

std::vector<point_start> GalleyFontDocument::segments() const
{
    std::vector<point_start> all;
    for (int64_t b = 0; b < mDoc.block_count(); ++b) {
        const text_block* block = mDoc.block(b);
        // The last record is the end marker, not a segment: a list of four records gives three.
        const int64_t count = gal_get_memory_size(block->lines) - 1;
        for (int64_t i = 0; i < count; ++i)
            all.push_back(galley_record<point_start>(block->lines)[i]);
    }
    return all;
}

void GalleyFontDocument::draw(gal_context* context, int16_t mode, co_ordinate origin)
{
    galley_rec* doc = mDoc.rec();
    gal_port port;
    gal_open_port(doc->globals, context, 0, &port);
    gal_port_proc(doc, 0, &port, nullptr);
    style_walk walk{};
    gal_prepare_style_walk(doc, 0, &walk, true);
    for (int64_t b = 0; b < mDoc.block_count(); ++b) {
        const text_block* block = mDoc.block(b);
        const char16_t* text = galley_record<char16_t>(block->text);
        const int64_t count = gal_get_memory_size(block->lines) - 1;
        for (int64_t i = 0; i < count; ++i) {
            const point_start& segment = galley_record<point_start>(block->lines)[i];
            const int64_t end = i + 1 < count ? galley_record<point_start>(block->lines)[i + 1].offset
                                              : block->end - block->begin;
            int64_t length = end - segment.offset;
            if (segment.flags & gal_seg_hidden || length <= 0)
                continue;
            gal_walk_to(&walk, block->begin + segment.offset);
            // A final control character (a paragraph end) is not drawn.
            if (gal_walk_char_class(doc, &walk, text, block->begin, end, end - 1, 0x40) != 0)
                --length;
            // The class test above was handed the walk to look at the last character, so the walk
            // is put back at the segment's start before drawing.
            gal_walk_to(&walk, block->begin + segment.offset);
            draw_points points{};
            // With top 10, bottom 24, descent 4 and no origin shift, the baseline is 20 and the
            // ascent 10.
            const int64_t baseline = segment.bounds.bot_right.v - segment.descent + origin.v;
            points.start = co_ordinate{baseline, segment.bounds.top_left.h + origin.h};
            points.end = co_ordinate{baseline, segment.bounds.bot_right.h + origin.h};
            points.offset = block->begin + segment.offset;
            points.ascent = baseline - (segment.bounds.top_left.v + origin.v);
            points.descent = segment.descent;
            // A segment holding just a paragraph end has length 0 by now: it skips the draw
            // procedure but still reaches the marks hook below.
            if (length > 0)
                walk.style->procs.draw(doc, &walk, text, segment.offset, length, &points, gal_segment_extra(&segment),
                    mode);
            // Marking invisible characters hands the whole segment to hook 14 as well.
            if ((doc->attributes & gal_attr_mark_invisibles) && doc->hooks.draw_marks) {
                gal_walk_to(&walk, block->begin + segment.offset);
                doc->hooks.draw_marks(doc, &walk, text, segment.offset, end - segment.offset, &points, nullptr);
            }
        }
    }
    gal_prepare_style_walk(doc, 0, nullptr, true);
    gal_port_proc(doc, 1, &port, nullptr);
    gal_close_port(0, &port);
}
