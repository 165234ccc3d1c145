// Pasting a document into another at a position: its text part by part, with its formats
// merged into the destination's lists unless only the text is wanted.

#include "galley/copying/gal_copy_internal.h"
#include "galley/editing/gal_edit_internal.h"
#include "galley/formats/gal_formats_internal.h"
#include "galley/memory/gal_frame.h"
#include "galley/selection/gal_select_internal.h"
#include "galley/text/gal_text_internal.h"

#include <algorithm>
#include <utility>

namespace {

void report_progress(galley_rec* doc, int64_t done, int64_t total)
{
    if (doc->hooks.progress)
        doc->hooks.progress(doc, 2, done, total);
}

// Sets edit flag bits for the extent of a scope and clears them afterwards.
class edit_flag_scope {
public:
    edit_flag_scope(galley_rec* doc, int64_t bits) : mDoc(doc), mBits(bits) { doc->edit_flags |= bits; }
    ~edit_flag_scope() { mDoc->edit_flags &= ~mBits; }
    edit_flag_scope(const edit_flag_scope&) = delete;
    edit_flag_scope& operator=(const edit_flag_scope&) = delete;

private:
    galley_rec* mDoc;
    int64_t mBits;
};

// One more use of the style at an offset (none for a negative offset) until released.
class remembered_style {
public:
    remembered_style(galley_rec* doc, int64_t offset) : mDoc(doc)
    {
        if (offset >= 0)
            gal_use_runs_at(doc, offset, &mIndex, nullptr, 1);
    }
    ~remembered_style() { release(); }
    remembered_style(const remembered_style&) = delete;
    remembered_style& operator=(const remembered_style&) = delete;
    void release() { gal_formats_internal::add_style_use(mDoc, std::exchange(mIndex, int64_t(gal_no_style)), -1); }

private:
    galley_rec* mDoc;
    int64_t mIndex = gal_no_style;
};

// The parts of the source to insert: its stored ranges (none past its text), or its whole text.
std::vector<gal_select_pair> parts_of(galley_rec* source)
{
    std::vector<gal_select_pair> parts = gal_copy_internal::stored_ranges(source);
    if (parts.empty())
        return {gal_select_pair{0, source->text_size}};
    return parts;
}

} // namespace

namespace gal_copy_internal {

void paste(galley_rec* doc, galley_rec* source, int64_t position, bool text_only, int16_t draw_mode, bool undo)
{
    edit_flag_scope running(doc, undo ? gal_edit_undo_running : 0);
    if (draw_mode == gal_draw_choose)
        draw_mode = gal_draw_erase;
    if (draw_mode != gal_draw_none && gal_select_internal::port_set(doc))
        gal_hide_if_shown(doc, true);
    const int64_t count = doc->change_count;
    if (doc->select_count > 0)
        gal_edit_internal::delete_ranges(doc, nullptr, gal_draw_none);
    position = gal_fix_offset(doc, position);
    gal_refresh_typing_style(doc);

    const int64_t total = source->text_size;
    const bool reports = total > progress_threshold;
    const std::vector<gal_select_pair> parts = parts_of(source);
    int64_t taken = 0;
    for (const gal_select_pair& part : parts) {
        const int64_t length = std::min(part.end - part.start, total - taken);
        if (length <= 0)
            continue;
        const int64_t destination = std::min(position + part.start - parts.front().start, doc->text_size);
        if (reports)
            report_progress(doc, 0, total);
        // The style at the destination keeps an extra use while the text goes in.
        remembered_style remembered(doc, text_only ? -1 : destination);
        {
            insert_style_scope no_style(doc);
            int64_t at = destination;
            for_each_block_piece(source, taken, taken + length, [&](const char16_t* text, int64_t from, int64_t to) {
                const int64_t before = doc->text_size;
                gal_insert_raw(doc, text, to - from, at, nullptr, gal_insert_data);
                at += doc->text_size - before;
                // Once the count reaches the total, half the last block stays to be reported.
                if (reports)
                    report_progress(doc, to >= total ? to - (to - from) / 2 : to, total);
            });
        }
        remembered.release();
        if (!text_only) {
            copy_formats(source, taken, taken + length, doc, destination, paste_verb, undo);
        }
        // The pasted text's lines and those of the paragraphs it went into are laid out again, as
        // after typing and a format change there: the rest of a block keeps its lines.
        gal_invalidate_formats(doc, destination, destination + length, true, true);
        taken += length;
    }
    doc->change_count = count + 1;
    ++doc->revision;
    if (reports)
        report_progress(doc, total - 1, total);
    if (draw_mode != gal_draw_none)
        gal_redraw_all(doc->own_ref, draw_mode);
    if (reports)
        report_progress(doc, total, total);
}

} // namespace gal_copy_internal

void gal_paste_doc_ex(memory_ref doc_ref, memory_ref source_ref, int64_t position, int64_t text_only,
    int16_t draw_mode, int64_t undo)
{
    if (!doc_ref || !source_ref)
        return;
    gal_locked<galley_rec> doc(doc_ref);
    gal_locked<galley_rec> source(source_ref);
    gal_with_frame(doc->globals->manager, doc_ref, [&] {
        using namespace gal_copy_internal;
        if (doc_ref != source_ref) {
            paste(doc.get(), source.get(), position, text_only != 0, draw_mode, undo != 0);
            return;
        }
        // A document pasted into itself would read the text it is inserting into: it pastes a
        // copy of its whole text.
        owned_doc copy(copy_ranges(doc.get(), nullptr, {gal_select_pair{0, doc->text_size}}));
        gal_locked<galley_rec> copied(copy.get());
        set_stored_ranges(copied.get(), {});
        paste(doc.get(), copied.get(), position, text_only != 0, draw_mode, undo != 0);
    });
}

void gal_paste_doc(memory_ref doc, memory_ref source, int64_t position, int64_t text_only, int16_t draw_mode)
{
    gal_paste_doc_ex(doc, source, position, text_only, draw_mode, 0);
}
