// Inserting text: data in pieces no larger than a text block, typed keys buffered while more are
// waiting, and the key buffer flushed.

#include "galley/editing/gal_edit_internal.h"
#include "galley/memory/gal_frame.h"
#include "galley/selection/gal_select_internal.h"
#include "galley/text/gal_text_internal.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

using gal_select_internal::port_set;

namespace {

constexpr int64_t state_keys_refused = 0x40000;
constexpr int64_t state_bulk_insertions = 0x1000;
constexpr int64_t normalise_after = 256;
// What the piecewise insertion leaves in the inserted-characters count: more than enough for the
// next edit to normalise the blocks.
constexpr int64_t pieces_inserted = normalise_after + 1;
constexpr int16_t draw_over = 3;

// A block limit of zero or less means that none is set, and a larger one than gal_block_max_chars
// is cut to it. The result is therefore positive as long as that constant is, which the piece loop
// needs to advance.
int64_t piece_limit(const galley_rec* doc)
{
    const int64_t limit = doc->globals->block_limit;
    return limit > 0 ? std::min(limit, gal_block_max_chars) : gal_block_max_chars;
}

// Flushed keys are excluded by name because they must take the typed path, where editing keys are
// handled.
bool data_mode(int64_t mode) { return mode >= gal_insert_data && mode != gal_insert_flushed_keys; }

bool holds_edit_key(const engine_globals* globals, const char16_t* text, int64_t length)
{
    for (int64_t i = 0; i < length; ++i)
        if (gal_is_edit_key(globals, text[i]))
            return true;
    return false;
}

int64_t insert_data(galley_rec* doc, const char16_t* text, int64_t length, int64_t position, int64_t mode,
    int16_t draw_mode)
{
    using namespace gal_edit_internal;
    // Waiting keys were typed earlier, so they enter the text before this data does and before the
    // position is worked out.
    gal_edit_internal::flush_keys(doc);
    if (draw_mode != gal_draw_none && port_set(doc))
        gal_hide_if_shown(doc, true);
    gal_count_change(*doc);
    // Position -1 stands for the selection, which the data replaces. The deletion draws nothing
    // because the insertion below redraws.
    if (position == -1) {
        if (doc->select_count > 0)
            delete_ranges(doc, nullptr, gal_draw_none);
        position = selection_start(doc);
    } else {
        position = gal_fix_offset(doc, position);
    }

    // The size is taken after the selection was deleted. Replacing three characters with three
    // others therefore still counts as a change and answers 1.
    const int64_t size = doc->text_size;
    const int64_t limit = piece_limit(doc);
    if (draw_mode == gal_draw_choose && length <= limit) {
        const int64_t blocks = gal_text_internal::block_count(doc);
        std::optional<edit_rows> rows;
        // The rows must be recorded before the insertion, as changes compares them with the rows
        // afterwards. Without a port nothing is drawn and the layout work is spared.
        if (port_set(doc))
            rows.emplace(doc, position);
        gal_insert_raw(doc, text, length, position, nullptr, mode);
        normalise_if_due(doc);
        if (rows && doc->text_size != size) {
            // The growth in text size is passed instead of length, because the raw insertion may
            // add a different number of characters.
            gal_draw_info info = rows->changes(doc->text_size - size);
            // A changed block list redraws from the text start.
            if (gal_text_internal::block_count(doc) != blocks) {
                info.first = 0;
                info.last = -1;
            }
            redraw(doc, info.first, info.last, (info.flags & gal_info_in_place) ? draw_over : gal_draw_erase, false);
        }
    } else {
        const int16_t mode_drawn = draw_mode == gal_draw_choose ? gal_draw_erase : draw_mode;
        if (length > limit)
            gal_refresh_doc_sides(doc);
        const int64_t start = position;
        for (int64_t done = 0; done < length;) {
            const int64_t piece = std::min(limit, length - done);
            const int64_t before = doc->text_size;
            // With a limit of 1000 and a length of 2500 the pieces are 1000, 1000 and 500. The
            // position advances by what the text really grew, so each piece follows the one before
            // it.
            gal_insert_raw(doc, text + done, piece, position, nullptr, mode);
            position += doc->text_size - before;
            done += piece;
            // Blocks are normalised between pieces only. After the last piece the raised count
            // below makes normalise_if_due do it, unless the document is in bulk mode.
            if (done < length)
                gal_normalise_blocks(doc);
        }
        doc->chars_inserted = pieces_inserted;
        normalise_if_due(doc);
        if (doc->text_size != size)
            redraw(doc, start, -1, mode_drawn, false);
    }
    return doc->text_size != size ? 1 : 0;
}

int64_t insert_typed(galley_rec* doc, const char16_t* text, int64_t length, int64_t position, int64_t mode,
    int16_t modifiers, int16_t draw_mode)
{
    if (doc->state & state_keys_refused)
        return 0;
    if (mode != gal_insert_flushed_keys) {
        const bool buffered = gal_get_memory_size(doc->key_buffer) > 0;
        // The hook is asked only for fresh keys in mode gal_insert_key, and only an answer of
        // exactly 1 means that more are coming. A lone key with nothing buffered skips the buffer
        // altogether.
        const bool more = mode == gal_insert_key && doc->hooks.more_keys && doc->hooks.more_keys(doc, text, length) == 1;
        if (mode != gal_insert_key || buffered || more) {
            // Keys for another place than the caret are never held back: the buffer is inserted
            // at the caret.
            if (!holds_edit_key(doc->globals, text, length) && modifiers == 0 && draw_mode != gal_draw_none
                && position == -1) {
                // The append leaves the buffer locked while the new units are copied in, so it is
                // unlocked straight afterwards.
                auto* room = static_cast<char16_t*>(gal_append_memory(doc->key_buffer, length, false));
                std::memcpy(room, text, size_t(length) * sizeof(char16_t));
                gal_unlock_memory(doc->key_buffer);
                // The first buffered key sets the draw mode for the whole burst; later ones do not
                // change it.
                if (doc->pending_key_mode == 0)
                    doc->pending_key_mode = draw_mode;
                // The last key of a burst sends everything off. If a and b arrive with more
                // waiting and c with none, all three are inserted in one go, and the answers for a
                // and b are 0.
                if (mode == gal_insert_key && buffered && !more)
                    return gal_edit_internal::flush_keys(doc);
                return 0;
            }
            // A key that cannot be held back, such as an editing key, acts on the text at once.
            // The keys typed before it must go in first to keep the typing order.
            gal_edit_internal::flush_keys(doc);
        }
    }
    return gal_edit_internal::type_keys(doc, text, length, position, modifiers, draw_mode);
}

} // namespace

