// The plain text of ranges, filtered style piece by style piece.

#include "galley/copying/gal_copy_internal.h"
#include "galley/editing/gal_edit_internal.h"
#include "galley/memory/gal_frame.h"
#include "galley/text/gal_text_internal.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int64_t growth = 512;
constexpr int64_t excluding_class = 0x3000000;

// Whether any character of [start, end) answers the excluding class bits.
bool has_excluding_char(galley_rec* doc, style_walk* walk, int64_t start, int64_t end)
{
    for (int64_t offset = start; offset < end; ++offset)
        if (gal_text_internal::char_class_at(doc, walk, offset, excluding_class) != 0)
            return true;
    return false;
}

bool included(galley_rec* doc, style_walk* walk, int64_t mode, int64_t start, int64_t end)
{
    const style_info* style = walk->style;
    const bool hidden = gal_edit_internal::hides(doc, style);
    switch (mode) {
    case 1:
        return style->char_bytes == 0;
    case 2:
        return !has_excluding_char(doc, walk, start, end);
    case 3:
        return !hidden;
    case 4:
        return !hidden && style->char_bytes == 0;
    case 5:
        return !hidden && !has_excluding_char(doc, walk, start, end);
    default:
        return true;
    }
}

void append_chars(galley_rec* doc, memory_ref result, int64_t start, int64_t end)
{
    gal_copy_internal::for_each_block_piece(doc, start, end, [&](const char16_t* text, int64_t from, int64_t to) {
        auto* room = static_cast<char16_t*>(gal_append_memory(result, to - from, false));
        std::memcpy(room, text, size_t(to - from) * sizeof(char16_t));
        gal_unlock_memory(result);
    });
}

} // namespace

memory_ref gal_copy_text(memory_ref doc_ref, memory_ref ranges, int64_t mode)
{
    gal_locked<galley_rec> doc(doc_ref);
    memory_manager* manager = doc->globals->manager;
    return gal_with_frame(manager, doc_ref, [&]() -> memory_ref {
        const std::vector<gal_select_pair> pairs = gal_copy_internal::ranges_of(doc.get(), ranges);
        if (pairs.empty())
            return nullptr;
        gal_owned_ref result(gal_alloc_memory(manager, sizeof(char16_t), 0, growth, false));
        for (const gal_select_pair& range : pairs) {
            if (range.end <= range.start)
                continue;
            gal_text_internal::walk_scope walk(doc.get(), range.start, false);
            for (int64_t at = range.start; at < range.end;) {
                gal_walk_to(walk.get(), at);
                const int64_t next = walk->next_style_run ? walk->next_style_run->offset : range.end;
                const int64_t to = std::clamp(next, at + 1, range.end);
                if (included(doc.get(), walk.get(), mode, at, to))
                    append_chars(doc.get(), result.get(), at, to);
                at = to;
            }
        }
        return result.release();
    });
}
