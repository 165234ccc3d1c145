#pragma once

#include "galley/records/gal_engine.h"

// Helpers shared by the files of the document drawing folder, on a document record that the
// caller holds locked.
namespace gal_render_internal {

inline constexpr int64_t attr_format_changed = 0x400;
inline constexpr int64_t attr_guest_port = 0x80000;
inline constexpr int64_t attr_erasing = 0x100000;
inline constexpr int64_t state_rebuild_all = 0x2000;
inline constexpr int64_t state_pages_due = 0x400000;
inline constexpr int64_t edit_keyed_redraw = 0x1;

// Cursor hook verbs.
inline constexpr int16_t cursor_hide = 4;
inline constexpr int16_t cursor_redraw = 7;
inline constexpr int16_t cursor_show = 8;

inline bool erasing_mode(int16_t mode) { return mode >= 5 && mode <= 7; }
inline bool notifying_mode(int16_t mode) { return mode >= 8 && mode <= 10; }
// Modes 3, 4, 6 and 7 draw the text alone: no page-hook calls between lines, no page areas redrawn.
inline bool text_only_mode(int16_t mode) { return mode == 3 || mode == 4 || mode == 6 || mode == 7; }
inline bool hides_caret_mode(int16_t mode) { return mode == 1 || mode == 2 || mode == 5 || mode == 8; }
// The mode the style draw procedures are given: 1 draws like 2, the erase modes draw as 3 once
// erased, and 8 to 10 as 2 to 4.
int16_t procedure_mode(int16_t mode);

// Port origin minus scroll position: where document co_ordinate 0 lands in the window.
co_ordinate drawing_origin(const galley_rec* doc);
// A document rectangle moved by the origin and scaled about the scale origin: window co_ordinates.
rectangle to_window(const galley_rec* doc, const rectangle& rect, const co_ordinate& origin);
// The inverse: window co_ordinates back to document co_ordinates.
co_ordinate to_document(const galley_rec* doc, const co_ordinate& point, const co_ordinate& origin);

// Sends a verb to the cursor hook with the selection list, when there is a hook.
void send_cursor(galley_rec* doc, int16_t verb);
// Hides the caret of an insertion point for a draw; answers whether it did.
bool hide_caret(galley_rec* doc, int16_t mode);
// Shows a caret hide_caret hid, and redraws the highlight.
void show_caret(galley_rec* doc);
// Whether a draw in the mode paints a range's highlight again over the lines it drew.
bool redraws_highlight(const galley_rec* doc, int16_t mode);
// After a draw in the mode: the caret hide_caret hid (hidden) is shown, or a range's highlight
// painted again over the lines, which the draw painted over it.
void show_selection_after_draw(galley_rec* doc, int16_t mode, bool hidden);

// The text blocks of the document, valid until the block list changes size.
text_block* blocks_of(galley_rec* doc);
int64_t block_count(const galley_rec* doc);
// The line records of a block, valid until its lines are rebuilt.
point_start* segments_of(const text_block* block);
// Loads a block's text through hook 8 and answers it (null for an empty block).
const char16_t* block_text(galley_rec* doc, text_block* block);
// The index of the block holding an offset (the last block for the text end).
int64_t block_index_at(galley_rec* doc, int64_t offset);

// A line segment by its block and its place in the block's line list; -1 for none.
struct segment_place {
    int64_t block = -1;
    int64_t index = -1;
};
// The visible segment that holds an offset: the first whose text reaches past it, or the last
// visible one for the text end. Lays out the blocks it looks at.
segment_place segment_holding(galley_rec* doc, int64_t offset);

// The port record of a draw: a given port takes the document's place for the extent of the scope.
class port_swap {
public:
    port_swap(galley_rec* doc, const gal_port* port);
    ~port_swap();
    port_swap(const port_swap&) = delete;
    port_swap& operator=(const port_swap&) = delete;

private:
    galley_rec* mDoc;
    gal_port mSaved;
    bool mSwapped;
};

// Positions of a block's characters, from the measuring cache, for the extent of a scope.
class block_positions {
public:
    block_positions(galley_rec* doc, text_block* block);
    ~block_positions();
    block_positions(const block_positions&) = delete;
    block_positions& operator=(const block_positions&) = delete;
    const float* get() const { return mPositions; }

private:
    galley_rec* mDoc;
    memory_ref mPositionsRef = nullptr;
    memory_ref mClassesRef = nullptr;
    float* mPositions = nullptr;
};

} // namespace gal_render_internal
