// The convenience operations over the selection's character format: font name, text and
// background colours, point size and style bits.

#include "galley/memory/gal_frame.h"
#include "galley/styling/gal_styling_internal.h"

#include <algorithm>
#include <cstring>

namespace {

// Turns simple requests about a font name, colour, size or style bits into a value record and a
// mask record for the general format calls. Setters start from cleared records and fill in the
// mask just where the request applies, except the font name, which masks the whole font record.
// Getters read the common format and use its mask to answer whether the range or selection agrees.
constexpr int64_t font_name_units = 64;
constexpr int relative_size_slot = 20;
constexpr int overlay_sheet_slot = 21;
constexpr int all_caps_slot = 15;
constexpr int lower_case_slot = 16;
constexpr int small_caps_slot = 17;
constexpr int16_t small_caps_percent = 75;
constexpr int16_t shift_amount = 3;

// Used for values and masks alike; as a mask it selects nothing until a field is filled.
style_info cleared()
{
    style_info style;
    gal_fill_style_info(&style, 0);
    return style;
}

// The selection's common format and its mask.
void common_format(memory_ref doc, style_info* value, style_info* mask)
{
    gal_get_style_info(doc, nullptr, 0, value, mask);
}

// Alpha is not asked, so colours that differ only in alpha still count as common.
bool color_common(const color_value& mask) { return mask.red != 0 && mask.green != 0 && mask.blue != 0; }

int64_t get_color(memory_ref doc, color_value style_info::*field, gal_rgba* out)
{
    style_info value;
    style_info mask;
    common_format(doc, &value, &mask);
    // The colour is written even when the selection is mixed; the answer of 0 is what tells the
    // caller so.
    gal_make_cgcolor(&(value.*field), out);
    return color_common(mask.*field) ? 1 : 0;
}

int64_t set_color(memory_ref doc, color_value style_info::*field, const gal_rgba* color, const gal_select_pair* range,
    int16_t draw_mode)
{
    style_info value = cleared();
    style_info mask = cleared();
    gal_cgcolor_to_color_value(color, &(value.*field));
    // All bytes of this one colour are set in the mask, alpha included, so it is replaced whole
    // while other fields stay unselected.
    std::memset(&(mask.*field), 0xFF, sizeof(color_value));
    return gal_set_style_info(doc, range, &value, &mask, draw_mode);
}

// A list of the one range for the font operations, which take ranges as a list (null: the
// selection).
class range_list {
public:
    // With no range no list is made, and get() answers null, which stands for the selection.
    range_list(memory_ref doc_ref, const gal_select_pair* range)
    {
        if (!range)
            return;
        gal_locked<galley_rec> doc(doc_ref);
        memory_manager* manager = doc->globals->manager;
        gal_memory_id_scope scope(manager, doc->memory_id);
        mList = gal_alloc_memory(manager, sizeof(gal_select_pair), 1, 0, true);
        *static_cast<gal_select_pair*>(gal_get_memory_record(mList, 0, false)) = *range;
    }
    // The list stays owned by this object through the font call. Copying is ruled out so that it
    // is disposed of once.
    ~range_list()
    {
        if (mList)
            gal_dispose_memory(mList);
    }
    range_list(const range_list&) = delete;
    range_list& operator=(const range_list&) = delete;
    memory_ref get() const { return mList; }

private:
    memory_ref mList = nullptr;
};

} // namespace

int64_t gal_get_font_name(memory_ref doc, char16_t* name_out)
{
    font_rec font;
    font_rec mask;
    gal_fill_font_info(&font, 0);
    gal_get_font_info(doc, nullptr, 0, &font, &mask);
    gal_normalize_font_names(&font);
    // Copies the whole field, so name_out needs room for all of it however short the name is.
    std::memcpy(name_out, font.font_name, sizeof(font.font_name));
    // All 64 units of the mask must be set; names that agree only in their first letters answer 0.
    return std::all_of(mask.font_name, mask.font_name + font_name_units, [](char16_t unit) { return unit != 0; }) ? 1 : 0;
}

void gal_set_font_name(memory_ref doc, const char16_t* name, const gal_select_pair* range, int16_t draw_mode)
{
    font_rec font;
    font_rec mask;
    gal_fill_font_info(&font, 0);
    gal_fill_font_info(&mask, 0xFF);
    // The first unit holds the length and the name follows it: "Text" is stored as 4, T, e, x, t.
    // The cut to 63 characters leaves room for that unit in the field of 64.
    const int64_t length = std::min(gal_text_length(name), gal_named_style_chars);
    font.font_name[0] = static_cast<char16_t>(length);
    std::copy(name, name + length, font.font_name + 1);
    const range_list ranges(doc, range);
    gal_set_font_info(doc, ranges.get(), &font, &mask, draw_mode);
}

