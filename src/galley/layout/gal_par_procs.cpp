// The default tab procedure of the paragraph formats and the small format helpers of measuring and
// drawing: case change, the point size after the relative-size slot, runs of one character class
// and counts of a character in a block.

#include "galley/records/gal_engine.h"

#include <algorithm>

namespace {

constexpr int64_t attr_fixed_tabs = 0x10000000;
constexpr int64_t class_tab_or_par_end = 0x440;
constexpr int64_t class_decimal_point = 0x80000;
constexpr int64_t class_case_fixed = 0x2000;
constexpr int64_t class_mask_same_run = 0x100000;

int64_t tab_kind(const tab_rec* tab) { return tab->tab_kind & 0xFFF; }

} // namespace

int64_t gal_tab_proc(galley_rec* doc, style_walk* walk, int64_t position, int64_t offset, int64_t base,
    const char16_t* text, int64_t count, const float* widths, int64_t* tab_out)
{
    *tab_out = 0;
    const par_info* par = walk->par;
    const int64_t spacing_given = par ? par->def_tab_space : doc->globals->tab_spacing;
    if (doc->attributes & attr_fixed_tabs)
        return position + spacing_given;
    int64_t tab_base = base;
    if (doc->tab_base >= 0) {
        tab_base = doc->tab_base;
    } else if (doc->tab_base == -1) {
        rectangle page;
        gal_shape_bounds(doc->page_area, &page);
        tab_base = page.top_left.h;
    }
    const int64_t indent_stop = par ? tab_base + par->left_indent + std::max<int64_t>(par->first_indent, 0) : tab_base;
    const bool indent_ahead = indent_stop > 0 && indent_stop > position + 1;

    int64_t chosen = -1;
    int64_t nearest = 0;
    const int64_t tabs = par ? std::clamp<int64_t>(par->num_tabs, 0, gal_max_tabs) : 0;
    for (int64_t i = 0; i < tabs; ++i) {
        const int64_t distance = tab_base + gal_par_tab(par, i)->tab_position - (position + 1);
        if (distance > 0 && (chosen < 0 || distance < nearest)) {
            chosen = i;
            nearest = distance;
        }
    }
    if (chosen < 0) {
        if (indent_ahead)
            return indent_stop;
        const int64_t spacing = spacing_given == 0 ? 1 : spacing_given;
        return tab_base + ((position + 1 - tab_base) / spacing + 1) * spacing;
    }
    const tab_rec* tab = gal_par_tab(par, chosen);
    const int64_t end = tab_base + tab->tab_position;
    if (indent_ahead && end > indent_stop)
        return indent_stop;
    *tab_out = chosen | 0x8000;
    const int64_t kind = tab_kind(tab);
    if (kind <= 1 || !widths || count <= 0)
        return end;
    // Right, centre and decimal tabs measure the text that follows them.
    style_walk copy = *walk;
    const int64_t stop_mask = kind == 4 ? class_tab_or_par_end | class_decimal_point : class_tab_or_par_end;
    int64_t n = 0;
    while (n < count && !gal_walk_char_class(doc, &copy, text, offset, count, n, stop_mask))
        ++n;
    if (n == 0)
        return end;
    float width = widths[n] - widths[0];
    if (kind == 2)
        width /= 2;
    return std::max(position, end - static_cast<int64_t>(width));
}

memory_ref gal_case_change(galley_rec* doc, const style_info* style, const char16_t* text, int64_t count)
{
    if ((style->class_bits & class_case_fixed) || !(style->styles[15] || style->styles[16] || style->styles[17])
        || count <= 0)
        return nullptr;
    if (!doc->case_buffer)
        doc->case_buffer = gal_alloc_memory_id(doc->globals->manager, sizeof(char16_t), 0, 16, doc->memory_id);
    gal_set_memory_size(doc->case_buffer, count);
    auto* out = static_cast<char16_t*>(gal_get_memory_record(doc->case_buffer, 0, false));
    gal_change_case(text, count, out, style->styles[16] == 0);
    return doc->case_buffer;
}

int64_t gal_style_points(galley_rec*, const style_info* style)
{
    const int32_t point = style->point != 0 ? static_cast<int32_t>(style->point) : 12 << 16;
    if (style->styles[20] == 0)
        return point >> 16;
    return gal_fixed_multiply(point, gal_fixed_ratio(style->styles[20], 12)) >> 16;
}

int64_t gal_same_class_run(galley_rec* doc, style_walk* walk, const char16_t* text, int64_t, int64_t count,
    int64_t* class_out)
{
    if (count <= 0) {
        *class_out = 0;
        return 0;
    }
    const int64_t at = walk->offset;
    const int64_t first = gal_walk_char_class(doc, walk, text, at, count, 0, class_mask_same_run);
    int64_t n = 1;
    while (n < count && gal_walk_char_class(doc, walk, text, at, count, n, class_mask_same_run) == first)
        ++n;
    gal_walk_to(walk, at);
    *class_out = first;
    return n;
}

int64_t gal_count_char(const text_block* block, char16_t character)
{
    if (!block->text)
        return 0;
    const auto* text = static_cast<const char16_t*>(gal_get_memory_record(block->text, 0, false));
    const int64_t length = std::min(block->end - block->begin, gal_get_memory_size(block->text));
    return std::count(text, text + length, character);
}

void gal_set_first_line_spacing_off(engine_globals* globals) { globals->first_line_spacing_off = 1; }

int64_t gal_first_line_spacing_off(const engine_globals* globals) { return globals->first_line_spacing_off; }
