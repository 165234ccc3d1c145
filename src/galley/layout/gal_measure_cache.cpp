// Character positions of text blocks and the three measuring caches of the globals that keep
// them, updated in place when characters are inserted or deleted.
//
// An insertion moves the later positions by the exact difference the inserted text makes, so
// that positions after any sequence of edits equal those of a fresh measure of the same text.

#include "galley/layout/gal_layout_internal.h"
#include "galley/memory/gal_frame.h"
#include "galley/records/gal_engine.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int64_t not_char_start = 0x3000;
constexpr int64_t measure_verb_positions = 0;
constexpr int64_t last_piece = 1;

gal_measure_cache& entry(galley_rec* doc, int64_t index) { return doc->globals->caches[index]; }

int64_t measured_block_length(const text_block* block) { return block->end - block->begin; }

using gal_layout_internal::hidden;

// The next offset after `offset` where a link of the list starts or ends.
int64_t next_link_edge(const link_rec* link, const link_rec* terminator, int64_t offset, int64_t limit)
{
    for (; link && link < terminator; ++link) {
        if (link->start > offset)
            return std::min(limit, link->start);
        if (link->end > offset)
            return std::min(limit, link->end);
    }
    return limit;
}

void load_text(galley_rec* doc, text_block* block)
{
    if (doc->hooks.load_block)
        doc->hooks.load_block(doc, block);
    else
        gal_load_block_text(doc, block);
}

// A walk of its own, open for the extent of a scope.
class walk_holder {
public:
    walk_holder(galley_rec* doc, int64_t offset) : mScope(doc, offset, &mWalk) {}
    style_walk* get() { return &mWalk; }

private:
    style_walk mWalk{};
    gal_layout_internal::walk_scope mScope;
};

// The measure procedures measure in the installed font: a piece is measured after its own style
// is installed, never in the font another style or another text installed last.
void install_walk_style(galley_rec* doc, style_walk* walk)
{
    if (walk->style->procs.install)
        walk->style->procs.install(doc, walk->style, walk->font, nullptr, 0, 0);
}

// The chunk limits of the styles a measure met, by style and font record. The default measure
// procedure measures the W of a limit from the style, its font and the font installed for them
// alone, so every piece of one style and font has the limit of its first; a style in small
// capitals reads the characters' classes through the walk, and another procedure may read
// anything of it: theirs are measured for each piece.
class chunk_limits {
public:
    int64_t get(galley_rec* doc, style_walk* walk)
    {
        for (int i = 0; i < mCount; ++i)
            if (mKept[i].style == walk->style && mKept[i].font == walk->font)
                return mKept[i].limit;
        const int64_t limit = gal_measure_chunk_limit(doc, walk);
        if (walk->style->procs.measure == gal_style_measure_proc && walk->style->styles[17] == 0) {
            mKept[mNext] = kept{walk->style, walk->font, limit};
            mNext = (mNext + 1) % kKept;
            mCount = std::min(mCount + 1, kKept);
        }
        return limit;
    }

private:
    static constexpr int kKept = 4;
    struct kept {
        const style_info* style = nullptr;
        const font_rec* font = nullptr;
        int64_t limit = 0;
    };
    kept mKept[kKept];
    int mCount = 0;
    int mNext = 0;
};

// Measures text[from, to) of a block whose text starts at document offset `base`, piece by piece:
// positions[from] is where the text starts and positions[from + 1 .. to] are filled. The piece
// that ends at `last_end` is measured as the last one.
void measure_range(galley_rec* doc, int64_t base, const char16_t* text, int64_t from, int64_t to, float* positions,
    uint16_t* classes, int64_t last_end)
{
    walk_holder holder(doc, base + from);
    style_walk* walk = holder.get();
    chunk_limits limits;
    int64_t at = from;
    while (at < to) {
        gal_walk_to(walk, base + at);
        install_walk_style(doc, walk);
        int64_t end = to;
        if (walk->next_style_run && walk->next_style_run < walk->style_terminator)
            end = std::min(end, walk->next_style_run->offset - base);
        end = next_link_edge(walk->source_link, walk->source_terminator, base + at, base + end) - base;
        end = next_link_edge(walk->target_link, walk->target_terminator, base + at, base + end) - base;
        end = std::min(end, at + limits.get(doc, walk));
        end = std::max(end, at + 1);
        const int64_t length = end - at;
        const gal_style_measure_fn measure = walk->style->procs.measure;
        if (hidden(doc, walk->style) || !measure) {
            gal_zero_widths(positions + at, classes ? classes + at : nullptr, length);
        } else {
            measure(doc, walk, text + at, length, 0, positions + at, classes ? classes + at : nullptr,
                measure_verb_positions, base + at, 0, end == last_end ? last_piece : 0);
        }
        at = end;
    }
}

const char16_t* block_chars(const text_block* block)
{
    return static_cast<const char16_t*>(gal_get_memory_record(block->text, 0, false));
}

int64_t find_entry(galley_rec* doc, memory_ref positions)
{
    for (int i = 0; i < gal_measure_cache_count; ++i)
        if (entry(doc, i).positions == positions)
            return i;
    return -1;
}