int64_t gal_get_text_color(memory_ref doc, gal_rgba* out) { return get_color(doc, &style_info::fg_color, out); }
int64_t gal_get_back_color(memory_ref doc, gal_rgba* out) { return get_color(doc, &style_info::bk_color, out); }

int64_t gal_set_text_color(memory_ref doc, const gal_rgba* color, const gal_select_pair* range, int16_t draw_mode)
{
    return set_color(doc, &style_info::fg_color, color, range, draw_mode);
}

int64_t gal_set_back_color(memory_ref doc, const gal_rgba* color, const gal_select_pair* range, int16_t draw_mode)
{
    return set_color(doc, &style_info::bk_color, color, range, draw_mode);
}

void gal_get_style_bits(memory_ref doc, int64_t* bits_out, int64_t* common_out)
{
    style_info value;
    style_info mask;
    common_format(doc, &value, &mask);
    if (bits_out)
        *bits_out = gal_styles_to_bits(&value);
    if (common_out)
        *common_out = gal_styles_to_bits(&mask);
}

// The size is fixed point with 16 fraction bits and is rounded to the nearest whole point: 12.5 is
// 0xC8000, and adding 0x8000 before the shift gives 13.
int64_t gal_get_point_size(memory_ref doc, int64_t* size_out)
{
    style_info value;
    style_info mask;
    common_format(doc, &value, &mask);
    *size_out = (value.point + 0x8000) >> 16;
    return mask.point == -1 ? 1 : 0;
}

int64_t gal_set_point_size(memory_ref doc, int64_t points, const gal_select_pair* range, int16_t draw_mode)
{
    style_info value = cleared();
    style_info mask = cleared();
    // Whole points move above the 16 fraction bits, so 12 becomes 0xC0000.
    value.point = points << 16;
    mask.point = -1;
    return gal_set_style_info(doc, range, &value, &mask, draw_mode);
}

// mask_bits decides which slots are written and set_bits what they get, so a slot named only in
// set_bits is left unselected.
int64_t gal_set_style_bits(memory_ref doc, int64_t set_bits, int64_t mask_bits, const gal_select_pair* range,
    int16_t draw_mode)
{
    style_info value = cleared();
    style_info mask = cleared();
    const auto named = [](int64_t bits, int slot) { return ((bits >> slot) & 1) != 0; };
    // No set bits with a full mask means plain text: the values stay 0, so the current format need
    // not be read.
    if (set_bits != 0 || mask_bits != -1) {
        style_info current;
        style_info common;
        gal_get_style_info(doc, range, 0, &current, &common);
        // All capitals and all lower case exclude each other: setting one takes the other off.
        for (auto [set, other] : {std::pair{all_caps_slot, lower_case_slot}, std::pair{lower_case_slot, all_caps_slot}})
            if (named(set_bits, set) && current.styles[other] == -1) {
                mask_bits |= int64_t(1) << other;
                current.styles[other] = 0;
            }
        // A slot named in set_bits toggles where the whole selection agrees (on becomes off, off
        // becomes on, whatever amount it held) and is set where it does not.
        for (int k = 0; k < gal_style_slot_count; ++k)
            if (named(set_bits, k))
                value.styles[k] = common.styles[k] != 0 && current.styles[k] != 0 ? 0 : -1;
    }
    // The relative size and overlay sheet slots are kept out of the mask, so even a full mask
    // leaves them unselected.
    for (int k = 0; k < gal_style_slot_count; ++k)
        if (named(mask_bits, k) && k != relative_size_slot && k != overlay_sheet_slot)
            mask.styles[k] = -1;
    // These slots hold amounts rather than on and off, so the -1 from the toggle is replaced.
    // Small capitals that are on throughout give 0 and stay 0; otherwise the slot gets 75.
    if (value.styles[small_caps_slot] != 0)
        value.styles[small_caps_slot] = small_caps_percent;
    for (int k : {12, 13})
        if (value.styles[k] != 0)
            value.styles[k] = shift_amount;
    return gal_set_style_info(doc, range, &value, &mask, draw_mode != gal_draw_none ? gal_draw_choose : gal_draw_none);
}
