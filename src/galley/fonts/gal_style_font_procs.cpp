// The default init and install procedures of the styles.

#include "galley/fonts/gal_font_state.h"
#include "galley/records/gal_engine.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace {

constexpr int64_t attr_no_leading = 0x4;
constexpr int64_t attr_single_lines = 0x40000000;
constexpr int64_t script_bit = 0x400;
constexpr int64_t right_to_left_bit = 0x4000;

// One bit for each slot that is on, four slots at a time: a slot's high bit is set where any of
// its bits is, and one multiply gathers the four high bits of a word into four bits in a row
// (each lands at bit 48 + its lane, every other product below bit 48 or past the word's end).
int64_t style_bits(const style_info* style)
{
    static_assert(std::endian::native == std::endian::little);
    constexpr uint64_t low_bits = 0x7FFF7FFF7FFF7FFFull;
    constexpr uint64_t high_bits = 0x8000800080008000ull;
    constexpr uint64_t gather = (uint64_t(1) << 48) | (uint64_t(1) << 33) | (uint64_t(1) << 18) | (uint64_t(1) << 3);
    int64_t bits = 0;
    int k = 0;
    for (; k + 4 <= gal_style_slot_count; k += 4) {
        uint64_t word;
        std::memcpy(&word, &style->styles[k], sizeof(word));
        const uint64_t on = ((((word & low_bits) + low_bits) | word) & high_bits) >> 15;
        bits |= int64_t(((on * gather) >> 48) & 0xF) << k;
    }
    for (; k < gal_style_slot_count; ++k)
        if (style->styles[k])
            bits |= int64_t(1) << k;
    bits &= ~int64_t(0x78); // bits 3 to 6
    if (gal_style_decorations(style) != 0)
        bits &= ~int64_t(0x4);
    return bits;
}

// A shift in points, or with shift_verb 1 a percentage of the style's height.
int64_t shift_amount(const style_info* style, int16_t amount)
{
    if (style->shift_verb == 1)
        return (int64_t(style->ascent) + style->descent) * amount / 100;
    return amount;
}

} // namespace

void gal_style_install_proc(galley_rec* doc, style_info* style, font_rec* font, style_info* composite,
    int64_t modifier_index, int64_t /*include*/)
{
    // Without an overlay the style and font are installed as they are (installing only reads them).
    if (modifier_index == 0) {
        gal_set_font_state(doc, style, font);
        if (composite)
            *composite = *style;
        return;
    }
    style_info used = *style;
    font_rec used_font = *font;
    gal_apply_overlay_style(doc, style, &used, &used_font, modifier_index);
    gal_set_font_state(doc, &used, &used_font);
    if (composite)
        *composite = used;
}

void gal_style_init_proc(galley_rec* doc, style_info* style, font_rec* font)
{
    style->machine_var = style_bits(style);
    gal_style_install_fn install = style->procs.install ? style->procs.install : gal_style_install_proc;
    install(doc, style, font, nullptr, 0, 0);

    gal_font_metrics metrics;
    gal_get_font_metrics(doc, &metrics, 0);
    style->leading = (doc->attributes & attr_no_leading) ? 0 : metrics.leading;
    style->ascent = metrics.ascent;
    style->descent = metrics.descent;

    if (font->font_class_hint == 0)
        style->class_bits &= ~(script_bit | right_to_left_bit);
    else if (font->font_class_hint < 0)
        style->class_bits |= script_bit | right_to_left_bit;
    else
        style->class_bits = (style->class_bits | script_bit) & ~right_to_left_bit;
    style->right_overhang = 0;

    if (style->styles[12])
        style->ascent = static_cast<int16_t>(style->ascent + shift_amount(style, style->styles[12]));
    if (style->styles[13])
        style->descent = static_cast<int16_t>(style->descent + shift_amount(style, style->styles[13]));

    const int16_t double_line = (style->styles[7] && !(doc->attributes & attr_single_lines)) ? 2 : 0;
    if (style->styles[18])
        style->ascent = static_cast<int16_t>(style->ascent + double_line);
    else
        style->leading = static_cast<int16_t>(style->leading + double_line);
}
