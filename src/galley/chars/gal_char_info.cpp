// The default character classification of the formats and the two tests it stands on.

#include "galley/glue/gal_text_strings.h"
#include "galley/records/gal_engine.h"

#include <unicode/utf16.h>

namespace {

// Class bits of the answer.
constexpr int64_t blank = 0x1;
constexpr int64_t control = 0x40;
// The three unit answers share bit 0x2000000, which later keeps them away from the class filter.
constexpr int64_t first_unit = 0x2000806;
constexpr int64_t last_unit = 0x2001036;
constexpr int64_t inner_unit = 0x2002000;
// Covers both the 0x1000 of a last unit and the 0x2000 of an inner unit or a mark.
constexpr int64_t continuation = 0x3000;
constexpr int64_t mark_unit = 0x2000;
constexpr int64_t upper_case = 0x100000;
constexpr int64_t no_word_bits = 0x200000;
constexpr int64_t by_category = 0x1000000;
constexpr int64_t decimal = 0x80000;
constexpr int64_t quotation = 0x3C000000;
constexpr int64_t script_break = 0x36;       // 54: a word break that stays with the word it ends
// The same as script_break without its 0x2 bit.
constexpr int64_t kind_break = 0x34;
constexpr int64_t plain_punctuation = 20;
constexpr int64_t word_character = 48;
// The word character value with 0x2 added: 48 | 2 is 50. A mask of 0x2 therefore picks out the
// hyphen and not the letters.
constexpr int64_t word_hyphen = 50;

// The product's Devanagari font: the Devanagari family code with the product's own-font bit.
constexpr int16_t product_devanagari_class = 136;

// Category classes.
constexpr int64_t word_kind = 0xF;
// Takes in both mark answers of gal_char_category_class, 0x800 and 0x900.
constexpr int64_t mark_kind = 0xF00;
constexpr int64_t upper_kind = 0x4000;

// Characters are compared as non-negative numbers, so none matches this value; an entry that is
// empty or not asked for needs no test of its own.
constexpr int64_t none = -1;

// A special character of the globals; an entry of two or more characters combines its first
// two as high and low byte.
int64_t special_value(const gal_special_char& entry)
{
    if (entry.length == 0)
        return none;
    // The bytes 0x81 and 0x40 give 0x8140.
    if (entry.length >= 2)
        return ((entry.chars[0] & 0xFF) << 8) | (entry.chars[1] & 0xFF);
    return entry.chars[0];
}

// Classifies by Unicode category. A mask with continuation bits is answered only as mark or no
// mark, ahead of the word tests. The result may hold more bits than were asked for; the caller
// masks it.
int64_t non_roman_class(style_walk* walk, const char16_t* text, int64_t doc_offset, int64_t end,
    int64_t index, int64_t mask)
{
    const int64_t category = gal_char_category_class(text, index, end);
    int64_t answer = 0;
    if (mask & continuation) {
        answer = (category & mark_kind) ? mark_unit : 0;
    } else if (mask & (0x2 | 0x4 | 0x20)) {
        if (category & mark_kind)
            answer = 0;
        else
            answer = (category & word_kind) ? word_character : 52;
        // A break is due where word and non-word characters meet: a letter before a comma goes
        // from 48 to 48 | 0x34, which is 52, while a letter before a letter stays 48.
        if ((mask & 0x4) && index + 1 < end &&
            (gal_char_category_class(text, index + 1, end) & word_kind) != (category & word_kind))
            answer |= kind_break;
    }
    // A negative document offset leaves out the look at the style runs.
    if ((mask & (0x2 | 0x4)) && doc_offset >= 0 && gal_ends_before_script_change(walk, doc_offset + index))
        answer |= script_break;
    const bool upper_letter = (category & upper_kind) != 0;
    answer |= (upper_letter && (mask & 0xC0F40000LL)) ? (by_category | upper_case) : by_category;
    return answer;
}

// Classifies by character value. The decimal character and the hyphen arrive as none unless the
// mask asks for them, which changes the outcome: when '-' is the special hyphen it gives 50 if
// asked for, otherwise plain punctuation, 20.
int64_t roman_class(galley_rec* doc, style_walk* walk, const char16_t* text, int64_t doc_offset, int64_t end,
    int64_t index, int64_t mask, int64_t decimal_char, int64_t hyphen)
{
    const char16_t c = text[index];
    const gal_control_chars& controls = doc->globals->controls;
    int64_t answer = 0;
    // The order of the tests matters: a script change wins over punctuation, and the word values
    // are given only to what the punctuation tests let through.
    if (c > 0x20) {
        if (c == 0x7F)
            answer = 0x80;
        else if (doc_offset >= 0 && gal_ends_before_script_change(walk, doc_offset + index))
            answer = script_break;
        else if (c <= 0x2F && c != u'\'' && c != decimal_char && c != hyphen)
            answer = plain_punctuation;
        else if (c == 0x201C || c == 0x201D)
            answer = plain_punctuation;
        else if (mask & (0x2 | 0x4 | 0x10 | 0x20)) {
            // The range is the punctuation from ':' to '@'. A hyphen set to one of these gets 22,
            // which is 20 with the 0x2 bit.
            if (c == decimal_char || (c >= 0x3A && c <= 0x40))
                answer = c == hyphen ? 22 : plain_punctuation;
            else
                answer = c == hyphen ? word_hyphen : word_character;
        }
    } else {
        if (c == 0x20)
            answer = blank;
        else if (mask & 0xC780) {
            // Each named control gets blank and control (0x41) plus a bit of its own: 321 is
            // 0x141, 577 is 0x241, 1089 is 0x441. Any other control gets 192, which has no blank
            // bit. The characters come from the globals and are not fixed here.
            if (c == controls.cr_char)
                answer = 321;
            else if (c == controls.lf_char)
                answer = 577;
            else if (c == controls.tab_char)
                answer = 1089;
            else if (c == controls.column_break_char)
                answer = 16449;
            else if (c == controls.page_break_char)
                answer = 32833;
            else
                answer = 192;
        } else {
            answer = control;
        }
        // A plain space thus ends as 1 | 6, which is 7.
        answer |= c == controls.zero_width_char ? 57 : 6;
    }
    if ((mask & upper_case) && (gal_char_category_class(text, index, end) & upper_kind))
        answer |= upper_case;
    return answer;
}

} // namespace