namespace gal_edit_internal {

void normalise_if_due(galley_rec* doc)
{
    if (doc->chars_inserted > normalise_after && !(doc->state & state_bulk_insertions))
        gal_normalise_blocks(doc);
}

int64_t insert(galley_rec* doc, const char16_t* text, int64_t length, int64_t position, int64_t mode,
    int16_t modifiers, int16_t draw_mode)
{
    // A document with guest_of set takes no text through this function, whether data or keys.
    if (!text || length <= 0 || doc->guest_of)
        return 0;
    const int64_t result = data_mode(mode) ? insert_data(doc, text, length, position, mode, draw_mode)
                                           : insert_typed(doc, text, length, position, mode, modifiers, draw_mode);
    // Pages are refreshed only after a nonzero answer, so keys that were merely buffered cost no
    // page count.
    if (result)
        refresh_pages(doc, draw_mode);
    return result;
}

int64_t flush_keys(galley_rec* doc)
{
    const int64_t count = gal_get_memory_size(doc->key_buffer);
    // The draw mode is kept in a local and the field cleared at once, so keys buffered later start
    // with a mode of their own.
    const int16_t draw_mode = doc->pending_key_mode;
    doc->pending_key_mode = 0;
    if (count <= 0)
        return 0;
    // The keys leave the buffer before they are inserted, so that inserting them never finds them
    // waiting again.
    const auto* buffered = static_cast<const char16_t*>(gal_get_memory_record(doc->key_buffer, 0, false));
    // The keys are copied out because the buffer is emptied before they are used and the pointer
    // into it would no longer hold.
    const std::vector<char16_t> keys(buffered, buffered + count);
    gal_set_memory_size(doc->key_buffer, 0);
    return insert(doc, keys.data(), count, -1, gal_insert_flushed_keys, 0, draw_mode);
}

} // namespace gal_edit_internal

int64_t gal_insert(memory_ref doc_ref, const char16_t* text, int64_t length, int64_t position, int64_t mode,
    int16_t modifiers, int16_t draw_mode)
{
    // The arguments are tested before the lock, since a null reference has no record to lock.
    if (!doc_ref || !text || length <= 0)
        return 0;
    gal_locked<galley_rec> doc(doc_ref);
    return gal_with_frame(doc->globals->manager, doc_ref,
        [&] { return gal_edit_internal::insert(doc.get(), text, length, position, mode, modifiers, draw_mode); });
}

// The answer is that of the insertion, or 0 when no keys were waiting.
int64_t gal_flush_keys(memory_ref doc_ref)
{
    gal_locked<galley_rec> doc(doc_ref);
    return gal_with_frame(doc->globals->manager, doc_ref, [&] { return gal_edit_internal::flush_keys(doc.get()); });
}
