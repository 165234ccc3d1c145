// Font classes from family names, the fixed-pitch test and the font-initialisation hook.

#include "galley/fonts/gal_font_state.h"
#include "galley/glue/gal_font.h"
#include "galley/glue/gal_text_strings.h"
#include "galley/records/gal_engine.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

constexpr int16_t class_fixed = 1;
constexpr int16_t class_proportional = 2;
constexpr int16_t class_courier = 6;
constexpr int16_t class_devanagari = 8;
constexpr int16_t class_own_font = 0x80;

constexpr int64_t fixed_key_first = 1000;
constexpr int64_t fixed_key_last = 1499999;

// Looked up by a view of the name, so that classifying a font (every measure does) copies nothing.
struct string_hash {
    using is_transparent = void;
    size_t operator()(std::u16string_view text) const { return gal_string_hash(text); }
};

using family_class_map = std::unordered_map<std::u16string, int16_t, string_hash, std::equal_to<>>;

family_class_map& class_cache()
{
    static family_class_map cache;
    return cache;
}

bool contains_folded(std::u16string_view text, std::u16string_view word)
{
    const std::u16string folded = gal_lowercase_string(text);
    return folded.find(gal_lowercase_string(word)) != std::u16string::npos;
}

bool fixed_key(int64_t key) { return key >= fixed_key_first && key <= fixed_key_last; }

bool has_monospace_trait(const gal_font& font) { return (font.symbolic_traits() & gal_font::trait_monospace) != 0; }

} // namespace

int16_t gal_classify_family(std::u16string_view family)
{
    if (family.empty())
        return class_proportional;
    auto& cache = class_cache();
    if (auto hit = cache.find(family); hit != cache.end())
        return hit->second;
    const std::shared_ptr<const gal_font> font = gal_font::with_family(family, 0, 5, gal_font::default_size);
    if (!font)
        return class_proportional;
    int16_t code = has_monospace_trait(*font) ? class_fixed : class_proportional;
    if (contains_folded(family, u"Courier"))
        code = class_courier;
    if (contains_folded(family, u"Devanagari"))
        code = class_devanagari;
    if (contains_folded(family, u"Scrivora"))
        code = static_cast<int16_t>(code + class_own_font);
    cache.emplace(std::u16string(family), code);
    return code;
}

std::u16string_view gal_font_family(const font_rec* font)
{
    const int64_t length = std::clamp<int64_t>(font->font_name[0], 0, gal_font_name_units - 1);
    return std::u16string_view(font->font_name + 1, size_t(length));
}

void gal_classify_font(font_rec* font) { font->font_class = gal_classify_family(gal_font_family(font)); }

int16_t gal_current_font_class(const gal_font_state* state)
{
    if (!state || !state->font)
        return 0;
    // The classes of the last few fonts asked about, for the style keys they were asked with, as
    // the runs of a line take turns in a few styles: a font's family and traits never change,
    // and the weak reference keeps its control block, so no other font takes its place. Kept
    // only once the family's class is kept by name, as a class found without a font of the
    // family would be looked for again.
    struct last_class {
        std::weak_ptr<const gal_font> font;
        int64_t style_key = 0;
        int16_t code = 0;
    };
    constexpr size_t kept_classes = 4;
    thread_local last_class kept[kept_classes];
    thread_local size_t next_kept = 0;
    const std::shared_ptr<const gal_font>& asked = state->font;
    for (const last_class& last : kept) {
        if (last.style_key == state->style_key && !last.font.owner_before(asked) && !asked.owner_before(last.font) &&
            !last.font.expired())
            return last.code;
    }
    const std::u16string& family = state->font->family_name();
    const std::u16string_view name(family.data(), std::min<size_t>(family.size(), gal_font_name_units - 2));
    int16_t code = gal_classify_family(name);
    if (code == class_proportional && (fixed_key(state->style_key) || has_monospace_trait(*state->font)))
        code = class_fixed;
    if (!name.empty() && class_cache().contains(name)) {
        kept[next_kept] = last_class{state->font, state->style_key, code};
        next_kept = (next_kept + 1) % kept_classes;
    }
    return code;
}

void gal_current_font_name(const gal_font_state* state, font_rec* font)
{
    if (!state || !state->font)
        return;
    const std::u16string& family = state->font->family_name();
    const size_t length = std::min<size_t>(family.size(), gal_font_name_units - 2);
    font->font_name[0] = static_cast<char16_t>(length);
    std::copy_n(family.data(), length, font->font_name + 1);
    std::fill(font->font_name + 1 + length, font->font_name + gal_font_name_units, u'\0');
    gal_classify_font(font);
    if (font->font_class == class_proportional && (fixed_key(state->style_key) || has_monospace_trait(*state->font)))
        font->font_class = class_fixed;
}

int64_t gal_is_fixed_pitch_font(const gal_font_state* state)
{
    if (!state || !state->font)
        return 0;
    if (fixed_key(state->style_key) || has_monospace_trait(*state->font))
        return 1;
    return gal_lowercase_string(state->font->family_name()) == gal_lowercase_string(u"Courier Scrivora") ? 1 : 0;
}

void gal_font_init_proc(galley_rec* /*doc*/, font_rec* font)
{
    if (font->font_name[0] == 0)
        return;
    font->font_flags = static_cast<int16_t>(font->font_flags & ~0x20);
    if (font->font_charset_flag == 0)
        font->font_charset_flag = 3;
    gal_normalize_font_names(font);
    if (font->font_name[0] >= gal_font_name_units - 1)
        font->font_name[0] = gal_font_name_units - 2;
    std::fill(font->font_name + 1 + font->font_name[0], font->font_name + gal_font_name_units, u'\0');
    font->font_flags = static_cast<int16_t>((font->font_flags & 0xFFF1) | 4);
    gal_classify_font(font);
}
