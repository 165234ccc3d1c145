// The machine part of the engine globals: tuning values, control and special characters, the
// machine defaults of the default formats, colours, the default port and the work shape.

#include "galley/records/gal_engine.h"

namespace {

constexpr color_value white{0xFFFF, 0xFFFF, 0xFFFF, 0};

// The position in this table is the index in special_chars, so the order matters. Some values
// stand twice because two indexes share a character.
constexpr char16_t special_characters[gal_special_count] = {
    0x002D, 0x002E, 0x0088, 0x009B, 0x2022, 0x0092, 0x00AD, 0x00AD, 0x0011,
    0x0027, 0x0022, 0x2018, 0x2019, 0x201C, 0x201D, 0x00C9, 0x00C9};

gal_special_char single(char16_t c) { return gal_special_char{1, {c, 0, 0}}; }

} // namespace

void gal_init_default_font(font_rec* font)
{
    font->font_flags = 4;
    font->font_charset_flag = 3;
}

// Sets just these fields; the rest of the style keeps what the caller put there.
void gal_init_default_style(engine_globals* /*globals*/, style_info* style)
{
    style->bk_color = white;
    style->char_width = 0;
    style->point = 0xC0000;
    style->machine_var = 0;
    style->procs.insert_proc = gal_default_insert_proc;
    style->procs.bytes_to_unicode = gal_bytes_to_unicode;
    style->procs.unicode_to_bytes = gal_unicode_to_bytes;
}

// Reads tab_spacing from the globals, which must therefore be set before this call.
void gal_init_default_par(engine_globals* globals, par_info* par) { par->def_tab_space = globals->tab_spacing; }

// The order matters, because later steps read what earlier ones set: the paragraph default needs
// tab_spacing, and the default port copies default_bk_color. The manager must already be in the
// globals, since the port and the work shape are allocated from it.
void gal_init_machine(engine_globals* globals)
{
    globals->tuning_value1 = 48000;
    globals->block_limit = 10240;
    globals->min_width = 16;
    globals->tab_spacing = 24;
    globals->controls = gal_control_chars{13, 10, 9, 31, 8, 12, 14, 28, 29, 30, 31, 127, 27};
    globals->null_char = 0;
    for (int i = 0; i < gal_special_count; ++i)
        globals->special_chars[i] = single(special_characters[i]);
    globals->bullet_char = single(0x2022);
    gal_init_default_font(&globals->default_font);
    gal_init_default_style(globals, &globals->default_style);
    gal_init_default_par(globals, &globals->default_par);
    globals->default_bk_color = white;
    globals->page_bk_color = white;
    globals->os_version = gal_os_version();
    // The drawing glue gives the ports their platform contexts; until then they draw nothing.
    globals->offscreen_context = nullptr;
    // Opened without a context, so the port has its stack and regions but nothing to draw into
    // yet.
    gal_open_port(globals, nullptr, 0, &globals->default_port);
    // This points into the globals record itself, so the record must stay at the same address
    // while it is in use.
    globals->current_port = &globals->default_port;
    globals->work_shape = gal_rect_to_shape(globals->manager, nullptr);
    // The shape is kept for the life of the globals, so it is marked never to be purged;
    // gal_close_machine disposes of it.
    gal_set_memory_purge(globals->work_shape, gal_purge_level_never, false);
    getCacheQueue(false);
}

void gal_close_machine(engine_globals* globals)
{
    getCacheQueue(true);
    gal_close_port(0, &globals->default_port);
    // Cleared because it may still point at the default port that has just been closed.
    globals->current_port = nullptr;
    globals->offscreen_context = nullptr;
    globals->work_shape = gal_dispose_if(globals->work_shape);
    globals->further_list = gal_dispose_if(globals->further_list);
}