// The free entry of the block, or -1 when it is not cached or in use; an entry that no longer
// matches the block's length is dropped.
int64_t idle_entry_of(galley_rec* doc, const text_block* block, int64_t old_length)
{
    for (int i = 0; i < gal_measure_cache_count; ++i) {
        gal_measure_cache& cache = entry(doc, i);
        if (cache.begin != block->begin || cache.memory_id != doc->memory_id)
            continue;
        if (cache.use_count != 0 || cache.end - cache.begin != old_length
            || gal_get_memory_size(cache.positions) != old_length + 1) {
            gal_clear_cache_entry(doc, i);
            return -1;
        }
        return i;
    }
    return -1;
}

} // namespace

void gal_zero_widths(float* positions, uint16_t* classes, int64_t count)
{
    for (int64_t i = 1; i <= count; ++i)
        positions[i] = positions[0];
    if (classes)
        std::fill(classes, classes + count, uint16_t(0));
}

int64_t gal_measure_chunk_limit(galley_rec* doc, style_walk* walk)
{
    const gal_style_measure_fn measure = walk->style->procs.measure;
    if (!measure)
        return 4096;
    const char16_t w[1] = {u'W'};
    float positions[2] = {0, 0};
    measure(doc, walk, w, 1, 0, positions, nullptr, measure_verb_positions, -1, 0, last_piece);
    const int64_t width = std::abs(static_cast<int64_t>(positions[1] - positions[0]));
    return width >= 8 ? 32500 / width : 4096;
}

memory_ref gal_cache_entry(galley_rec* doc, const text_block* block, int64_t* entry_out, memory_ref* classes_out,
    bool lookup_only, bool free_only)
{
    int64_t found = -1;
    for (int i = 0; i < gal_measure_cache_count && found < 0; ++i) {
        const gal_measure_cache& cache = entry(doc, i);
        if (cache.begin >= 0 && cache.begin == block->begin && cache.memory_id == doc->memory_id
            && !(free_only && cache.use_count != 0))
            found = i;
    }
    if (found < 0 && lookup_only)
        return nullptr;
    if (found < 0) {
        for (int i = 0; i < gal_measure_cache_count && found < 0; ++i)
            if (entry(doc, i).begin < 0)
                found = i;
        for (int i = 0; i < gal_measure_cache_count && found < 0; ++i)
            if (entry(doc, i).use_count == 0)
                found = i;
        if (found < 0)
            return nullptr;
        gal_measure_cache& cache = entry(doc, found);
        cache.begin = block->begin;
        cache.end = block->end;
        cache.memory_id = doc->memory_id;
        cache.use_count = 0;
    }
    gal_measure_cache& cache = entry(doc, found);
    ++cache.use_count;
    if (entry_out)
        *entry_out = found;
    if (classes_out)
        *classes_out = cache.classes;
    return cache.positions;
}

void gal_release_positions(galley_rec* doc, memory_ref positions, memory_ref classes)
{
    if (!positions)
        return;
    const int64_t index = find_entry(doc, positions);
    if (index < 0) {
        gal_dispose_memory(positions);
        gal_dispose_if(classes);
        return;
    }
    gal_measure_cache& cache = entry(doc, index);
    if (gal_get_lock_count(cache.positions) > 0)
        gal_unlock_memory(cache.positions);
    if (gal_get_lock_count(cache.classes) > 0)
        gal_unlock_memory(cache.classes);
    if (cache.use_count > 0)
        --cache.use_count;
}

float* gal_block_positions(galley_rec* doc, text_block* block, memory_ref* positions_out, memory_ref* classes_out,
    uint16_t** classes_ptr)
{
    const int64_t length = measured_block_length(block);
    memory_ref classes = nullptr;
    int64_t index = -1;
    memory_ref positions = gal_cache_entry(doc, block, &index, &classes, true, false);
    if (positions && (entry(doc, index).end != block->end || gal_get_memory_size(positions) != length + 1)) {
        // The entry describes other text than the block now holds.
        gal_clear_cache_entry(doc, index);
        positions = nullptr;
    }
    if (!positions) {
        positions = gal_cache_entry(doc, block, &index, &classes, false, true);
        if (!positions) {
            // Every entry is in use: measure outside the cache.
            positions = gal_alloc_memory(doc->globals->manager, sizeof(float), 0, 16, true);
            classes = gal_alloc_memory(doc->globals->manager, sizeof(uint16_t), 0, 0, true);
        }
        load_text(doc, block);
        gal_set_memory_size(positions, length + 1);
        gal_set_memory_size(classes, length + 1);
        auto* p = static_cast<float*>(gal_lock_memory(positions));
        auto* c = static_cast<uint16_t*>(gal_lock_memory(classes));
        p[0] = 0;
        std::fill(c, c + length + 1, uint16_t(0));
        if (length > 0)
            measure_range(doc, block->begin, block_chars(block), 0, length, p, c, length);
        gal_unlock_memory(classes);
        gal_unlock_memory(positions);
    }
    if (positions_out)
        *positions_out = positions;
    if (classes_out)
        *classes_out = classes;
    auto* c = static_cast<uint16_t*>(gal_lock_memory(classes));
    if (classes_ptr)
        *classes_ptr = c;
    return static_cast<float*>(gal_lock_memory(positions));
}

