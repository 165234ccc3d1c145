#pragma once

#include "galley/records/gal_engine.h"

#include <vector>

// Helpers of the editing operations, on a document record that the caller holds locked.
namespace gal_edit_internal {

// gal_insert, gal_flush_keys and gal_delete on a locked document.
int64_t insert(galley_rec* doc, const char16_t* text, int64_t length, int64_t position, int64_t mode,
    int16_t modifiers, int16_t draw_mode);
int64_t flush_keys(galley_rec* doc);
void delete_ranges(galley_rec* doc, const gal_select_pair* range, int16_t draw_mode);

// Typed keys with their editing keys and quotes (modes 0, 1 and 3 once buffering is decided).
int64_t type_keys(galley_rec* doc, const char16_t* text, int64_t length, int64_t position, int16_t modifiers,
    int16_t draw_mode);

// Normalises the text blocks once more than 256 characters were inserted since the last time,
// unless the document is in bulk mode (state bit 0x1000).
void normalise_if_due(galley_rec* doc);

// gal_move_by_char with the draw mode of the selection change; without select only the offset is
// answered.
int64_t move_by_char(galley_rec* doc, int64_t direction, int64_t flags, int16_t draw_mode, bool select);

// The edge of the character cluster next to an offset, in the direction of step: what one
// backspace or delete takes. Unlike a caret move it never runs on into hidden text.
int64_t cluster_edge(galley_rec* doc, int64_t offset, int64_t step);

// Deletes [start, end) block by block through the raw deletion.
void delete_span(galley_rec* doc, int64_t start, int64_t end);

// Whether text of a format is hidden from view (hidden text or slot-33 text not shown), and
// whether the character at an offset is.
bool hides(const galley_rec* doc, const style_info* style);
bool hidden_at(galley_rec* doc, int64_t offset);

// The lowest offset of the selection.
int64_t selection_start(galley_rec* doc);

// The redraw of a changed range: by range with the mode, only the first row drawn when one row
// changed (edit flag bit 0 held for the draw).
void redraw(galley_rec* doc, int64_t start, int64_t end, int16_t mode, bool one_row);

// A cursor verb sent inside the port hook's set-up and release calls.
void send_cursor_in_port(galley_rec* doc, int16_t verb);

// The caret shown at its place through the cursor hook, when the document draws and the
// selection is an insertion point.
void show_caret(galley_rec* doc);

// The page count after an edit drawn with a draw mode, on repeating pages: pages that went away
// are erased, a second page appearing redraws everything, and the page decorations are drawn.
void refresh_pages(galley_rec* doc, int16_t draw_mode);

// The rows of the text block that holds an edit, taken before it, and what the edit changed.
class edit_rows {
public:
    // Lays out the block holding `offset` when it needs it and keeps its rows.
    edit_rows(galley_rec* doc, int64_t offset);

    // After `amount` characters were inserted at the offset (deleted when negative): the range
    // of rows to redraw (first..last), gal_info_in_place when the edit ended the drawn text of
    // one unchanged row, and line_delta 0 when only the edited row changed.
    gal_draw_info changes(int64_t amount);

private:
    struct row {
        int64_t start;
        int64_t end;
        int64_t top;
        int64_t bottom;
        int64_t repeat;
        bool operator==(const row&) const = default;
    };
    static std::vector<row> rows_of(const text_block* block);
    int64_t moved(int64_t value, int64_t amount) const;

    galley_rec* mDoc;
    int64_t mOffset;
    int64_t mBlockCount;
    int64_t mBlockBegin;
    point_start mLastSegment;
    std::vector<row> mRows;
};

} // namespace gal_edit_internal
