#pragma once

#include "galley/records/gal_engine.h"

#include <algorithm>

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
