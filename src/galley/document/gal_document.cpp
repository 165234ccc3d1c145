// Creating and disposing of documents. Every allocation of a document carries the document's
// memory id, so that disposal frees the whole group, records that lost their owner included.

#include "galley/document/gal_document_internal.h"
#include "galley/formats/gal_formats_internal.h"
#include "galley/memory/gal_frame.h"
#include "galley/records/gal_engine.h"

#include <algorithm>
#include <utility>

namespace {

// Offset of the closing record in the run and link lists of a new document. It lies past the end
// of the empty text, so whoever reads a run's end from the next record must clip it to the text
// size, as release_styled_text does: min(2, 0) gives 0 and the empty run is skipped.
constexpr int64_t run_terminator_offset = 2;

// The cast is unchecked: T has to be the type the list was allocated for. The pointer goes
// straight into the list's storage, so fetch it again after anything that may resize the list.
template <class T>
T* record(memory_ref ref, int64_t index = 0)
{
    return static_cast<T*>(gal_get_memory_record(ref, index, false));
}

// A given shape is duplicated, so the document owns its area and the caller keeps its own. Null
// gives a shape made from no rectangle, so the area fields are filled either way.
memory_ref copy_or_empty_shape(memory_manager* manager, memory_ref given)
{
    return given ? gal_duplicate_memory(given) : gal_rect_to_shape(manager, nullptr);
}

// Builds the document record; everything it makes carries the current (the document's) id.
void build_document(galley_rec* doc, memory_ref doc_ref, engine_globals* globals, intptr_t port, memory_ref visible,
    memory_ref page, memory_ref exclusion, int64_t attributes)
{
    // The manager's current id has to be the document's by now; gal_new takes a fresh one just
    // before calling. All allocations below rely on it.
    memory_manager* manager = globals->manager;
    doc->globals = globals;
    doc->memory_id = manager->current_id;
    doc->version = gal_doc_version;
    doc->charset_word = gal_charset_default;
    // Only the port argument decides whether the port is shared. If the caller's bit were let
    // through, disposal would leave a port open that this document had opened itself.
    doc->attributes = attributes & ~gal_attr_shared_port;
    // A single-line document implies two more attributes. gal_set_attributes applies the same
    // rule, so keep the two in step.
    if (doc->attributes & gal_attr_single_line)
        doc->attributes |= gal_attr_no_wrap | gal_attr_breaks_inline;
    doc->state = gal_state_at_creation;
    doc->deferred_offset = -1;
    doc->h_granularity = -1;
    doc->v_granularity = -1;
    doc->tracking_draw_mode = 9;
    doc->doc_info.page_count = 1;
    doc->writing_direction = gal_system_direction();
    doc->bk_color = globals->default_bk_color;
    doc->own_ref = doc_ref;
    doc->own_ref2 = doc_ref;

    // The table is copied by value: later changes to this document's hooks touch neither the
    // globals nor other documents.
    doc->hooks = globals->default_hooks;
    // Two reserved values are tested before the argument is taken as a pointer. The shared port
    // copies the globals' port and sets the bit that keeps disposal from closing it; the offscreen
    // value opens a port without a context; anything else is cast to a context.
    if (port == gal_shared_port) {
        doc->port = globals->default_port;
        doc->attributes |= gal_attr_shared_port;
    } else if (port == gal_offscreen_port) {
        gal_open_offscreen_port(globals, &doc->port);
    } else {
        gal_open_port(globals, reinterpret_cast<gal_context*>(port), 0, &doc->port);
    }
    // Horizontal resolution goes in the upper bits and vertical in the lower 16: 96 by 96 gives 96
    // * 65536 + 96 = 6291552. The cast to uint16_t keeps a negative vertical value from spilling
    // into the upper half.
    doc->resolution = (int64_t(doc->port.h_resolution) << 16) | uint16_t(doc->port.v_resolution);

    doc->selection = gal_alloc_memory(manager, sizeof(t_select), 2, 4, true);
    doc->visible_area = copy_or_empty_shape(manager, visible);
    doc->exclusion_area = copy_or_empty_shape(manager, exclusion);
    doc->page_area = copy_or_empty_shape(manager, page);
    rectangle visible_bounds;
    gal_shape_bounds(doc->visible_area, &visible_bounds);
    doc->visible_origin = visible_bounds.top_left;
    doc->text_blocks = gal_alloc_memory(manager, sizeof(text_block), 1, 1, true);
    doc->current_blocks = doc->text_blocks;
    // The block is built in a local and stored only when complete, so no pointer into the block
    // list is held while the initialiser runs.
    text_block first_block;
    gal_init_text_block(doc, &first_block, 0, nullptr, false);
    *record<text_block>(doc->text_blocks) = first_block;
    doc->work_shapes[0] = gal_rect_to_shape(manager, nullptr);
    doc->work_shapes[1] = gal_rect_to_shape(manager, nullptr);
    doc->styles = gal_new_memory_from(manager, &globals->default_style, sizeof(style_info), 1);
    gal_set_memory_extra(doc->styles, 1);
    doc->pars = gal_new_memory_from(manager, &globals->default_par, sizeof(par_info), 1);
    gal_set_memory_extra(doc->pars, 1);
    doc->fonts = gal_new_memory_from(manager, &globals->default_font, sizeof(font_rec), 1);
    gal_set_memory_extra(doc->fonts, 1);
    doc->source_links = gal_alloc_memory(manager, sizeof(link_rec), 1, 2, true);
    doc->target_links = gal_alloc_memory(manager, sizeof(link_rec), 1, 2, true);
    doc->style_runs = gal_alloc_memory(manager, sizeof(style_run), 2, 4, true);
    doc->par_runs = gal_alloc_memory(manager, sizeof(style_run), 2, 4, true);
    doc->named_styles = gal_alloc_memory(manager, sizeof(named_style_rec), 0, 1, true);
    doc->offset_list = gal_alloc_memory(manager, 16, 0, 2, true);
    doc->key_buffer = gal_alloc_memory(manager, sizeof(char16_t), 0, 16, true);
    doc->long_lists[0] = gal_alloc_memory(manager, sizeof(int64_t), 0, 4, true);
    doc->long_lists[1] = gal_alloc_memory(manager, sizeof(int64_t), 0, 4, true);
    doc->short_list = gal_alloc_memory(manager, sizeof(int16_t), 0, 24, true);

    // The default formats meet the document: the procedures may grow the lists, so records are
    // fetched again after every call.
    if (doc->hooks.font_init)
        doc->hooks.font_init(doc, record<font_rec>(doc->fonts));
    // The init procedure receives the font record too, so the font hook above has to run first.
    if (auto init = record<style_info>(doc->styles)->procs.init)
        init(doc, record<style_info>(doc->styles), record<font_rec>(doc->fonts));
    if (auto duplicate = record<style_info>(doc->styles)->procs.duplicate)
        duplicate(nullptr, doc, 14, doc->styles, record<style_info>(doc->styles));
    // Set outright after the procedures have run, so the count starts at 2 whatever the copied
    // default or a procedure left there. gal_new_from adds one for each document that shares the
    // list, so the first sharer makes it 3.
    record<style_info>(doc->styles)->used_ctr = 2;
    if (auto duplicate = record<par_info>(doc->pars)->par_procs.par_duplicate_proc)
        duplicate(nullptr, doc, 14, doc->pars, record<par_info>(doc->pars));
    record<par_info>(doc->pars)->par_used_ctr = 2;
    // Both run lists hold two records, the single run and then this terminator. The link lists
    // start with one record, so there the terminator is record 0.
    record<style_run>(doc->style_runs, 1)->offset = run_terminator_offset;
    record<style_run>(doc->par_runs, 1)->offset = run_terminator_offset;
    for (memory_ref links : {doc->source_links, doc->target_links}) {
        link_rec* terminator = record<link_rec>(links);
        terminator->start = run_terminator_offset;
        terminator->end = run_terminator_offset;
    }

    // Reads the page area, so it has to come after the shapes are made.
    gal_refresh_doc_sides(doc);
    for (memory_ref never : {doc_ref, doc->selection, doc->visible_area, doc->text_blocks, doc->work_shapes[0]})
        gal_set_memory_purge(never, gal_purge_level_never, false);
    gal_set_memory_purge(doc->style_runs, 160, false);
    gal_set_memory_purge(doc->par_runs, 160, false);
    doc->doc_info.info_flags = 0x40;
}

// Calls the delete-text procedure of every style run whose format asks for it.
void release_styled_text(galley_rec* doc, int64_t verb)
{
    // The last run record is only a terminator that gives the previous run its end, hence the i +
    // 1 bound. With text size 10, runs at 0 and 6 and a terminator at 12, the ranges are 0 to 6
    // and 6 to 10.
    const int64_t runs = gal_get_memory_size(doc->style_runs);
    const int64_t styles = gal_get_memory_size(doc->styles);
    for (int64_t i = 0; i + 1 < runs; ++i) {
        // Copied by value, since a delete-text procedure may disturb the list. The style is
        // fetched anew in each pass for the same reason.
        const style_run run = *record<style_run>(doc->style_runs, i);
        const int64_t end = std::min(record<style_run>(doc->style_runs, i + 1)->offset, doc->text_size);
        if (run.index >= styles || run.offset >= end)
            continue;
        style_info* style = record<style_info>(doc->styles, run.index);
        if (gal_formats_internal::hears_deletions(*style))
            style->procs.delete_text(doc, style, run.offset, end, verb);
    }
}

void dispose_document(memory_ref doc_ref, bool list_step);

// Lets a source document go once the last document sharing its lists is gone.
void drop_source(memory_ref source_ref)
{
    if (!source_ref)
        return;
    // Called as the very last step of a sharing document's disposal. The count drops whether or
    // not disposal is pending. With two sharers and gal_dispose already called on the source, the
    // first drop leaves 1 and nothing happens; the second reaches 0 and disposes of the source.
    auto* source = static_cast<galley_rec*>(gal_lock_memory(source_ref));
    const bool dispose_now = --source->share_count <= 0 && source->dispose_pending;
    // The lock has to be given back before disposal, which locks the record again and then frees
    // it.
    gal_unlock_memory(source_ref);
    if (dispose_now)
        dispose_document(source_ref, true);
}

// Takes a document down in a fixed order: notification, dependent documents, format procedures,
// port, memory, and last its claim on the source document. The procedures need the lists intact,
// so they run before any memory goes. list_step is false for subordinates, whose entries in the
// manager's document list are then not looked for. Null is ignored.
void dispose_document(memory_ref doc_ref, bool list_step)
{
    if (!doc_ref)
        return;
    auto* doc = static_cast<galley_rec*>(gal_lock_memory(doc_ref));
    // A document whose lists another document shares waits until that document is gone.
    if (doc->share_count > 0) {
        doc->dispose_pending = 1;
        gal_unlock_memory(doc_ref);
        return;
    }
    engine_globals* globals = doc->globals;
    memory_manager* manager = globals->manager;
    // Code 2 announces disposal while the document is still whole; gal_new sends 1 once a document
    // is complete.
    globals->doc_notify(globals, doc_ref, 2);
    if (list_step && gal_document_internal::remove_from_document_list(manager, doc_ref))
        doc->doc_file = 0;
    // The field is cleared before the recursive call, so no stale reference to a disposed
    // subordinate can be followed from this record.
    for (memory_ref& sub : doc->subordinates)
        dispose_document(std::exchange(sub, nullptr), false);
    // Runs even for a document with shared lists: the formats belong to the source, but the runs
    // and the text they cover are this document's own.
    release_styled_text(doc, 11);
    // With shared lists the format procedures are left to the source's disposal. Calling them here
    // would release formats that the source and other sharers still use.
    if (!(doc->disposal_bits & gal_dispose_shared_lists))
        gal_call_format_procs(doc, globals, 11, doc->styles, doc->pars);
    dispose_document(std::exchange(doc->linked_doc, nullptr), true);
    doc->highlight_pairs = gal_dispose_if(doc->highlight_pairs);
    doc->further_ref = gal_dispose_if(doc->further_ref);
    // A port is closed only by the document that opened it, which rules out both the globals' port
    // and one copied from a source document.
    if (!(doc->attributes & gal_attr_shared_port) && !(doc->disposal_bits & gal_dispose_shared_port))
        gal_close_port(0, &doc->port);
    // The record itself is freed below, so whatever is needed afterwards is taken out of it first.
    const memory_ref source = doc->source_doc;
    const int64_t id = doc->memory_id;
    // Id 0 would name every reference of the manager: only the record itself goes then.
    if (id != 0)
        gal_dispose_memory_id(manager, id);
    else
        gal_force_dispose_memory(doc_ref);
    // Must come last, because it may dispose of the source and with it the lists this document was
    // using. Those lists carry the source's memory id, so freeing this document's group left them
    // alone.
    drop_source(source);
}

} // namespace

