#pragma once

#include "galley/glue/gal_context.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

class gal_font;
struct font_rec;
struct galley_rec;
struct style_info;

// The current font of the font services: the font and text colour installed last, and the style
// key they were installed for (0 for none). One record for the whole process.
struct gal_font_state {
    std::shared_ptr<const gal_font> font;
    gal_rgba color;
    int64_t style_key = 0;
};

// The family name of a font record (its counted name).
std::u16string_view gal_font_family(const font_rec* font);

// The platform font for a style: the cached font of its family (the globals' default font for an
// empty name), whole point size and traits; null when no font at all can be opened.
std::shared_ptr<const gal_font> gal_get_ns_font(galley_rec* doc, const font_rec* font, const style_info* style,
    bool* out_flag);
// The number of fonts the font cache holds (it holds a bounded number, the least recently used
// let go first).
size_t gal_font_cache_size();
// The current font at its size, scaled by the document's scale when asked; null without one.
std::shared_ptr<const gal_font> gal_get_scaled_ctfont(galley_rec* doc, bool scaled);
// A font of its own copied from the current font (scaled when asked); null without one.
std::shared_ptr<const gal_font> gal_scaled_font_copy(galley_rec* doc, bool scaled);
// Forgets what the current state was installed from, so that the next install looks its font up
// again (the font cache let its fonts go).
void gal_forget_installed_request();
// Forgets the fonts the last requests found (the font cache let its fonts go).
void gal_forget_found_fonts();
// The family's class code from its name (cached per name); 2 for a name no font has.
int16_t gal_classify_family(std::u16string_view family);
// The class code gal_current_font_name gives the record of the state's font, without filling one.
int16_t gal_current_font_class(const gal_font_state* state);
