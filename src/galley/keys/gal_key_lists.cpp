// The list keys: 4 and 5 (style and paragraph runs), 9 to 11 (the areas), 12 (the selection),
// 14 (highlight pairs), 16 and 17 (the lists of 64-bit values) and 26 (the offset list). A
// reader takes no more records than the data holds, whatever count the block's header gives.

#include "galley/keys/gal_key_pack.h"

#include "galley/memory/gal_frame.h"

#include <vector>

namespace gal_keys {

// Leaves the number of runs in extra, the count that read_runs is later given as its upper limit.
// Offset and index go out in the order the reader takes them.
void write_runs(memory_ref runs, key_writer& out, int64_t* extra)
{
    const int64_t count = list_size(runs);
    *extra = count;
    gal_locked<style_run> list(runs);
    for (int64_t i = 0; i < count; ++i) {
        out.l(list[i].offset);
        out.s(list[i].index);
    }
}

void read_runs(memory_ref runs, key_reader& in, int64_t count)
{
    int64_t read = 0;
    gal_set_memory_size(runs, 0);
    // more() may be asked only once per record: it remembers the reading position and answers
    // false when nothing was read since the last call, so a second call before the next read would
    // end the loop early.
    for (; read < count && in.more(); ++read) {
        style_run run{};
        run.offset = in.v();
        run.index = uint16_t(in.v());
        *static_cast<style_run*>(gal_append_memory(runs, 1, true)) = run;
    }
}

// Record 0 is left out of both the data and the count: a shape of 4 records gives extra = 3 and
// writes records 1 to 3. An empty list gives 0, not -1.
void write_shape(memory_ref shape, key_writer& out, int64_t* extra)
{
    const int64_t count = std::max<int64_t>(list_size(shape) - 1, 0);
    *extra = count;
    gal_locked<rectangle> rects(shape);
    for (int64_t i = 1; i <= count; ++i)
        out.rect(rects[i]);
}

void read_shape(memory_ref shape, key_reader& in, int64_t count)
{
    if (!shape)
        return;
    gal_set_shape(shape, nullptr);
    int64_t read = 0;
    for (; read < count && in.more(); ++read) {
        const rectangle rect = in.rect();
        // Room for record 0 and the rectangles so far: the first one read makes the size 2 and
        // lands in record 1.
        gal_set_memory_size(shape, read + 2);
        *record_at<rectangle>(shape, read + 1) = rect;
    }
    // Record 0 is not in the data, so this must follow the loop, once all rectangles are in place.
    gal_rebuild_shape_bounds(shape);
}

void write_selection(galley_rec* doc, key_writer& out, int64_t* extra)
{
    // Two points per selected range, or a single one for an insertion point: select_count 3 gives
    // 6 points, 0 gives 1. The list's size caps this, and spare points beyond it are not written.
    const int64_t points = std::min<int64_t>(doc->select_count > 0 ? 2 * int64_t(doc->select_count) : 1,
        list_size(doc->selection));
    *extra = points;
    gal_locked<t_select> list(doc->selection);
    for (int64_t i = 0; i < points; ++i) {
        const t_select& point = list[i];
        out.l(point.offset);
        out.l(point.unit_start);
        out.l(point.unit_end);
        out.point(point.point);
        out.s(point.line_index);
        out.l(point.primary_h);
        out.l(point.secondary_h);
        out.s(point.flags);
    }
}

void read_selection(galley_rec* doc, key_reader& in, int64_t count)
{
    // Gathered apart from the document, so that data without a single point leaves the old
    // selection and select_count untouched.
    std::vector<t_select> points;
    while (int64_t(points.size()) < count && in.more()) {
        t_select point{};
        point.offset = in.v();
        point.unit_start = in.v();
        point.unit_end = in.v();
        point.point = in.point();
        // The cast restores an index above 32767 whichever way its 16 bits were packed: 40000 and
        // -25536 both become 40000.
        point.line_index = uint16_t(in.v());
        point.primary_h = in.v();
        // Data from before this stamp holds no second position, and reading one would shift every
        // value after it.
        point.secondary_h = in.since(stamp_secondary_h) ? in.v() : point.primary_h;
        point.flags = uint16_t(in.v());
        points.push_back(point);
    }
    if (points.empty())
        return;
    const int64_t read = int64_t(points.size());
    // Two spare points follow the ones in the file; an insertion point's pair shares its offset.
    gal_set_memory_size(doc->selection, read + 2);
    gal_locked<t_select> list(doc->selection);
    for (int64_t i = 0; i < read + 2; ++i)
        list[i] = i < read ? points[size_t(i)] : t_select{};
    // The loop above has just zeroed this record, so the copy has to come after it.
    if (read == 1)
        list[1] = list[0];
    // One point gives 0, an insertion point; four give 2. The limit keeps a huge list from
    // wrapping to a negative count: 70000 points would be 35000 ranges and become 32767.
    doc->select_count = int16_t(std::min<int64_t>(read / 2, INT16_MAX));
}

void write_pairs(galley_rec* doc, key_writer& out, int64_t* extra)
{
    const int64_t count = list_size(doc->highlight_pairs);
    *extra = count;
    if (count == 0)
        return;
    gal_locked<int64_t> values(doc->highlight_pairs);
    // The count is in pairs but the values are locked as single ones, hence twice as many: 3 pairs
    // are 6 values.
    for (int64_t i = 0; i < 2 * count; ++i)
        out.l(values[i]);
}

void read_pairs(galley_rec* doc, key_reader& in, int64_t count)
{
    // A count of 0 means the document has no pairs, so the list itself goes rather than staying
    // empty.
    if (count <= 0) {
        doc->highlight_pairs = gal_dispose_if(doc->highlight_pairs);
        return;
    }
    if (!doc->highlight_pairs) {
        gal_memory_id_scope scope(doc->globals->manager, doc->memory_id);
        // One record is a whole pair of 16 bytes, so appending 1 record below makes room for both
        // values.
        doc->highlight_pairs = gal_alloc_memory(doc->globals->manager, 2 * sizeof(int64_t), 0, 4, true);
    }
    gal_set_memory_size(doc->highlight_pairs, 0);
    for (int64_t read = 0; read < count && in.more(); ++read) {
        int64_t pair[2];
        pair[0] = in.v();
        pair[1] = in.v();
        auto* target = static_cast<int64_t*>(gal_append_memory(doc->highlight_pairs, 1, false));
        target[0] = pair[0];
        target[1] = pair[1];
    }
}

void write_longs(memory_ref list, key_writer& out, int64_t* extra)
{
    const int64_t count = list_size(list);
    *extra = count;
    if (count == 0)
        return;
    gal_locked<int64_t> values(list);
    for (int64_t i = 0; i < count; ++i)
        out.l(values[i]);
}

void read_longs(memory_ref list, key_reader& in, int64_t count)
{
    if (!list)
        return;
    gal_set_memory_size(list, 0);
    for (int64_t read = 0; read < count && in.more(); ++read) {
        const int64_t value = in.v();
        *static_cast<int64_t*>(gal_append_memory(list, 1, false)) = value;
    }
}

void write_offsets(galley_rec* doc, key_writer& out, int64_t* extra)
{
    const int64_t count = list_size(doc->offset_list);
    *extra = count;
    if (count == 0)
        return;
    gal_locked<gal_offset_entry> entries(doc->offset_list);
    for (int64_t i = 0; i < count; ++i) {
        out.l(entries[i].offset);
        out.s(entries[i].value);
    }
}

void read_offsets(galley_rec* doc, key_reader& in, int64_t count)
{
    // Data older than the stamp leaves the present list as it is instead of emptying it.
    if (!doc->offset_list || in.before(stamp_offset_list))
        return;
    gal_set_memory_size(doc->offset_list, 0);
    for (int64_t read = 0; read < count && in.more(); ++read) {
        gal_offset_entry entry{};
        entry.offset = in.v();
        entry.value = in.v();
        *static_cast<gal_offset_entry*>(gal_append_memory(doc->offset_list, 1, false)) = entry;
    }
}

void write_links(memory_ref list, key_writer& out, int64_t* extra)
{
    *extra = gal_pack_links(out.state(), list, nullptr);
    // The links are packed directly through the state, past the writer's own methods, so the
    // writer must be told whether there was anything: finish() cuts the output to size 0 when
    // nothing counts as packed.
    out.packed(*extra > 0);
}

void read_links(memory_ref list, key_reader& in, int64_t count, gal_link_proc procedure)
{
    gal_unpack_links(in.state(), procedure, count, list);
}

} // namespace gal_keys
