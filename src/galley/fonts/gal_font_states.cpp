// The current font state and the map from style keys to the fonts and colours installed for them.

#include "galley/fonts/gal_font_state.h"
#include "galley/glue/gal_font.h"
#include "galley/records/gal_engine.h"

#include <algorithm>
#include <cstring>
#include <memory>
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

// What the current state was installed from last, while nothing else changed it since: the same
// request again finds the same cached font and colour and leaves the state as it is, so it is
// answered without looking the font up (the runs of a text install one style after another, mostly
// the font installed just before).
struct installed_request {
    bool known = false;
    std::u16string family; // as the font is looked up by: the globals' default for an empty name
    int64_t point = 0;     // whole points
    int64_t traits = 0;
    color_value color{};
    int64_t key = 0;

    bool same(std::u16string_view name, const style_info* style, int64_t style_key) const
    {
        return known && key == style_key && point == (style->point >> 16) && traits == gal_style_font_traits(style)
            && std::memcmp(&color, &style->fg_color, sizeof(color)) == 0 && family == name;
    }
};

installed_request& last_request()
{
    static installed_request request;
    return request;
}

// The fonts the last few requests found in the font cache: a text's runs install a few styles in
// turn (plain, bold, a heading's), so the last request alone mostly differs from the next, and
// comparing a request costs less than the cache's hashed look-up of the family. Each is the font
// the cache gave for the request (one the cache has let go since lives on here, the same face at
// the same size); letting all of the cache's fonts go forgets these too.
struct found_font {
    std::u16string family; // as the font is looked up by
    int64_t point = 0;     // whole points
    int64_t traits = 0;
    std::shared_ptr<const gal_font> font;
};

struct found_fonts {
    static constexpr int kept = 8;
    found_font entries[kept];
    int filled = 0;
    int next = 0;
};

found_fonts& recent_fonts()
{
    static found_fonts fonts;
    return fonts;
}

// gal_get_ns_font for a request whose family is `looked_up`, from the fonts found last when it is
// one of them.
std::shared_ptr<const gal_font> font_for(galley_rec* doc, const font_rec* font, const style_info* style,
    std::u16string_view looked_up)
{
    found_fonts& recent = recent_fonts();
    const int64_t point = style->point >> 16;
    const int64_t traits = gal_style_font_traits(style);
    for (int i = 0; i < recent.filled; ++i) {
        const found_font& entry = recent.entries[i];
        if (entry.point == point && entry.traits == traits && entry.family == looked_up)
            return entry.font;
    }
    std::shared_ptr<const gal_font> found = gal_get_ns_font(doc, font, style, nullptr);
    if (!found)
        return found;
    found_font& entry = recent.entries[recent.next];
    entry.family.assign(looked_up);
    entry.point = point;
    entry.traits = traits;
    entry.font = found;
    recent.next = (recent.next + 1) % found_fonts::kept;
    recent.filled = std::max(recent.filled, recent.next == 0 ? found_fonts::kept : recent.next);
    return found;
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

void gal_forget_installed_request() { last_request().known = false; }

void gal_clear_font_state()
{
    *gal_current_font_state() = gal_font_state{};
    gal_forget_installed_request();
}

void gal_forget_found_fonts()
{
    found_fonts& recent = recent_fonts();
    for (found_font& entry : recent.entries)
        entry = found_font{};
    recent.filled = 0;
    recent.next = 0;
}

void gal_flush_font_states()
{
    key_map().clear();
    gal_forget_found_fonts();
    gal_clear_font_state();
}

void gal_set_font_state(galley_rec* doc, style_info* style, font_rec* font)
{
    gal_font_state* current = gal_current_font_state();
    const int64_t key = style->user_id;
    const std::u16string_view family = gal_font_family(font);
    installed_request& request = last_request();
    const std::u16string_view looked_up = family.empty() ? gal_font_family(&doc->globals->default_font) : family;
    if (request.same(looked_up, style, key)) {
        doc->port.font_state = current;
        return;
    }
    if (current->style_key == 0)
        gal_clear_font_state();
    doc->port.font_state = nullptr;
    request.known = false;

    const bool keyed = key > 0 && !family.empty();
    auto& map = key_map();
    const auto remember = [&] {
        request.family.assign(looked_up);
        request.point = style->point >> 16;
        request.traits = gal_style_font_traits(style);
        request.color = style->fg_color;
        request.key = key;
        request.known = true;
    };
    if (keyed) {
        if (auto hit = map.find(key); hit != map.end() && matches(hit->second, family, style)) {
            if (current->style_key != key)
                *current = hit->second.state;
            doc->port.font_state = current;
            // The state may have been left as it was for another style of the same key.
            if (current->font == hit->second.state.font)
                remember();
            return;
        }
    }

    // The family is kept before the font is looked up: only a hit reads it in place. Only a
    // keyed state keeps it.
    std::u16string kept_family(keyed ? family : std::u16string_view());
    std::shared_ptr<const gal_font> found = font_for(doc, font, style, looked_up);
    if (!found)
        return;
    gal_rgba color;
    gal_make_cgcolor(&style->fg_color, &color);
    *current = gal_font_state{std::move(found), color, key};
    doc->port.font_state = current;
    if (keyed)
        map[key] = mapped_state{
            *current, std::move(kept_family), style->point >> 16, gal_style_font_traits(style), style->fg_color};
    remember();
}
