// The format records as sequences of 16-bit units: fills, slot bits, masked merges and compares,
// the masks of what two records have in common, decorations, colours and paragraph scaling.

#include "galley/records/gal_engine.h"

#include <cstring>
#include <initializer_list>

namespace {

using unit = uint16_t;

constexpr int64_t unit_index(size_t byte_offset) { return static_cast<int64_t>(byte_offset / sizeof(unit)); }

// Compares the units [first, first + count) of a and b as one field and updates its mask units.
void field_mask(const unit* a, const unit* b, unit* mask, int64_t first, int64_t count, int64_t mode)
{
    const bool equal = std::memcmp(a + first, b + first, size_t(count) * sizeof(unit)) == 0;
    if (mode == 0 && !equal)
        std::memset(mask + first, 0, size_t(count) * sizeof(unit));
    else if (mode != 0 && equal)
        std::memset(mask + first, 0xFF, size_t(count) * sizeof(unit));
}

// Fields of `width` units each, `fields` of them from a first unit.
void fields_mask(const unit* a, const unit* b, unit* mask, int64_t first, int64_t fields, int64_t width,
    int64_t mode)
{
    for (int64_t i = 0; i < fields; ++i)
        field_mask(a, b, mask, first + i * width, width, mode);
}

constexpr int64_t long_units = sizeof(int64_t) / sizeof(unit);
constexpr int64_t pointer_units = sizeof(void*) / sizeof(unit);

void style_mask(const unit* a, const unit* b, unit* mask, int64_t mode)
{
    // The shorts from font_index through the third unit of autocorrect_typo.
    const int64_t shorts = unit_index(offsetof(style_info, autocorrect_typo)) + 3;
    fields_mask(a, b, mask, 0, shorts, 1, mode);
    const int64_t first_long = unit_index(offsetof(style_info, class_bits));
    const int64_t longs = unit_index(offsetof(style_info, procs) - offsetof(style_info, class_bits)) / long_units;
    fields_mask(a, b, mask, first_long, longs, long_units, mode);
    fields_mask(a, b, mask, unit_index(offsetof(style_info, procs)), sizeof(gal_style_hooks) / sizeof(void*),
        pointer_units, mode);
}

void par_mask(const unit* a, const unit* b, unit* mask, int64_t mode)
{
    fields_mask(a, b, mask, 0, unit_index(offsetof(par_info, pad0)), 1, mode);
    const int64_t first_long = unit_index(offsetof(par_info, tabs));
    const int64_t longs = unit_index(offsetof(par_info, par_procs) - offsetof(par_info, tabs)) / long_units;
    fields_mask(a, b, mask, first_long, longs, long_units, mode);
    fields_mask(a, b, mask, unit_index(offsetof(par_info, par_procs)), sizeof(gal_par_hooks) / sizeof(void*),
        pointer_units, mode);
}

void font_mask(const font_rec* a, const font_rec* b, unit* mask, int64_t mode)
{
    // Names compare as names, whatever their forms; their mask covers the first 64 units.
    for (int64_t which = 0; which < 2; ++which) {
        const bool equal = gal_same_font_name(a, b, which) != 0;
        unit* first = mask + unit_index(which == 0 ? offsetof(font_rec, font_name) : offsetof(font_rec, alt_font_name));
        if (mode == 0 && !equal)
            std::memset(first, 0, 64 * sizeof(unit));
        else if (mode != 0 && equal)
            std::memset(first, 0xFF, 64 * sizeof(unit));
    }
    const auto* ua = reinterpret_cast<const unit*>(a);
    const auto* ub = reinterpret_cast<const unit*>(b);
    fields_mask(ua, ub, mask, unit_index(offsetof(font_rec, font_flags)), 7, 1, mode);
    fields_mask(ua, ub, mask, unit_index(offsetof(font_rec, font_charset_flag)), 11, long_units, mode);
}

} // namespace

void gal_fill_style_info(style_info* style, uint8_t byte) { std::memset(static_cast<void*>(style), byte, sizeof(*style)); }
void gal_fill_par_info(par_info* par, uint8_t byte) { std::memset(static_cast<void*>(par), byte, sizeof(*par)); }
void gal_fill_font_info(font_rec* font, uint8_t byte) { std::memset(static_cast<void*>(font), byte, sizeof(*font)); }

int64_t gal_styles_to_bits(const style_info* style)
{
    int64_t bits = 0;
    for (int k = 0; k < gal_style_slot_count; ++k)
        if (style->styles[k] != 0)
            bits |= int64_t(1) << k;
    return bits;
}

void gal_bits_to_styles(int64_t bits, style_info* style)
{
    for (int k = 0; k < gal_style_slot_count; ++k)
        style->styles[k] = (bits >> k) & 1 ? -1 : 0;
}

