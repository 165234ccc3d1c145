// The marks of invisible characters: paragraph ends, line breaks, tabs, break characters, the end
// of the text and blanks, drawn after each segment while the document shows them.

#include "galley/glue/gal_context.h"
#include "galley/memory/gal_frame.h"
#include "galley/render/gal_render_internal.h"

#include <string>

using namespace gal_render_internal;

namespace {

constexpr double mark_points = 12.0;
constexpr int64_t class_blank_or_control = 65;
constexpr int64_t class_blank = 1;

// The mark characters of the machine set-up are the codes of an 8-bit mark font; as Unicode they
// are control characters that no font draws, so each is drawn as the sign it stands for. Every
// other mark is drawn as the character it is, whatever its code.
char16_t visible_sign(char16_t c)
{
    switch (c) {
    case 0x88: return 0x00B6; // pilcrow: paragraph end
    case 0x9B: return 0x21B5; // downwards arrow with corner: line break
    case 0x92: return 0x2403; // symbol for end of text
    case 0x11: return 0x00B7; // middle dot: blank
    case 0xAD: return 0x00AC; // not sign: break character (a soft hyphen draws nothing)
    default: break;
    }
    if (c < 0x20)
        return static_cast<char16_t>(0x2400 + c); // the control pictures
    if (c >= 0x7F && c <= 0x9F)
        return 0xFFFD;
    return c;
}

// The segment of the block that a draw_points record was filled for.
const point_start* drawn_segment(galley_rec* doc, int64_t offset, int64_t length, text_block** block_out)
{
    text_block* block = &blocks_of(doc)[block_index_at(doc, offset)];
    *block_out = block;
    const int64_t segments = gal_get_memory_size(block->lines) - 1;
    const point_start* lines = segments_of(block);
    const point_start* found = nullptr;
    for (int64_t i = 0; i < segments; ++i)
        if (!(lines[i].flags & gal_seg_hidden) && block->begin + lines[i].offset == offset) {
            found = &lines[i];
            if (lines[i + 1].offset - lines[i].offset == length)
                break;
        }
    return found;
}

std::u16string mark_text(const gal_special_char* mark)
{
    std::u16string text;
    for (int i = 0; i < mark->length && i < 3; ++i)
        text.push_back(visible_sign(mark->chars[i]));
    return text;
}

} // namespace

void gal_draw_mark(galley_rec* doc, const gal_special_char* mark, const co_ordinate* point)
{
    const gal_port* port = doc->globals->current_port;
    if (!mark || mark->length == 0 || !port || !port->context)
        return;
    port->context->show_text_at_point(mark_text(mark), double(point->h), double(point->v));
}

void gal_draw_marks_proc(galley_rec* doc, style_walk* walk, const char16_t* text, int64_t start, int64_t length,
    draw_points* points, const float* positions)
{
    const gal_port* port = doc->globals->current_port;
    if (!port || !port->context)
        return;
    text_block* block = nullptr;
    const point_start* segment = drawn_segment(doc, points->offset, length, &block);
    if (!segment)
        return;
    gal_context* context = port->context;
    engine_globals* globals = doc->globals;
    context->save_state();
    int64_t size = int64_t(mark_points * 1024);
    gal_scale_value(doc->scale.scale, 0, &size);
    context->select_font(u"Helvetica", double(size) / 1024);
    context->set_text_matrix(gal_transform{});
    gal_rgba color;
    gal_make_cgcolor(&globals->mark_color, &color);
    context->set_fill_color(color);

    int64_t width = segment->bounds.bot_right.h - segment->bounds.top_left.h;
    gal_scale_value(doc->scale.scale, 0, &width);
    const co_ordinate at{points->start.v, points->start.h + width};
    const uint16_t flags = segment->flags;
    if (flags & gal_seg_par_end)
        gal_draw_mark(doc, &globals->special_chars[gal_special_88], &at);
    if (flags & gal_seg_line_break)
        gal_draw_mark(doc, &globals->special_chars[gal_special_9b], &at);
    if (flags & 0x0080)
        gal_draw_mark(doc, &globals->bullet_char, &at);
    if (flags & gal_seg_column_break)
        gal_draw_mark(doc, &globals->special_chars[gal_special_soft_hyphen], &at);
    if (points->offset + length == doc->text_size && !(flags & (gal_seg_par_end | gal_seg_line_break)))
        gal_draw_mark(doc, &globals->special_chars[gal_special_92], &at);

    const gal_special_char& space = globals->special_chars[gal_special_11];
    if (length > 0 && text && positions && space.length != 0) {
        for (int64_t i = start; i < start + length; ++i) {
            if (gal_walk_char_class(doc, walk, text, block->begin, block->end - block->begin, i, class_blank_or_control)
                != class_blank)
                continue;
            int64_t x = int64_t(positions[i] - positions[start]);
            gal_scale_value(doc->scale.scale, 0, &x);
            const co_ordinate blank{points->start.v, points->start.h + x};
            gal_draw_mark(doc, &space, &blank);
        }
    }
    gal_walk_to(walk, points->offset);
    context->restore_state();
}
