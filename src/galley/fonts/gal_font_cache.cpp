// The process-wide font cache, fonts at the document's scale and font metrics.

#include "galley/fonts/gal_font_state.h"
#include "galley/glue/gal_font.h"
#include "galley/glue/gal_text_strings.h"
#include "galley/records/gal_engine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

constexpr uint32_t trait_mask = gal_font::trait_italic | gal_font::trait_bold;
constexpr int regular_weight = 5;
// The largest size a font is made at: its ascent, descent and widest glyph still fit 16 bits.
constexpr int64_t largest_font_points = 4096;

// One font per family, size and traits.
struct font_key {
    std::u16string family;
    double size = 0;
    uint32_t traits = 0;
};

// A key to look a font up by, without copying the family.
struct font_key_view {
    std::u16string_view family;
    double size = 0;
    uint32_t traits = 0;

    font_key_view(std::u16string_view name, double points, uint32_t bits) : family(name), size(points), traits(bits) {}
    font_key_view(const font_key& key) : family(key.family), size(key.size), traits(key.traits) {}
};

struct font_key_hash {
    using is_transparent = void;
    size_t operator()(const font_key_view& key) const
    {
        return gal_string_hash(key.family) ^ (std::hash<double>()(key.size) << 1) ^ (size_t(key.traits) << 7);
    }
};

struct font_key_equal {
    using is_transparent = void;
    bool operator()(const font_key_view& a, const font_key_view& b) const
    {
        return a.family == b.family && a.size == b.size && a.traits == b.traits;
    }
};

// The fonts by key, the most recently used first: at most kept_fonts of them, the least recently
// used let go first (a font handed out lives on with its holders). The entry found last is asked
// first: runs in one font ask for it again and again, and comparing one key costs less than hashing
// the family. A family no font has is answered by the font that stands in for it, made once for all
// such names at a size and traits: its entry shares that font.
class font_cache {
public:
    static constexpr size_t kept_fonts = 64;

    const std::shared_ptr<const gal_font>* find(const font_key_view& key)
    {
        if (mLast != mOrder.end() && font_key_equal()(mLast->key, key)) {
            mOrder.splice(mOrder.begin(), mOrder, mLast);
            return &mLast->font;
        }
        const auto found = mFonts.find(key);
        if (found == mFonts.end())
            return nullptr;
        mLast = found->second;
        mOrder.splice(mOrder.begin(), mOrder, mLast);
        return &mLast->font;
    }
    void add(font_key key, std::shared_ptr<const gal_font> font, bool stand_in = false)
    {
        if (find(font_key_view(key)))
            return;
        mOrder.push_front(entry{std::move(key), std::move(font), stand_in});
        mFonts.emplace(font_key_view(mOrder.front().key), mOrder.begin());
        while (mOrder.size() > kept_fonts) {
            const auto oldest = std::prev(mOrder.end());
            if (mLast == oldest)
                mLast = mOrder.end();
            mFonts.erase(font_key_view(oldest->key));
            mOrder.pop_back();
        }
    }
    // The stand-in kept for families no font has that is the same font as `made`, if there is one.
    std::shared_ptr<const gal_font> kept_stand_in(const gal_font& made) const
    {
        for (const entry& kept : mOrder)
            if (kept.stand_in && kept.font->same_font(made) && kept.font->symbolic_traits() == made.symbolic_traits()
                && kept.font->family_name() == made.family_name())
                return kept.font;
        return nullptr;
    }
    size_t size() const { return mOrder.size(); }

    // The unscaled metrics of the fonts measured last: every new style lookup asks for those of
    // the font it installed, mostly one of the few a text's runs use in turn (plain, bold,
    // italic). A font does not change once made, and the ones kept here stay alive, so the same
    // pointer is the same face at the same size.
    const gal_font_metrics* metrics_of(const std::shared_ptr<const gal_font>& font) const
    {
        for (const measured_font& kept : mMeasured)
            if (kept.font == font)
                return &kept.metrics;
        return nullptr;
    }
    void keep_metrics(std::shared_ptr<const gal_font> font, const gal_font_metrics& metrics)
    {
        mMeasured[mNextMeasured] = measured_font{std::move(font), metrics};
        mNextMeasured = (mNextMeasured + 1) % kept_metrics;
    }

private:
    struct entry {
        font_key key;
        std::shared_ptr<const gal_font> font;
        bool stand_in = false; // made for a family no font has
    };
    using order = std::list<entry>;
    order mOrder;
    // Keyed by views of the keys in mOrder, whose entries never move.
    std::unordered_map<font_key_view, order::iterator, font_key_hash, font_key_equal> mFonts;
    order::iterator mLast = mOrder.end();
    static constexpr int kept_metrics = 4;
    struct measured_font {
        std::shared_ptr<const gal_font> font;
        gal_font_metrics metrics{};
    };
    measured_font mMeasured[kept_metrics];
    int mNextMeasured = 0;
};

std::unique_ptr<font_cache>& cache_slot()
{
    static std::unique_ptr<font_cache> cache;
    return cache;
}

