// The scroll-bar values: what the text objects show (a value and a maximum per direction, divided
// so that they stay well within 32 bits) and scrolling to values they were given, laying out the
// text blocks until the target is known.

#include "galley/memory/gal_frame.h"
#include "galley/view/gal_view_internal.h"

#include <algorithm>
#include <cmath>

using namespace gal_view_internal;

namespace {

using doc_lock = gal_locked<galley_rec>;

constexpr int64_t bar_limit = 0x3FFFFFFC;

// The smallest power of two that brings the extent within the scroll bar's range.
int64_t bar_divisor(int64_t extent)
{
    int64_t divisor = 1;
    while (extent / divisor > bar_limit)
        divisor *= 2;
    return divisor;
}

struct bar_values {
    int64_t h_value;
    int64_t v_value;
    int64_t h_max;
    int64_t v_max;
    int64_t h_divisor;
    int64_t v_divisor;
};

bar_values bars_of(galley_rec* doc)
{
    const scroll_limits max = limits(doc);
    rectangle bounds;
    gal_doc_bounds(doc, &bounds);
    bar_values bars{};
    bars.h_divisor = bar_divisor(bounds.bot_right.h);
    bars.v_divisor = bar_divisor(bounds.bot_right.v);
    bars.h_max = max.h / bars.h_divisor;
    bars.v_max = max.v / bars.v_divisor;
    bars.h_value = doc->scroll_origin.h >= max.h ? bars.h_max : doc->scroll_origin.h / bars.h_divisor;
    bars.v_value = doc->scroll_origin.v >= max.v ? bars.v_max : doc->scroll_origin.v / bars.v_divisor;
    return bars;
}

// Gives a value out and keeps it as the one reported; answers whether it changed.
bool report(int64_t value, int64_t* out, int64_t& kept)
{
    if (!out)
        return false;
    *out = value;
    const bool changed = value != kept;
    kept = value;
    return changed;
}

text_block* block_at(galley_rec* doc, int64_t index)
{
    return static_cast<text_block*>(gal_get_memory_record(doc->text_blocks, index, false));
}

// The vertical value that keeps its ratio to the maximum value as the text is laid out.
class vertical_target {
public:
    vertical_target(int64_t value, const bar_values& bars)
        : mValue(value), mMaxValue(bars.v_max), mRatio(bars.v_max != 0 ? double(value) / double(bars.v_max) : 0)
    {
        mTarget = mValue * bars.v_divisor;
    }

    void refresh(galley_rec* doc)
    {
        const bar_values bars = bars_of(doc);
        if (bars.v_max != mMaxValue) {
            mMaxValue = bars.v_max;
            mValue = static_cast<int64_t>(std::floor(double(mMaxValue) * mRatio + 0.5));
        }
        mTarget = mValue * bars.v_divisor;
    }

    int64_t value() const { return mValue; }
    int64_t max_value() const { return mMaxValue; }
    int64_t target() const { return mTarget; }

private:
    int64_t mValue;
    int64_t mMaxValue;
    double mRatio;
    int64_t mTarget = 0;
};

// Lays the text blocks out from the first until one, moved up by the target, meets the visible
// area, telling the progress hook about the blocks laid out from the first that needed it.
void walk_to_target(galley_rec* doc, vertical_target& target)
{
    const rectangle visible = visible_bounds(doc);
    const int64_t count = gal_get_memory_size(doc->text_blocks);
    bool reporting = false;
    const auto lay_out = [&](int64_t index) {
        const bool due = (block_at(doc, index)->flags & (gal_block_rebuild | gal_block_moved)) != 0;
        if (!reporting && due && index != count - 1)
            reporting = true;
        gal_build_lines(doc, block_at(doc, index), nullptr, false);
        if (reporting && doc->hooks.progress)
            doc->hooks.progress(doc, 0, index + 1, count);
    };
    for (int64_t index = 0; index < count; ++index) {
        lay_out(index);
        target.refresh(doc);
        const text_block* block = block_at(doc, index);
        const int64_t top = block->bounds.top_left.v - target.target();
        const int64_t bottom = block->bounds.bot_right.v - target.target();
        if (top < visible.bot_right.v && bottom > visible.top_left.v) {
            if (index + 1 < count && bottom < visible.bot_right.v)
                lay_out(index + 1);
            break;
        }
    }
    target.refresh(doc);
    if (reporting && doc->hooks.progress)
        doc->hooks.progress(doc, 0, count, count);
}

} // namespace

int64_t gal_get_scroll_bars(memory_ref doc_ref, int64_t* h_value, int64_t* v_value, int64_t* h_max, int64_t* v_max)
{
    doc_lock doc(doc_ref);
    const bar_values bars = bars_of(doc.get());
    bool changed = report(bars.h_value, h_value, doc->bar_h_value);
    changed |= report(bars.v_value, v_value, doc->bar_v_value);
    changed |= report(bars.h_max, h_max, doc->bar_h_max);
    changed |= report(bars.v_max, v_max, doc->bar_v_max);
    return changed ? 1 : 0;
}

void gal_set_scroll_bars(memory_ref doc_ref, int64_t h_value, int64_t v_value, bool align, int16_t draw_mode)
{
    doc_lock doc(doc_ref);
    const int16_t mode = scroll_mode(draw_mode);
    const co_ordinate previous = doc->scroll_origin;
    doc->previous_scroll_origin = previous;
    const bar_values bars = bars_of(doc.get());
    // Values beyond the bar's range scroll no further than its ends.
    h_value = std::clamp<int64_t>(h_value, 0, bars.h_max);
    v_value = std::clamp<int64_t>(v_value, 0, bars.v_max);
    const int64_t h_target = h_value == bars.h_max ? limits(doc.get()).h : h_value * bars.h_divisor;
    int64_t v_target = 0;
    bool v_at_max = v_value == bars.v_max;
    if (v_value != 0) {
        vertical_target target(v_value, bars);
        walk_to_target(doc.get(), target);
        v_target = target.target();
        v_at_max = target.value() == target.max_value();
    }
    const scroll_limits max = limits(doc.get());
    if (v_at_max)
        v_target = max.v;

    scroll_request request;
    request.draw = false;
    request.notify = false;
    request.h_at_max = h_target >= max.h;
    request.v_at_max = v_target >= max.v;
    int64_t h = doc->scroll_origin.h - h_target;
    int64_t v = doc->scroll_origin.v - v_target;
    scroll_by(doc.get(), &h, &v, request);
    if (align && v != 0 && v_target != max.v) {
        int64_t none = 0;
        int64_t step = align_amount(doc.get(), v);
        scroll_by(doc.get(), &none, &step, request);
    }
    if (mode != gal_draw_none && (doc->scroll_origin.v != previous.v || doc->scroll_origin.h != previous.h))
        draw_scroll(doc.get(), true, mode);
}