// Makes a document under a memory id of its own. A gal_error during the build answers null; any
// other exception is passed on after the same clean-up. Callers therefore have to test for null as
// well as let exceptions through.
memory_ref gal_new(engine_globals* globals, intptr_t port, memory_ref visible, memory_ref page, memory_ref exclusion,
    int64_t attributes)
{
    memory_manager* manager = globals->manager;
    const int64_t id = gal_new_memory_id(manager);
    // A failure frees what was made, all of it under the document's id, and answers null.
    auto discard = [&] {
        gal_dispose_memory_id(manager, id);
        // The abandoned id must not stay current, or later allocations would join a group that was
        // already disposed of.
        gal_new_memory_id(manager);
    };
    memory_ref doc_ref = nullptr;
    gal_frame frame(manager);
    try {
        doc_ref = gal_alloc_memory(manager, sizeof(galley_rec), 1, 0, true);
        // The lock's scope ends inside the try block, so on failure it is released by unwinding
        // before discard frees the record.
        gal_locked<galley_rec> doc(doc_ref);
        build_document(doc.get(), doc_ref, globals, port, visible, page, exclusion, attributes);
        frame.pop();
    } catch (const gal_error&) {
        discard();
        return nullptr;
    } catch (...) {
        discard();
        throw;
    }
    // Moves the manager on to another id. Without this, whatever is allocated next would carry the
    // document's id and vanish when the document is disposed of.
    gal_new_memory_id(manager);
    globals->doc_notify(globals, doc_ref, 1);
    return doc_ref;
}

