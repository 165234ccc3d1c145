// The port procedure, the clip of a document's port, the background fill, the offscreen
// context's saved state and bitmap contexts.

#include "galley/glue/gal_context.h"
#include "galley/memory/gal_frame.h"
#include "galley/records/gal_engine.h"

namespace {

// Must keep the same layout as the entry in the code that opens ports, which allocates the stack
// with that record size.
struct port_stack_entry {
    gal_context* context;
    gal_port* previous;
};
static_assert(sizeof(port_stack_entry) == 16);

constexpr int64_t attr_guest_port = 0x80000;  // draws into another document's port
constexpr int64_t attr_no_region_clip = 0x200; // clip only to the port's own clip region
constexpr int64_t info_no_clip = 0x20000000;
constexpr int64_t info_clip_to_pages = 0x4;
constexpr int64_t info_pages_unclipped = 0x40;

rectangle bounds_of(const gal_rect& rect)
{
    rectangle out;
    gal_cgrect_to_rect(&rect, &out);
    return out;
}

// Clips to the bounding rectangle of the region, not to its exact outline: an L-shaped region lets
// through its whole enclosing box.
void clip_context(gal_context* context, memory_ref region)
{
    rectangle bounds;
    gal_shape_bounds(region, &bounds);
    gal_rect rect;
    gal_rect_to_cgrect(&bounds, nullptr, &rect);
    context->clip_to_rect(rect);
}

} // namespace

// Ownership passes to the caller, who ends it with gal_release_context.
gal_context* gal_make_bitmap_context(const co_ordinate* size)
{
    return gal_context::make_bitmap(size->h, size->v).release();
}

void gal_release_context(gal_context* context) { delete context; }

// Verb 0 begins drawing in a port and verb 1 ends it; other verbs do nothing. Begins may be
// nested, because each one records the port it replaces, and ends must come in the reverse order
// so that each returns to the right one.
void gal_port_proc(galley_rec* doc, int64_t verb, gal_port* port, const color_value* /*background*/)
{
    engine_globals* globals = doc->globals;
    if (verb == 0) {
        // This save is paired with the restore in the end branch. Both use the port's own context,
        // not that of the port being replaced.
        if (port->context)
            port->context->save_state();
        gal_port* current = globals->current_port;
        // The new record comes back locked, so it is filled in before the unlock below. With no
        // current port, a pair of nulls is stored and the matching end goes back to none.
        auto* entry = static_cast<port_stack_entry*>(gal_append_memory(port->port_stack, 1, true));
        *entry = port_stack_entry{current ? current->context : nullptr, current};
        gal_unlock_memory(port->port_stack);
        globals->current_port = port;
    } else if (verb == 1) {
        // An end without its begin has no port to go back to and leaves everything as it is.
        const int64_t count = gal_get_memory_size(port->port_stack);
        if (count == 0)
            return;
        port_stack_entry entry;
        // The entry is copied out, so it remains valid when the stack is shortened.
        gal_copy_memory_record(port->port_stack, count - 1, &entry);
        globals->current_port = entry.previous;
        if (port->context)
            port->context->restore_state();
        gal_set_memory_size(port->port_stack, count - 1);
    }
}

memory_ref gal_get_port_clip_region(galley_rec* doc) { return doc->port.clip_region; }

