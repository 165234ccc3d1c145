/*
 * Supplies the style procedures that engine tests run with: a character classifier, two metric
 * initialisers and a fixed-advance measurer. The installers write them into the globals' default
 * style, so they must run before the documents that are to use them are made. The counters are not
 * reset here, so a test has to compare a count taken before its work with one taken after.
 */
#include "galley/support/GalleyTestProcs.h"

namespace {

// Both initialisers add to this one count.
int64_t init_calls = 0;

int64_t class_of(char16_t c)
{
    switch (c) {
    case 13:
        return 321 + 6;
    case 10:
        return 577 + 6;
    case 9:
        return 1089 + 6;
    case 14:
        return 16449 + 6;
    case 12:
        return 32833 + 6;
    case ' ':
        return 1 + 6;
    case 0x7F:
        return 0x80;
    case '-':
        return 50;
    case '.':
    case 0x201C:
    case 0x201D:
        return 20;
    case '\'':
        return 48 | 0xC000000;
    case '"':
        return 20 | 0x4000000;
    default:
        break;
    }
    // Tab, line feed, carriage return and the two breaks are below 0x20 too; the switch has to
    // answer them first.
    if (c < 0x20)
        return 192 + 6;
    if (c >= 0xDC00 && c <= 0xDFFF)
        return 0x1000;
    if (c >= 0x0300 && c <= 0x036F)
        return 0x2000;
    if (c <= 0x2F || (c >= 0x3A && c <= 0x40))
        return 20;
    if (c >= 'A' && c <= 'Z')
        return 48 | 0x100000;
    return 48;
}

} // namespace

int64_t gal_test_char_info(galley_rec*, style_walk* walk, const char16_t* text, int64_t, int64_t, int64_t,
    int64_t index, int64_t mask)
{
    const style_info* style = walk->style;
    const int64_t units = style->char_bytes + 1;
    if (units > 1 || (style->class_bits & (0x20 | 0x100))) {
        // Counted from the start of the run, so the walk must stand on the character asked about.
        // With char_bytes 2, offsets 0, 1 and 2 of a run answer 0x2000806, 0x2002000 and
        // 0x2001036.
        const int64_t k = (walk->offset - walk->style_run_at->offset) % units;
        if (k == 0)
            return 0x2000806 & mask;
        return (k == units - 1 ? 0x2001036 : 0x2002000) & mask;
    }
    return class_of(text[index]) & mask;
}

void gal_test_style_init(galley_rec*, style_info* style, font_rec*)
{
    ++init_calls;
    // The whole points are in the upper 16 bits. 12 points give 9 and 3; 10 points give 7 and 2,
    // as the divisions drop fractions.
    const int64_t points = style->point >> 16;
    style->ascent = static_cast<int16_t>(points * 3 / 4);
    style->descent = static_cast<int16_t>(points / 4);
    style->leading = 1;
}

int64_t gal_test_style_init_calls() { return init_calls; }

void gal_install_test_procs(engine_globals* globals)
{
    globals->default_style.procs.char_info = gal_test_char_info;
    globals->default_style.procs.init = gal_test_style_init;
}

namespace {

int64_t measure_calls = 0;

} // namespace

int64_t gal_test_fixed_measure(galley_rec* doc, style_walk*, const char16_t* text, int64_t length, int64_t,
    float* positions, uint16_t* types, int64_t, int64_t, int64_t, int64_t)
{
    ++measure_calls;
    const gal_control_chars& controls = doc->globals->controls;
    // The caller sets positions[0]; the array needs length + 1 entries.
    const float start = positions[0];
    float x = start;
    for (int64_t i = 0; i < length; ++i) {
        const char16_t c = text[i];
        uint16_t type = 0;
        if (c == u' ')
            type = 1;
        else if (c == controls.zero_width_char)
            type = 72;
        else if (c == controls.cr_char)
            type = 320;
        else if (c == controls.lf_char)
            type = 576;
        else if (c == controls.tab_char)
            type = 1088;
        else if (c == controls.column_break_char)
            type = 16448;
        else if (c == controls.page_break_char)
            type = 32832;
        else if (c < 0x20)
            type = 64;
        if (types)
            types[i] = type;
        // Of the types above, 72 alone has bit 8, so the zero-width character repeats the position
        // before it.
        if (!(type & 8))
            x += gal_test_advance;
        positions[i + 1] = x;
    }
    // Three plain characters advance 21.75 and answer 21.
    return static_cast<int64_t>(x - start);
}

int64_t gal_test_fixed_measure_calls() { return measure_calls; }

void gal_test_fixed_init(galley_rec*, style_info* style, font_rec*)
{
    ++init_calls;
    style->ascent = gal_test_ascent;
    style->descent = gal_test_descent;
    style->leading = gal_test_leading;
}

void gal_install_fixed_measurer(engine_globals* globals)
{
    // Has to come first, since it also sets the init procedure replaced below.
    gal_install_test_procs(globals);
    globals->default_style.procs.measure = gal_test_fixed_measure;
    globals->default_style.procs.init = gal_test_fixed_init;
    // Gives the default style itself the fixed metrics at once, which adds one to the init count.
    gal_test_fixed_init(nullptr, &globals->default_style, nullptr);
}