memory_ref gal_new_default(engine_globals* globals)
{
    return gal_new(globals, gal_shared_port, nullptr, nullptr, nullptr, 0);
}

// Makes a document that uses the source's styles, paragraph formats, fonts and named styles
// instead of its own. An area passed as null is borrowed from the source as well. When creation
// fails the answer is null and the source is unchanged.
memory_ref gal_new_from(memory_ref source_ref, bool keep_port, memory_ref visible, memory_ref page,
    memory_ref exclusion, int64_t attributes)
{
    gal_locked<galley_rec> source(source_ref);
    memory_ref doc_ref = gal_new(source->globals, gal_shared_port, visible, page, exclusion, attributes);
    if (!doc_ref)
        return nullptr;
    gal_locked<galley_rec> doc(doc_ref);
    // gal_new gave the document lists of its own. They are disposed of here because the fields are
    // about to be overwritten.
    for (memory_ref own : {doc->styles, doc->pars, doc->fonts, doc->named_styles})
        gal_dispose_memory(own);
    doc->styles = source->styles;
    doc->pars = source->pars;
    doc->fonts = source->fonts;
    doc->named_styles = source->named_styles;
    ++record<style_info>(source->styles)->used_ctr;
    ++record<par_info>(source->pars)->par_used_ctr;
    doc->source_doc = source_ref;
    // While this count is above zero, disposing of the source only marks it as pending.
    // drop_source takes the claim back when this document goes.
    ++source->share_count;
    doc->disposal_bits = gal_dispose_shared_lists;
    struct area {
        memory_ref given;
        memory_ref galley_rec::*field;
        int64_t bit;
    };
    // Only areas the caller left null are borrowed. With a visible area given and the other two
    // null, the visible copy made by gal_new stays, and the page and exclusion fields take the
    // source's references with their bits set. Both documents then hold the same shape.
    for (const area& a : {area{visible, &galley_rec::visible_area, gal_dispose_shared_visible},
             area{page, &galley_rec::page_area, gal_dispose_shared_page},
             area{exclusion, &galley_rec::exclusion_area, gal_dispose_shared_exclusion}}) {
        if (a.given)
            continue;
        gal_dispose_memory(doc.get()->*a.field);
        doc.get()->*a.field = source.get()->*a.field;
        doc->disposal_bits |= a.bit;
    }
    // True keeps the globals' port that gal_new installed; false takes a copy of the source's
    // port. The shared-port attribute has to follow the source's, and the disposal bit stops this
    // document from closing a port it did not open.
    if (!keep_port) {
        doc->port = source->port;
        doc->attributes = (doc->attributes & ~gal_attr_shared_port) | (source->attributes & gal_attr_shared_port);
        doc->disposal_bits |= gal_dispose_shared_port;
    }
    return doc_ref;
}

