// The current font state and the map from style keys to the fonts and colours installed for them.

#include "galley/fonts/gal_font_state.h"
#include "galley/glue/gal_font.h"
#include "galley/records/gal_engine.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace {

// What a style key was installed with. The same key may be given to styles of other fonts or
// colours, so an entry answers only a style whose family, size, traits and colour it matches.
struct mapped_state {
    gal_font_state state;
    std::u16string family;
    int64_t point = 0;
    int64_t traits = 0;
    color_value color{};
};

std::unordered_map<int64_t, mapped_state>& key_map()
{
    static std::unordered_map<int64_t, mapped_state> map;
    return map;
}

bool matches(const mapped_state& entry, std::u16string_view family, const style_info* style)
{
    return entry.family == family && entry.point == (style->point >> 16) &&
        entry.traits == gal_style_font_traits(style) && gal_same_color(&entry.color, &style->fg_color);
}

} // namespace

gal_font_state* gal_current_font_state()
{
    static gal_font_state state;
    return &state;
}

void gal_clear_font_state() { *gal_current_font_state() = gal_font_state{}; }

void gal_flush_font_states()
{
    key_map().clear();
    gal_clear_font_state();
}

void gal_set_font_state(galley_rec* doc, style_info* style, font_rec* font)
{
    gal_font_state* current = gal_current_font_state();
    if (current->style_key == 0)
        gal_clear_font_state();
    doc->port.font_state = nullptr;

    const int64_t key = style->user_id;
    const std::u16string_view family = gal_font_family(font);
    const bool keyed = key > 0 && !family.empty();
    auto& map = key_map();
    if (keyed) {
        if (auto hit = map.find(key); hit != map.end() && matches(hit->second, family, style)) {
            if (current->style_key != key)
                *current = hit->second.state;
            doc->port.font_state = current;
            return;
        }
    }

    // The family is kept before the font is looked up: only a hit reads it in place. Only a
    // keyed state keeps it.
    std::u16string kept_family(keyed ? family : std::u16string_view());
    std::shared_ptr<const gal_font> found = gal_get_ns_font(doc, font, style, nullptr);
    if (!found)
        return;
    gal_rgba color;
    gal_make_cgcolor(&style->fg_color, &color);
    *current = gal_font_state{std::move(found), color, key};
    doc->port.font_state = current;
    if (keyed)
        map[key] = mapped_state{
            *current, std::move(kept_family), style->point >> 16, gal_style_font_traits(style), style->fg_color};
}