// The answer combines class bits: 1 for a word character, 0x4001 for an upper case letter, 0x800
// or 0x900 for marks and 0 for punctuation and math symbols. Everything else, digits included,
// counts as a word character.
int64_t gal_char_category_class(const char16_t* text, int64_t index, int64_t end)
{
    char32_t c = text[index];
    // A pair is joined only if its second half lies before the end; otherwise the lone surrogate
    // is classified by itself.
    if (U16_IS_LEAD(c) && index + 1 < end && U16_IS_TRAIL(text[index + 1]))
        c = U16_GET_SUPPLEMENTARY(c, text[index + 1]);
    switch (gal_general_category(c)) {
    case gal_char_category::non_spacing_mark:
        return 0x900;
    case gal_char_category::spacing_mark:
        return 0x800;
    case gal_char_category::upper_letter:
        return 0x4001;
    case gal_char_category::dash_punctuation:
    case gal_char_category::open_punctuation:
    case gal_char_category::close_punctuation:
    case gal_char_category::initial_punctuation:
    case gal_char_category::final_punctuation:
    case gal_char_category::other_punctuation:
    case gal_char_category::math_symbol:
        return 0;
    default:
        return 1;
    }
}

// Answers 1 only if the next style run starts right after this character and its font has another
// script code. A change between two fonts of the same script is no break.
int64_t gal_ends_before_script_change(const style_walk* walk, int64_t offset)
{
    const style_run* next = walk->next_style_run;
    if (!next || !walk->font || !walk->style_base || !walk->font_base)
        return 0;
    // The terminator run past the text starts nothing.
    if (next->offset != offset + 1 || next->offset >= walk->text_size || next->index == gal_no_style)
        return 0;
    const style_info& style = walk->style_base[next->index];
    const font_rec& font = walk->font_base[style.font_index < 0 ? 0 : style.font_index];
    return font.font_class_hint != walk->font->font_class_hint ? 1 : 0;
}