// Unlike gal_new_from this shares nothing with the source: the areas are duplicated, the formats
// come from the globals, and no share count rises, so either document can be disposed of first.
// The source's port is not taken over; the new document draws on the globals' port.
memory_ref gal_new_like(memory_ref source_ref)
{
    gal_locked<galley_rec> source(source_ref);
    memory_ref doc_ref = gal_new(source->globals, gal_shared_port, source->visible_area, source->page_area,
        source->exclusion_area, source->attributes);
    if (!doc_ref)
        return nullptr;
    gal_locked<galley_rec> doc(doc_ref);
    doc->doc_info = source->doc_info;
    doc->state = source->state;
    return doc_ref;
}

void gal_dispose(memory_ref doc) { dispose_document(doc, true); }

engine_globals* gal_get_globals(memory_ref doc_ref)
{
    gal_locked<galley_rec> doc(doc_ref);
    return doc->globals;
}

namespace gal_document_internal {

// Compares references, not contents, and removes the first match only. Returning at once matters
// because the deletion changes the size that count was taken from. A manager without a list
// answers false.
bool remove_from_document_list(memory_manager* manager, memory_ref doc)
{
    memory_ref list = manager->document_list;
    if (!list)
        return false;
    const int64_t count = gal_get_memory_size(list);
    for (int64_t i = 0; i < count; ++i) {
        if (*record<memory_ref>(list, i) == doc) {
            gal_delete_memory(list, i, 1);
            return true;
        }
    }
    return false;
}

} // namespace gal_document_internal