memory_ref gal_measure_segment(galley_rec* doc, text_block* block, const point_start* segment, int64_t count,
    int64_t measure_type, int64_t scale_verb)
{
    load_text(doc, block);
    memory_ref result = gal_alloc_memory(doc->globals->manager, sizeof(float), count + 1, 0, true);
    walk_holder holder(doc, block->begin + segment->offset);
    style_walk* walk = holder.get();
    auto* positions = static_cast<float*>(gal_lock_memory(result));
    install_walk_style(doc, walk);
    const gal_style_measure_fn measure = walk->style->procs.measure;
    if (hidden(doc, walk->style) || !measure || count <= 0) {
        gal_zero_widths(positions, nullptr, std::max<int64_t>(count, 0));
    } else {
        const int64_t direction = (segment->flags & 0x0040) ? 1 : -1;
        measure(doc, walk, block_chars(block) + segment->offset, count, 0, positions, nullptr, measure_type,
            block->begin + segment->offset, doc->scale.scale != 0 ? scale_verb : 0, direction);
    }
    gal_unlock_memory(result);
    return result;
}

void gal_positions_inserted(galley_rec* doc, text_block* block, int64_t index, int64_t count)
{
    const int64_t slot = idle_entry_of(doc, block, measured_block_length(block) - count);
    if (slot < 0)
        return;
    gal_measure_cache& cache = entry(doc, slot);
    load_text(doc, block);
    const char16_t* text = block_chars(block);
    {
        walk_holder holder(doc, block->begin + index);
        if (gal_walk_char_class(doc, holder.get(), text, block->begin, measured_block_length(block), index, not_char_start)) {
            // The insertion split a character: its neighbours must be measured again.
            gal_clear_cache_entry(doc, slot);
            return;
        }
    }
    gal_insert_memory(cache.positions, index + 1, count);
    gal_unlock_memory(cache.positions);
    gal_insert_memory(cache.classes, index, count);
    gal_unlock_memory(cache.classes);
    cache.end += count;
    gal_locked<float> positions(cache.positions);
    gal_locked<uint16_t> classes(cache.classes);
    const float before = positions[index];
    measure_range(doc, block->begin, text, index, index + count, positions.get(), classes.get(), index + count);
    const float shift = positions[index + count] - before;
    const int64_t last = measured_block_length(block);
    for (int64_t i = index + count + 1; i <= last; ++i)
        positions[i] += shift;
}

void gal_positions_deleted(galley_rec* doc, text_block* block, int64_t index, int64_t count)
{
    const int64_t slot = idle_entry_of(doc, block, measured_block_length(block) + count);
    if (slot < 0)
        return;
    gal_measure_cache& cache = entry(doc, slot);
    float kept = 0;
    {
        gal_locked<float> positions(cache.positions);
        kept = positions[index];
    }
    gal_delete_memory(cache.positions, index, count);
    gal_delete_memory(cache.classes, index, count);
    cache.end -= count;
    gal_locked<float> positions(cache.positions);
    const float shift = positions[index] - kept;
    const int64_t last = measured_block_length(block);
    for (int64_t i = index; i <= last; ++i)
        positions[i] -= shift;
}

void gal_positions_restyled(galley_rec* doc, text_block* block, int64_t index, int64_t count)
{
    const int64_t length = measured_block_length(block);
    const int64_t slot = idle_entry_of(doc, block, length);
    if (slot < 0 || length == 0)
        return;
    index = std::clamp<int64_t>(index, 0, length);
    const int64_t last = std::clamp<int64_t>(index + std::max<int64_t>(count, 1) - 1, index, length - 1);
    // A fresh measure starts a piece where a style run starts: measuring again from the start of
    // the run that holds the first character to the end of the run that holds the last one cuts
    // the pieces where a fresh measure of the whole block does.
    int64_t from = 0;
    int64_t to = length;
    {
        walk_holder holder(doc, block->begin + std::min(index, length - 1));
        style_walk* walk = holder.get();
        gal_walk_to(walk, block->begin + std::min(index, length - 1));
        if (walk->style_run_at)
            from = std::clamp<int64_t>(walk->style_run_at->offset - block->begin, 0, index);
        gal_walk_to(walk, block->begin + last);
        if (walk->next_style_run && walk->next_style_run < walk->style_terminator)
            to = std::clamp<int64_t>(walk->next_style_run->offset - block->begin, last + 1, length);
    }
    load_text(doc, block);
    gal_measure_cache& cache = entry(doc, slot);
    gal_locked<float> positions(cache.positions);
    gal_locked<uint16_t> classes(cache.classes);
    const float before = positions[to];
    measure_range(doc, block->begin, block_chars(block), from, to, positions.get(), classes.get(), length);
    const float shift = positions[to] - before;
    if (shift != 0)
        for (int64_t i = to + 1; i <= length; ++i)
            positions[i] += shift;
}