// A merge runs over a whole format part, every unit of it, for each run a change reaches: where
// the processor has 256-bit vectors, a copy of it compiled for them takes 16 units a step instead
// of 8, chosen once when the program is loaded. Both copies compute the same result. Only GCC
// makes the copies: Debian's clang names the chooser apart from the function, so that callers in
// other files would find no definition (the fuzz build is clang's). Under ThreadSanitizer the
// chooser would run, instrumented, before the sanitizer's start: one copy then.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
#define GAL_UNITS_IN_WIDE_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define GAL_UNITS_IN_WIDE_VECTORS
#endif

GAL_UNITS_IN_WIDE_VECTORS
int64_t gal_merge_by_mask(void* target, const void* source, const void* mask, int64_t length)
{
    auto* to = static_cast<unit*>(target);
    const auto* from = static_cast<const unit*>(source);
    const auto* selected = static_cast<const unit*>(mask);
    // Without branches, so that the loop runs over whole vectors of units: each selected unit
    // takes the bits in which it differs from the source. The units a mask leaves are found by one
    // comparison with zero, whose complement selects.
    unit differs = 0;
    for (int64_t i = 0; i < length / 2; ++i) {
        const unit current = to[i];
        const unit left = selected[i] == 0 ? 0xFFFF : 0;
        const unit flip = static_cast<unit>((current ^ from[i]) & static_cast<unit>(~left));
        to[i] = static_cast<unit>(current ^ flip);
        differs = static_cast<unit>(differs | flip);
    }
    return differs != 0;
}

void gal_build_long_mask(const void* a, const void* b, void* mask, int64_t count, int64_t mode)
{
    fields_mask(static_cast<const unit*>(a), static_cast<const unit*>(b), static_cast<unit*>(mask), 0, count,
        long_units, mode);
}

void gal_build_mask(const void* a, const void* b, void* mask, int64_t kind, int64_t mode)
{
    const auto* ua = static_cast<const unit*>(a);
    const auto* ub = static_cast<const unit*>(b);
    auto* um = static_cast<unit*>(mask);
    if (kind < 0)
        gal_build_long_mask(a, b, mask, -kind / 8, mode);
    else if (kind == 0)
        style_mask(ua, ub, um, mode);
    else if (kind == 1)
        par_mask(ua, ub, um, mode);
    else
        font_mask(static_cast<const font_rec*>(a), static_cast<const font_rec*>(b), um, mode);
}

int64_t gal_masked_compare(const void* record, const void* key, const void* mask, const void* mask2, int64_t length)
{
    const auto* units = static_cast<const unit*>(record);
    const auto* keys = static_cast<const unit*>(key);
    const auto* selected = static_cast<const unit*>(mask);
    const auto* filter = static_cast<const unit*>(mask2);
    for (int64_t i = 0; i < length / 2; ++i) {
        const unit value = filter ? unit(units[i] & filter[i]) : units[i];
        const bool wanted = !selected || selected[i] != 0;
        if (keys) {
            if (wanted && value != keys[i])
                return 0;
        } else if (wanted && value != 0) {
            return 1;
        }
    }
    return keys ? 1 : 0;
}

int64_t gal_style_decorations(const style_info* style)
{
    const bool alternate = (style->class_bits & 0x1000) != 0;
    int64_t code = 0;
    if (style->styles[7])
        code += 1;
    if (style->styles[9])
        code += 2;
    if (style->styles[8] && !alternate)
        code += 4;
    if (style->styles[18])
        code += 16;
    if (code == 0 && alternate && (style->styles[8] || style->styles[2]))
        return 8;
    return code;
}

int64_t gal_is_roman_charset(int64_t word) { return (word & 0x0FFFFF00) == 0 ? 1 : 0; }

int64_t gal_same_color(const color_value* a, const color_value* b)
{
    return a->red == b->red && a->green == b->green && a->blue == b->blue ? 1 : 0;
}

int64_t gal_is_default_bk_color(const engine_globals* globals, const color_value* color)
{
    return gal_same_color(&globals->page_bk_color, color);
}

void gal_scale_par_info(const scale_record* scale, par_info* par)
{
    const int64_t factor = scale->scale;
    if (factor == 0)
        return;
    const int64_t origin = scale->origin.h;
    // Positions are scaled about the horizontal origin, so that a left indent and the text
    // beside it stay together.
    gal_scale_value(factor, origin, &par->left_indent);
    gal_scale_value(factor, origin, &par->right_indent);
    gal_scale_value(factor, origin, &par->first_indent);
    for (tab_rec& tab : par->tabs)
        gal_scale_value(factor, origin, &tab.tab_position);
    for (int64_t* length : {&par->def_tab_space, &par->par_leading, &par->min_line_height, &par->exact_line_height,
             &par->spacing_before, &par->spacing_after, &par->left_inset, &par->right_inset})
        gal_scale_value(factor, 0, length);
}

const tab_rec* gal_par_tab(const par_info* par, int64_t index)
{
    static constexpr tab_rec empty_tab{};
    const int64_t in_use = par->num_tabs < 0 ? 0 : (par->num_tabs > gal_max_tabs ? gal_max_tabs : par->num_tabs);
    return index >= 0 && index < in_use ? &par->tabs[index] : &empty_tab;
}