// Gives an emptied target the view state of a new, empty source. All checks come before the first
// write, so an answer of false means the target is unchanged. Fields not copied keep their values,
// among them the hooks, attributes, styles and selection.
bool gal_renew_view_fields(memory_ref source_ref, memory_ref target_ref)
{
    if (!source_ref || !target_ref || source_ref == target_ref)
        return false;
    gal_locked<galley_rec> source(source_ref);
    gal_locked<galley_rec> target(target_ref);
    if (source->text_size != 0 || target->text_size != 0)
        return false;
    const galley_rec& from = *source.get();
    galley_rec& to = *target.get();
    // The one empty block keeps its storage and takes the new block's bounds, lines and flags.
    if (gal_get_memory_size(from.text_blocks) != 1 || gal_get_memory_size(to.text_blocks) != 1)
        return false;
    const text_block& new_block = *record<text_block>(from.text_blocks);
    text_block& block = *record<text_block>(to.text_blocks);
    if (block.extra_ref || new_block.extra_ref || !block.lines || !new_block.lines || block.begin != block.end)
        return false;
    if (block.text && gal_get_memory_size(block.text) != 0)
        return false;
    // The line records are copied into the target's own storage. The block is then taken whole
    // from the source, and the target's text and line references are put back into it; otherwise
    // both documents would own the same memory.
    gal_copy_memory_changes(new_block.lines, block.lines);
    text_block renewed = new_block;
    renewed.text = block.text;
    renewed.lines = block.lines;
    block = renewed;
    to.scroll_pos = from.scroll_pos;
    to.caret_point = from.caret_point;
    to.doc_bounds = from.doc_bounds;
    to.caret_offset = from.caret_offset;
    to.deferred_offset = from.deferred_offset;
    to.drawn_end_repeat = from.drawn_end_repeat;
    to.drawn_end_bottom = from.drawn_end_bottom;
    to.drawn_start_repeat = from.drawn_start_repeat;
    to.drawn_start_top = from.drawn_start_top;
    to.visible_origin = from.visible_origin;
    to.anchor_unit_start = from.anchor_unit_start;
    to.anchor_unit_end = from.anchor_unit_end;
    to.extend_unit_start = from.extend_unit_start;
    to.extend_unit_end = from.extend_unit_end;
    to.visible_caret_point = from.visible_caret_point;
    to.scroll_origin = from.scroll_origin;
    to.previous_scroll_origin = from.previous_scroll_origin;
    to.h_scroll_unit = from.h_scroll_unit;
    to.v_scroll_unit = from.v_scroll_unit;
    to.h_scroll_extra = from.h_scroll_extra;
    to.v_scroll_extra = from.v_scroll_extra;
    to.scroll_inset = from.scroll_inset;
    to.bar_h_value = from.bar_h_value;
    to.bar_v_value = from.bar_v_value;
    to.bar_h_max = from.bar_h_max;
    to.bar_v_max = from.bar_v_max;
    to.visible_home = from.visible_home;
    to.par_gutter = from.par_gutter;
    to.first_block_top = from.first_block_top;
    to.text_bottom = from.text_bottom;
    to.pars_kept = from.pars_kept;
    to.keeps_in_layout = from.keeps_in_layout;
    // A new document has no measured positions in the globals' caches: the emptied one gives up
    // its entries, so that the text it takes next is measured when first laid out, as a new
    // document's is, and not again for every insertion into an entry the layout may never use.
    gal_clear_document_cache(&to);
    return true;
}
