// The marks of invisible characters: paragraph and line ends, tabs, break characters, blanks and
// the end of the text.

#include "galley/fonts/gal_run_drawing.h"
#include "galley/glue/gal_context.h"
#include "galley/records/gal_engine.h"

#include <string>
#include <vector>

namespace {

constexpr int64_t class_blank_or_control = 65;
constexpr double mark_size = 12;
constexpr char16_t mark_family[] = u"Helvetica";

// The character a mark is drawn with. The marks stand for characters that have no glyph of their
// own (controls, the soft hyphen), so those are drawn as the signs a reader knows them by; any
// other mark character is drawn as it is.
char16_t visible_mark(char16_t c)
{
    switch (c) {
    case 0x0088: return 0x00B6; // paragraph end: pilcrow
    case 0x009B: return 0x21B5; // line break: downwards arrow with corner leftwards
    case 0x0092: return 0x00A7; // end of the text: section sign
    case 0x00AD: return 0x00AC; // break character: not sign
    case 0x0011: return 0x00B7; // blank: middle dot
    default: break;
    }
    if (c < 0x20 || (c >= 0x7F && c < 0xA0))
        return 0x00B7;
    return c;
}

// The line segment that starts at the document offset, copied out of its block's lines.
bool segment_at(galley_rec* doc, int64_t offset, point_start* out, point_start* next)
{
    text_block* block = gal_find_text_block(doc, offset, nullptr, false);
    bool found = false;
    if (block && block->lines) {
        const int64_t count = gal_get_memory_size(block->lines);
        const auto* lines = static_cast<const point_start*>(gal_lock_memory(block->lines));
        for (int64_t i = 0; i + 1 < count && !found; ++i) {
            if (block->begin + lines[i].offset == offset && !(lines[i].flags & gal_seg_hidden)) {
                *out = lines[i];
                *next = lines[i + 1];
                found = true;
            }
        }
        gal_unlock_memory(block->lines);
    }
    gal_unlock_memory(doc->text_blocks);
    return found;
}

} // namespace

void gal_draw_mark(galley_rec* doc, const gal_special_char* mark, const co_ordinate* point)
{
    gal_context* context = gal_current_context(doc);
    if (!context || !mark || mark->length == 0)
        return;
    const char16_t shown = visible_mark(mark->chars[0]);
    // Marks are placed in the flipped space of text drawing: the port's height down, y upwards.
    const double height = gal_port_height(doc);
    context->save_state();
    context->translate(0, height);
    context->scale(1, -1);
    context->show_text_at_point(std::u16string_view(&shown, 1), double(point->h), height - double(point->v));
    context->restore_state();
}

void gal_draw_marks_proc(galley_rec* doc, style_walk* walk, const char16_t* text, int64_t start, int64_t length,
    draw_points* points, const float* positions)
{
    gal_context* context = gal_current_context(doc);
    if (!context || !points)
        return;
    engine_globals* globals = doc->globals;
    point_start segment{};
    point_start next{};
    const bool has_segment = segment_at(doc, points->offset, &segment, &next);

    context->save_state();
    float size = float(mark_size);
    gal_scale_float(doc->scale.scale, &size, 0);
    context->select_font(mark_family, double(size));
    context->set_text_matrix(gal_transform{});
    gal_rgba color;
    gal_make_cgcolor(&globals->mark_color, &color);
    context->set_fill_color(color);

    const co_ordinate baseline{points->start.v, points->start.h};
    if (has_segment) {
        int64_t width = segment.bounds.bot_right.h - segment.bounds.top_left.h;
        gal_scale_value(doc->scale.scale, 0, &width);
        const co_ordinate at_end{baseline.v, baseline.h + width};
        if (segment.flags & gal_seg_par_end)
            gal_draw_mark(doc, &globals->special_chars[gal_special_88], &at_end);
        if (segment.flags & gal_seg_line_break)
            gal_draw_mark(doc, &globals->special_chars[gal_special_9b], &at_end);
        if (segment.flags & gal_seg_ends_at_tab) {
            const co_ordinate tab_end{baseline.v, points->end.h};
            gal_draw_mark(doc, &globals->special_chars[gal_special_bullet], &tab_end);
        }
        if (segment.flags & gal_seg_column_break)
            gal_draw_mark(doc, &globals->special_chars[gal_special_soft_hyphen], &at_end);
        if (points->offset + length == doc->text_size && !(segment.flags & (gal_seg_par_end | gal_seg_line_break)))
            gal_draw_mark(doc, &globals->special_chars[gal_special_92], &at_end);
    }

    const gal_special_char& space = globals->special_chars[gal_special_11];
    if (length > 0 && space.length != 0 && walk) {
        const int64_t text_offset = points->offset - start;
        std::vector<float> measured;
        const float* at = positions ? positions + start : nullptr;
        if (!at && walk->style && walk->style->procs.measure) {
            measured.assign(size_t(length) + 1, 0.0f);
            walk->style->procs.measure(doc, walk, text + start, length, 0, measured.data(), nullptr, 1, points->offset,
                2, 0);
            at = measured.data();
        }
        for (int64_t i = 0; at && i < length; ++i) {
            const int64_t kind =
                gal_walk_char_class(doc, walk, text, text_offset, start + length, start + i, class_blank_or_control);
            if (kind != 1)
                continue;
            float x = at[i] - at[0];
            gal_scale_float(doc->scale.scale, &x, 0);
            const co_ordinate mark_at{baseline.v, baseline.h + int64_t(x)};
            gal_draw_mark(doc, &space, &mark_at);
        }
        gal_walk_to(walk, points->offset);
    }

    // Measuring for the marks may have installed other fonts: the walk's style comes back.
    if (walk && walk->style && walk->font) {
        gal_style_install_fn install = walk->style->procs.install ? walk->style->procs.install : gal_style_install_proc;
        install(doc, walk->style, walk->font, nullptr, 0, 0);
    }
    context->restore_state();
}
