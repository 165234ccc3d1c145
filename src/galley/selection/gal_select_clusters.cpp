// Keeping selection points off the inside of character clusters: surrogate pairs, joiner
// sequences, variation selectors, continuation units of the formats' character classes, the
// cells of multi-unit characters and hidden text.

#include "galley/memory/gal_frame.h"
#include "galley/selection/gal_select_internal.h"
#include "galley/text/gal_text_internal.h"

#include <algorithm>

using namespace gal_text_internal;

namespace {

constexpr int64_t continuation = 0x3000;
constexpr int hidden_slot = 10;
constexpr int hidden_slot33 = 33;

// The unit index where the character ending at `end` starts (a surrogate pair is one character).
int64_t character_before(const char16_t* text, int64_t end)
{
    if (end >= 2 && gal_is_low_surrogate(text[end - 1]) && gal_is_high_surrogate(text[end - 2]))
        return end - 2;
    return end - 1;
}

// Whether a caret at `at` would split a cluster.
bool inside_cluster(const char16_t* text, int64_t at, int64_t length)
{
    if (at <= 0 || at >= length)
        return false;
    const char16_t unit = text[at];
    if (gal_is_low_surrogate(unit) && gal_is_high_surrogate(text[at - 1]))
        return true;
    if (gal_is_joiner(unit) || gal_is_joiner(text[at - 1]) || gal_is_variation_selector(unit))
        return true;
    if (gal_is_symbol_block(unit)) {
        // A symbol that follows a joined character belongs to the joiner sequence.
        const int64_t joined = character_before(text, at);
        return joined >= 1 && gal_is_joiner(text[joined - 1]);
    }
    return false;
}

bool hidden_style(const galley_rec* doc, const style_info* style)
{
    return ((doc->attributes & gal_attr_hide_hidden) && style->styles[hidden_slot])
        || ((doc->attributes & gal_attr_hide_slot33) && style->styles[hidden_slot33]);
}

} // namespace

int64_t gal_skip_joiners(const char16_t* text, int64_t* offset, int64_t step, int64_t length)
{
    int64_t at = std::clamp<int64_t>(*offset, 0, length);
    const int64_t start = at;
    const int64_t direction = step < 0 ? -1 : 1;
    while (inside_cluster(text, at, length))
        at += direction;
    *offset = at;
    return at != start ? 1 : 0;
}

int64_t gal_adjust_to_cluster(galley_rec* doc, t_select* point)
{
    const int64_t original = point->offset;
    int64_t offset = std::clamp<int64_t>(point->offset, 0, doc->text_size);
    if (doc->text_size == 0) {
        point->offset = 0;
        return original != 0;
    }
    int64_t direction = (point->flags & gal_select_backward) ? -1 : 1;
    walk_scope walk(doc, std::min(offset, doc->text_size - 1), false);

    // A multi-unit character cell: the nearer half decides.
    gal_walk_to(walk.get(), std::min(offset, doc->text_size - 1));
    const int64_t cell = walk->style->char_bytes + 1;
    if (cell > 1 && offset < doc->text_size) {
        const int64_t run_start = walk->style_run_at->offset;
        const int64_t into = (offset - run_start) % cell;
        if (into != 0) {
            direction = into * 2 < cell ? -1 : 1;
            offset = direction < 0 ? offset - into : std::min(offset - into + cell, doc->text_size);
        }
    }

    // Hidden text: on to the start of the next style run.
    while (offset < doc->text_size) {
        gal_walk_to(walk.get(), offset);
        if (!hidden_style(doc, walk->style))
            break;
        int64_t position = 0;
        gal_find_run(doc->style_runs, offset, &position);
        const auto* next = static_cast<const style_run*>(gal_get_memory_record(doc->style_runs, position + 1, false));
        offset = position + 2 < gal_get_memory_size(doc->style_runs) ? std::min(next->offset, doc->text_size) : doc->text_size;
    }

    if (offset > 0 && offset < doc->text_size) {
        text_block* block = block_at(doc, block_index_at(doc, offset));
        const char16_t* text = block_text(doc, block);
        const int64_t length = block_length(block);
        int64_t inside = offset - block->begin;
        gal_skip_joiners(text, &inside, direction, length);
        while (inside > 0 && inside < length
            && (gal_walk_char_class(doc, walk.get(), text, block->begin, length, inside, continuation) & continuation))
            inside += direction;
        offset = block->begin + inside;
    }
    point->offset = offset;
    return offset != original ? 1 : 0;
}
