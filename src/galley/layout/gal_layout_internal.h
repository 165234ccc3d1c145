#pragma once

#include "galley/records/gal_engine.h"

#include <algorithm>
#include <utility>
#include <vector>

// Helpers shared by the files of the layout folder.
namespace gal_layout_internal {

// Whether the document hides text of this style (attribute 0x40 with slot 10, or attribute
// 0x4000000 with slot 33).
inline bool hidden(const galley_rec* doc, const style_info* style)
{
    return ((doc->attributes & gal_attr_hide_hidden) && style->styles[10])
        || ((doc->attributes & gal_attr_hide_slot33) && style->styles[33]);
}

// The bounds of line segments: every segment counts, an empty one (the line after a text's last
// paragraph end) too.
inline rectangle segments_bounds(const point_start* segments, int64_t count)
{
    rectangle bounds = segments[0].bounds;
    for (int64_t i = 1; i < count; ++i) {
        const rectangle& r = segments[i].bounds;
        bounds.top_left.v = r.top_left.v < bounds.top_left.v ? r.top_left.v : bounds.top_left.v;
        bounds.top_left.h = r.top_left.h < bounds.top_left.h ? r.top_left.h : bounds.top_left.h;
        bounds.bot_right.v = r.bot_right.v > bounds.bot_right.v ? r.bot_right.v : bounds.bot_right.v;
        bounds.bot_right.h = r.bot_right.h > bounds.bot_right.h ? r.bot_right.h : bounds.bot_right.h;
    }
    return bounds;
}

// Whether the line that starts at a document offset is to start the next page or column.
inline bool forced_break_at(const galley_rec* doc, int64_t offset)
{
    const engine_globals* globals = doc->globals;
    if (doc->doc_info.forced_break <= 0)
        return false;
    if (globals->forced_doc != doc)
        return offset == doc->doc_info.forced_break;
    if (!globals->forced_breaks)
        return false;
    const int64_t* end = globals->forced_breaks + globals->forced_break_count;
    const int64_t* found = std::lower_bound(globals->forced_breaks, end, offset);
    return found != end && *found == offset;
}

// Whether the engine's post-layout procedure may move lines of the document: a paragraph format
// keeps its paragraphs together, or page ends keep a least number of a paragraph's lines.
bool post_layout_may_move(galley_rec* doc);

// Where the line of the state's block from `line_start` to the block's end breaks when the first
// word of the next block overflows it, as the same text in one block breaks there: the line-break
// hook's choice in the line, the blanks and hidden text after it kept on the line. Answers the
// block's length where the line keeps all of its text, and `line_start` where it has no break.
// The state holds the block's positions, classes and walk.
int64_t break_before_block_end(galley_rec* doc, gal_measure_state* state, int64_t line_start);

// The gaps of the exclusion area, left to right, that a line in `rect` (its indents applied, its
// top the line's) goes into, as the line measurer chooses them for a line of the runs at the
// document offsets `runs` (the tallest gives the line's height); none where no gap is wide enough.
std::vector<std::pair<int64_t, int64_t>> line_gaps(galley_rec* doc, gal_measure_state* state, rectangle rect,
    const std::vector<int64_t>& runs);

// A style walk with paragraph formats, open for the extent of a scope.
class walk_scope {
public:
    walk_scope(galley_rec* doc, int64_t offset, style_walk* walk) : mDoc(doc), mWalk(walk)
    {
        gal_prepare_style_walk(doc, offset, walk, true);
    }
    ~walk_scope() { gal_prepare_style_walk(mDoc, 0, nullptr, true); }
    walk_scope(const walk_scope&) = delete;
    walk_scope& operator=(const walk_scope&) = delete;
    style_walk* get() const { return mWalk; }

private:
    galley_rec* mDoc;
    style_walk* mWalk;
};

} // namespace gal_layout_internal