// Picks one of three ways to classify: by place within a multi-unit character, by Unicode
// category, or by character value. Decimal, quotation and no-word bits are then added, the class
// filter may replace the answer, and the mask is applied last.
int64_t gal_style_char_info_proc(galley_rec* doc, style_walk* walk, const char16_t* text, int64_t doc_offset,
    int64_t, int64_t end, int64_t index, int64_t mask)
{
    const style_info* style = walk->style;
    const font_rec* font = walk->font;
    if ((doc->attributes & gal_attr_hide_slot33) && style->styles[33])
        return 0;

    // Text in a font with a script code is classified by Unicode category, unless only the
    // paragraph, line and tab bits are asked for; the product's Devanagari font reports its
    // vowel signs as continuation units even though its script code is 0.
    const int16_t script = font ? font->font_class_hint : 0;
    bool non_roman = script != 0 && (mask & ~int64_t(0x700)) != 0;
    if (script == 0 && mask == 0x3000 && font && font->font_class == product_devanagari_class)
        non_roman = true;
    // For other text these bits alone have no answer, so the lookups are skipped.
    if (!non_roman && (mask & ~int64_t(0x1800)) == 0)
        return 0;

    const engine_globals* globals = doc->globals;
    const int64_t decimal_char = (mask & decimal) ? special_value(globals->special_chars[gal_special_full_stop]) : none;
    const int64_t hyphen = (mask & 0x2) ? special_value(globals->special_chars[gal_special_hyphen]) : none;
    const char16_t c = text[index];

    int64_t answer = 0;
    const int64_t units = style->char_bytes + 1;
    if (units > 1 || (style->class_bits & (0x20 | 0x100))) {
        // Units of a multi-unit character (or of text that takes no room), by their place in it.
        const int64_t run_start = walk->style_run_at ? walk->style_run_at->offset : 0;
        // The place is counted from the start of the style run. With a run starting at 10 and 3
        // units per character, offset 12 gives 2, the last unit, and offset 13 gives 0, a first
        // unit again.
        const int64_t k = units > 1 ? (walk->offset - run_start) % units : 0;
        if (walk->offset == run_start || k == 0)
            answer = first_unit;
        else
            answer = k == units - 1 ? last_unit : inner_unit;
    } else if (non_roman && c >= 0x20) {
        // Control characters below a space go to roman_class even in a font with a script code, so
        // returns and tabs keep their own bits.
        answer = non_roman_class(walk, text, doc_offset, end, index, mask);
    } else {
        if (mask == blank)
            return c <= 0x20 ? blank : 0;
        if ((mask & ~int64_t(0x3800)) == 0)
            return 0;
        answer = roman_class(doc, walk, text, doc_offset, end, index, mask, decimal_char, hyphen);
    }

    if ((mask & decimal) && c == decimal_char)
        answer |= decimal;
    if (mask & quotation) {
        static constexpr struct {
            gal_special_index entry;
            int64_t bits;
        } quotes[] = {{gal_special_apostrophe, 0xC000000}, {gal_special_quote, 0x4000000},
            {gal_special_left_single, 0x18000000}, {gal_special_right_single, 0x28000000},
            {gal_special_left_double, 0x10000000}, {gal_special_right_double, 0x20000000}};
        // The first matching entry wins, so the table's order decides when one character is set
        // for several entries.
        for (const auto& quote : quotes)
            if (c == special_value(globals->special_chars[quote.entry])) {
                answer |= quote.bits;
                break;
            }
    }
    // Given only if none of the quotation bits, upper_case, 0x40000 or 0x400000 has been found, so
    // it has to follow the quotation test.
    if ((mask & no_word_bits) && (answer & 0x3C540000) == 0)
        answer |= no_word_bits;
    // The filter sees the answer before masking, and what it returns is masked as well. Unit and
    // mark answers are not passed to it.
    if ((mask & (0x2 | 0x4 | 0x10000 | 0x20000)) && (answer & 0x2003000) == 0 && doc->hooks.class_filter)
        answer = doc->hooks.class_filter(doc, text + index, units, walk->style, walk->font, answer);
    return answer & mask;
}