font_cache& cache()
{
    auto& slot = cache_slot();
    if (!slot)
        slot = std::make_unique<font_cache>();
    return *slot;
}

double scaled_size(const galley_rec* doc, double size)
{
    float value = static_cast<float>(size);
    gal_scale_float(doc->scale.scale, &value, 0.0f);
    return value == 0.0f ? size : std::min(double(value), double(largest_font_points));
}

// A metric in 16 bits: a face at a size from a damaged file may measure past what 16 bits hold.
int16_t saturated(double value)
{
    if (!(value == value))
        return 0;
    return static_cast<int16_t>(std::clamp(value, double(INT16_MIN), double(INT16_MAX)));
}

int16_t rounded(double value) { return saturated(value + 0.5); }

} // namespace

int64_t gal_style_font_traits(const style_info* style)
{
    return (style->styles[0] ? gal_font::trait_bold : 0) + (style->styles[1] ? gal_font::trait_italic : 0);
}

std::shared_ptr<const gal_font> gal_get_ns_font(galley_rec* doc, const font_rec* font, const style_info* style,
    bool* out_flag)
{
    if (out_flag)
        *out_flag = false;
    std::u16string_view family = gal_font_family(font);
    if (family.empty())
        family = gal_font_family(&doc->globals->default_font);
    // Point sizes come from files: a font is made at most at the largest size the engine's
    // 16-bit line metrics can hold.
    const double size = double(std::clamp<int64_t>(style->point >> 16, 0, largest_font_points));
    const auto traits = static_cast<uint32_t>(gal_style_font_traits(style));
    font_cache& fonts = cache();
    if (const auto* hit = fonts.find(font_key_view(family, size, traits)))
        return *hit;
    font_key key{std::u16string(family), size, traits};
    if (std::shared_ptr<const gal_font> found = gal_font::with_family(family, traits, regular_weight, size)) {
        fonts.add(std::move(key), found);
        return found;
    }
    // No font has the family: another stands in, the one every such name is given at this size
    // and with these traits, so that a new name adds no font of its own.
    std::shared_ptr<const gal_font> found = gal_font::with_traits(family, traits, size);
    if (!found)
        found = gal_font::user_font(size);
    if (!found)
        return found;
    if (std::shared_ptr<const gal_font> kept = fonts.kept_stand_in(*found))
        found = std::move(kept);
    fonts.add(std::move(key), found, true);
    return found;
}

std::shared_ptr<const gal_font> gal_get_scaled_ctfont(galley_rec* doc, bool scaled)
{
    const std::shared_ptr<const gal_font>& font = gal_current_font_state()->font;
    if (!font)
        return nullptr;
    const double size = scaled ? scaled_size(doc, font->size()) : font->size();
    const uint32_t traits = font->symbolic_traits() & trait_mask;
    font_cache& fonts = cache();
    if (const auto* hit = fonts.find(font_key_view(font->family_name(), size, traits)))
        return *hit;
    font_key key{font->family_name(), size, traits};
    std::shared_ptr<const gal_font> copy = font->copy_at_size(size);
    if (copy)
        fonts.add(std::move(key), copy);
    return copy;
}

std::shared_ptr<const gal_font> gal_scaled_font_copy(galley_rec* doc, bool scaled)
{
    const std::shared_ptr<const gal_font>& font = gal_current_font_state()->font;
    if (!font)
        return nullptr;
    return font->copy_at_size(scaled ? scaled_size(doc, font->size()) : font->size());
}

void gal_get_font_metrics(galley_rec* doc, gal_font_metrics* out, int64_t scaled)
{
    *out = gal_font_metrics{};
    if (!scaled) {
        const std::shared_ptr<const gal_font>& current = gal_current_font_state()->font;
        if (!current)
            return;
        if (const gal_font_metrics* kept = cache().metrics_of(current)) {
            *out = *kept;
            return;
        }
    }
    const std::shared_ptr<const gal_font> font =
        scaled ? gal_scaled_font_copy(doc, true) : gal_current_font_state()->font;
    if (!font)
        return;
    // A Courier-family script font sets its lines by the face's typographic metrics: 12 points
    // at 12 points (ascent 0.8 em, descent 0.2 em, no gap), where the face's default metrics
    // would give 16 and break the page's count of lines.
    if ((gal_classify_family(font->family_name()) & 0xF) == 6) {
        out->ascent = rounded(font->typo_ascent());
        out->descent = rounded(font->typo_descent());
        out->leading = rounded(font->typo_leading());
    } else {
        out->ascent = rounded(font->ascent());
        out->descent = rounded(font->descent());
        out->leading = rounded(font->leading());
    }
    out->widest = saturated(font->bounding_box().width);
    if (!scaled)
        cache().keep_metrics(font, *out);
}

size_t gal_font_cache_size() { return cache_slot() ? cache_slot()->size() : 0; }

void gal_release_font_cache()
{
    gal_forget_found_fonts();
    cache_slot().reset();
    gal_forget_installed_request();
}
