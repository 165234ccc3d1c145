// The default init and install procedures of the styles.

#include "galley/fonts/gal_font_state.h"
#include "galley/records/gal_engine.h"

#include <cstdint>
#include <cstring>
#include <memory>

namespace {

constexpr int64_t attr_no_leading = 0x4;
constexpr int64_t attr_single_lines = 0x40000000;
constexpr int64_t script_bit = 0x400;
constexpr int64_t right_to_left_bit = 0x4000;

int64_t style_bits(const style_info* style)
{
    int64_t bits = 0;
    for (int k = 0; k < gal_style_slot_count; ++k)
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

// The results of the styles initialised last with the default install procedure, for the
// thread: a text's runs initialise a few formats again and again. An entry answers a style whose
// format part, font record and document attributes are those it was made from, once installing
// the style has put the same font in place as then (the metrics are the font's); the install
// itself always runs.
constexpr int kept_styles = 16;

struct initialised_style {
    uint64_t key = 0;
    int64_t attributes = 0;
    unsigned char format[gal_style_format_bytes];
    font_rec font{};
    std::shared_ptr<const gal_font> installed;
    int64_t machine_var = 0;
    int16_t leading = 0;
    int16_t ascent = 0;
    int16_t descent = 0;
    int64_t class_bits = 0;
    int64_t right_overhang = 0;
};

struct initialised_styles {
    initialised_style entries[kept_styles];
    int filled = 0;
    int next = 0;
};

initialised_styles& kept_initialised()
{
    thread_local initialised_styles kept;
    return kept;
}

// A few words where style formats mostly differ, and the family's first units.
uint64_t sampled_key(const style_info* style, const font_rec* font)
{
    uint64_t key = uint64_t(style->point) ^ (uint64_t(style->class_bits) << 7) ^ uint64_t(style->user_id) * 31;
    for (int k = 0; k < 4; ++k) {
        uint64_t word;
        std::memcpy(&word, reinterpret_cast<const unsigned char*>(style->styles) + 8 * k, sizeof(word));
        key = (key ^ word) * 0xFF51AFD7ED558CCDull;
    }
    uint64_t name;
    std::memcpy(&name, font->font_name, sizeof(name));
    return (key ^ name) * 0x9E3779B97F4A7C15ull;
}

initialised_style* find_initialised(const galley_rec* doc, const style_info* style, const font_rec* font, uint64_t key)
{
    initialised_styles& kept = kept_initialised();
    for (int i = 0; i < kept.filled; ++i) {
        initialised_style& entry = kept.entries[i];
        if (entry.key == key && entry.attributes == doc->attributes
            && std::memcmp(entry.format, style, size_t(gal_style_format_bytes)) == 0
            && std::memcmp(&entry.font, font, sizeof(font_rec)) == 0)
            return &entry;
    }
    return nullptr;
}

} // namespace

void gal_forget_initialised_styles()
{
    initialised_styles& kept = kept_initialised();
    for (initialised_style& entry : kept.entries)
        entry.installed.reset();
    kept.filled = 0;
    kept.next = 0;
}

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
    gal_style_install_fn install = style->procs.install ? style->procs.install : gal_style_install_proc;
    const bool default_install = install == gal_style_install_proc;
    const uint64_t key = default_install ? sampled_key(style, font) : 0;
    if (initialised_style* kept = default_install ? find_initialised(doc, style, font, key) : nullptr) {
        style->machine_var = kept->machine_var;
        install(doc, style, font, nullptr, 0, 0);
        if (doc->port.font_state && gal_current_font_state()->font == kept->installed) {
            style->leading = kept->leading;
            style->ascent = kept->ascent;
            style->descent = kept->descent;
            style->class_bits = kept->class_bits;
            style->right_overhang = kept->right_overhang;
            return;
        }
        // Another font was put in place: the style is initialised over again from its format as
        // given, which the entry holds.
        std::memcpy(static_cast<void*>(style), kept->format, size_t(gal_style_format_bytes));
    }
    unsigned char given[gal_style_format_bytes];
    if (default_install)
        std::memcpy(given, style, sizeof(given));
    style->machine_var = style_bits(style);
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

    if (!default_install || !doc->port.font_state || !gal_current_font_state()->font)
        return;
    initialised_styles& kept = kept_initialised();
    initialised_style& entry = kept.entries[kept.next];
    kept.next = (kept.next + 1) % kept_styles;
    kept.filled = kept.filled < kept_styles ? kept.filled + 1 : kept_styles;
    entry.key = key;
    entry.attributes = doc->attributes;
    std::memcpy(entry.format, given, sizeof(given));
    entry.font = *font;
    entry.installed = gal_current_font_state()->font;
    entry.machine_var = style->machine_var;
    entry.leading = style->leading;
    entry.ascent = style->ascent;
    entry.descent = style->descent;
    entry.class_bits = style->class_bits;
    entry.right_overhang = style->right_overhang;
}