// Builds a region from the context's present clip and applies it together with the port's own.
// Verb 1 replaces the region with the bounds of the shape; verb 0 adds those bounds, but only if
// areas have changed. In other cases the present clip is the starting point unaltered.
void gal_set_clip(galley_rec* doc, int64_t verb, memory_ref shape)
{
    if (!(doc->state & gal_state_port_set) || (doc->attributes & gal_attr_printing) ||
        (doc->doc_info.info_flags & info_no_clip))
        return;
    gal_port& port = doc->port;
    gal_context* context = port.context;
    if (!context)
        return;
    memory_manager* manager = doc->globals->manager;

    const rectangle clip_bounds = bounds_of(context->clip_bounds());
    gal_owned_ref region(gal_rect_to_shape(manager, &clip_bounds));

    rectangle bounds;
    // Without a shape, the document's visible area is used.
    gal_shape_bounds(shape ? shape : doc->visible_area, &bounds);
    // A guest draws in another document's port, so its bounds are first brought to that port's
    // scale.
    if (doc->attributes & attr_guest_port)
        gal_scale_rect(&port.scale, nullptr, &bounds);

    if (verb == 1) {
        gal_set_shape(region.get(), &bounds);
    } else if (verb == 0 && gal_areas_changed(doc, false)) {
        gal_add_rect_to_shape(region.get(), &bounds);
        if ((doc->doc_info.info_flags & info_clip_to_pages) && !(doc->doc_info.info_flags & info_pages_unclipped)) {
            // The page rectangles that can be seen, in the window: every repetition of the page
            // area, at the document's offset and scale.
            gal_owned_ref pages(gal_rect_to_shape(manager, nullptr));
            // A scale of 0 stands for unscaled and is passed as null.
            gal_page_region(doc, doc->scale.scale != 0 ? &doc->scale : nullptr, pages.get());
            gal_owned_ref common(gal_rect_to_shape(manager, nullptr));
            gal_sect_shape(region.get(), pages.get(), common.get());
            // The intersection is built in a separate shape and then copied back, so region stays
            // the one shape that later steps work on.
            gal_copy_memory(common.get(), region.get());
        }
        // Comes after the page step, so the excluded areas are taken from the region already
        // limited to the pages.
        if (!gal_empty_shape(doc->exclusion_area)) {
            gal_owned_ref excluded(gal_rect_to_shape(manager, nullptr));
            gal_shape_region(doc->exclusion_area, 0, 0, nullptr, 0, nullptr, excluded.get());
            gal_owned_ref rest(gal_rect_to_shape(manager, nullptr));
            gal_diff_shape(excluded.get(), region.get(), rest.get());
            gal_copy_memory(rest.get(), region.get());
        }
    }

    // A clip region of the port is applied whatever attr_no_region_clip says. The flag matters
    // only when there is none, and then the context's clip is left untouched.
    if (port.clip_region) {
        gal_owned_ref both(gal_rect_to_shape(manager, nullptr));
        gal_sect_shape(region.get(), port.clip_region, both.get());
        clip_context(context, both.get());
    } else if (!(doc->attributes & attr_no_region_clip)) {
        clip_context(context, region.get());
    }
}

// Without a context the rectangle goes into the shape unchanged.
void gal_clip_shape_to_context(const rectangle* rect, memory_ref shape, gal_context* context)
{
    rectangle result = *rect;
    if (context) {
        const rectangle clip = bounds_of(context->clip_bounds());
        // When nothing overlaps, the result is set to an empty rectangle explicitly, so the shape
        // does not keep the original one.
        if (!gal_sect_rect(rect, &clip, &result))
            result = rectangle{};
    }
    gal_set_shape(shape, &result);
}

// Fills with the background colour of the current port, whichever document that belongs to.
// Nothing happens for an empty rectangle or a port without a context. The blend mode and fill
// colour are changed only between the save and the restore, so the drawing that follows is not
// affected.
void gal_erase_rect(engine_globals* globals, const rectangle* rect, const scale_record* scale,
    const co_ordinate* origin)
{
    gal_port* port = globals->current_port;
    if (gal_rect_is_empty(rect) || !port || !port->context)
        return;
    gal_context* context = port->context;
    context->save_state();
    context->set_blend_mode(gal_blend_mode::normal);
    rectangle scaled = *rect;
    if (scale)
        gal_scale_rect(scale, origin, &scaled);
    gal_rect area;
    gal_rect_to_cgrect(&scaled, nullptr, &area);
    gal_rgba color;
    gal_make_cgcolor(&port->bk_color, &color);
    context->set_fill_color(color);
    context->fill_rect(area);
    context->restore_state();
}

void gal_erase_rect_with(galley_rec* doc, const rectangle* rect)
{
    gal_port* port = doc->globals->current_port;
    if (!port)
        return;
    // gal_erase_rect takes its colour from the current port, so the document's colour is lent to
    // that port for the one call and the old colour is put back afterwards.
    const color_value kept = port->bk_color;
    port->bk_color = doc->bk_color;
    gal_erase_rect(doc->globals, rect, &doc->scale, nullptr);
    port->bk_color = kept;
}

// Does nothing while there is no offscreen context. Each save needs a matching
// gal_restore_offscreen_state, with the same context still in place.
void gal_save_offscreen_state(galley_rec* doc)
{
    if (gal_context* context = doc->globals->offscreen_context)
        context->save_state();
}

void gal_restore_offscreen_state(galley_rec* doc)
{
    if (gal_context* context = doc->globals->offscreen_context)
        context->restore_state();
}
