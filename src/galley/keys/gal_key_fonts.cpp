// Keys 8 (font records) and 23 (named styles).

#include "galley/keys/gal_key_pack.h"

#include "galley/memory/gal_frame.h"

#include <type_traits>

namespace gal_keys {

namespace {

// A length-prefixed name whose length unit promises more than the field holds is cut to it.
void bound_name(char16_t* name, bool terminated)
{
    // The last unit becomes the terminator, whatever was read there. In the other form unit 0 is
    // the length, so that is capped and the characters stay as they are.
    if (terminated)
        name[gal_font_name_units - 1] = 0;
    else if (name[0] > gal_font_name_units - 2)
        name[0] = gal_font_name_units - 2;
}

} // namespace

// Packs the records in the order read_fonts takes them. `extra` gets the number of records packed,
// not the list's length, since unsaved ones are passed over: five fonts with two unsaved give 3.
void write_fonts(galley_rec* doc, key_writer& out, int64_t* extra)
{
    const int64_t count = list_size(doc->fonts);
    int64_t written = 0;
    gal_locked<font_rec> fonts(doc->fonts);
    for (int64_t i = 0; i < count; ++i) {
        const font_rec& font = fonts[i];
        if (font.font_flags & font_flag_unsaved)
            continue;
        const bool second = (font.font_flags & font_flag_second_charset) != 0;
        out.text(font.font_name, name_bytes);
        out.text(font.alt_font_name, name_bytes);
        // The values after the names gathered and packed in one go, as s() and l() one by one
        // would pack them.
        value_list<9 + std::extent_v<decltype(font_rec::font_platform)>> values;
        values.s(font.font_flags);
        values.s(font.font_value1);
        values.s(font.font_value2);
        values.s(font.font_class_hint);
        values.l(font.font_value4);
        // With the second-charset flag set and font_platform[4] nonzero, that value goes out in
        // the charset's place, and again below with the rest of font_platform.
        values.l(second && font.font_platform[4] != 0 ? font.font_platform[4] : font.font_charset);
        values.l(font.font_extra);
        for (int64_t value : font.font_platform)
            values.l(value);
        // Without that flag 3 is packed, whatever the field holds.
        values.l(second ? font.font_charset_flag : 3);
        values.s(font.font_value3);
        out.values(values);
        ++written;
    }
    *extra = written;
}

void read_fonts(galley_rec* doc, key_reader& in, int64_t count)
{
    // A count of zero leaves the document's fonts in place, even without the append state.
    if (count <= 0)
        return;
    if (!(doc->state & state_append_fonts))
        gal_set_memory_size(doc->fonts, 0);
    for (int64_t read = 0; read < count && in.more(); ++read) {
        font_rec font{};
        in.name(font.font_name, gal_font_name_units);
        if (in.since(stamp_alt_font_name))
            in.name(font.alt_font_name, gal_font_name_units);
        font.font_flags = in.s();
        font.font_value1 = in.s();
        font.font_value2 = in.s();
        in.v(); // the script code is found again when the font is set up
        // Only the low 16 bits are kept, as a signed value: 70000 comes back as 4464.
        if (in.since(stamp_extended))
            font.font_value4 = int16_t(in.v());
        font.font_charset = in.v();
        font.font_extra = in.user_value();
        for (int64_t& value : font.font_platform)
            value = in.v();
        font.font_charset_flag = in.v();
        font.font_value3 = in.s();
        // These fields are read above and then overridden, which keeps the reading in step. It has
        // to come before the charset test below, which looks at the flag set here.
        if (in.before(stamp_wide_slots)) {
            font.font_charset_flag = gal_charset_default;
            font.font_flags = int16_t(font.font_flags & ~0x2);
            font.font_value3 = 0;
        }
        // A flag of 3 has none of the masked bits, so a charset of 0x1234 is cut to 0x34; a flag
        // of 0x100 leaves it whole.
        if (in.before(stamp_extended + 2) && (font.font_charset_flag & 0x0FFFFF00) == 0)
            font.font_charset &= 0xFF;
        bound_name(font.font_name, font.font_flags & 0x1);
        bound_name(font.alt_font_name, font.font_flags & 0x40);
        *static_cast<font_rec*>(gal_append_memory(doc->fonts, 1, false)) = font;
    }
}

void write_named_styles(galley_rec* doc, key_writer& out, int64_t* extra)
{
    const int64_t count = list_size(doc->named_styles);
    *extra = count;
    gal_locked<named_style_rec> names(doc->named_styles);
    for (int64_t i = 0; i < count; ++i) {
        out.text(names[i].name, name_bytes);
        out.s(names[i].char_sheet);
        out.s(names[i].par_sheet);
    }
}

void read_named_styles(galley_rec* doc, key_reader& in, int64_t count)
{
    // Unlike the fonts, the records read are added after those already there. A missing list is
    // made even for a count of zero.
    if (!doc->named_styles) {
        gal_memory_id_scope scope(doc->globals->manager, doc->memory_id);
        doc->named_styles = gal_alloc_memory(doc->globals->manager, sizeof(named_style_rec), 0, 1, true);
    }
    for (int64_t read = 0; read < count && in.more(); ++read) {
        named_style_rec record{};
        in.name(record.name, gal_font_name_units);
        // A name keeps at most 63 characters and its terminator.
        record.name[gal_font_name_units - 2] = 0;
        record.char_sheet = in.s();
        record.par_sheet = in.s();
        *static_cast<named_style_rec*>(gal_append_memory(doc->named_styles, 1, false)) = record;
    }
}

} // namespace gal_keys
