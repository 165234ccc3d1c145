// The drawing-port record: opening and closing ports and the document's port settings.

#include "galley/memory/gal_frame.h"
#include "galley/records/gal_engine.h"

namespace {

// One level of nesting: the port that was current before another began, with its context. The port
// procedure writes these entries through its own declaration of the same layout, so the two must
// be changed together.
struct port_stack_entry {
    gal_context* context;
    gal_port* previous;
};
static_assert(sizeof(port_stack_entry) == 16);

memory_ref empty_region(memory_manager* manager) { return gal_alloc_memory(manager, sizeof(rectangle), 0, 4, true); }

} // namespace

// Overwrites the whole of out without closing it, so out must not hold a port that is still open.
// The clip region stays unset, which gal_set_clip takes as no clip of the port's own.
void gal_open_port(engine_globals* globals, gal_context* context, int64_t /*ignored*/, gal_port* out)
{
    *out = gal_port{};
    out->context = context;
    out->opening_context = context;
    memory_manager* manager = globals->manager;
    // The three allocations are held by owners and released into the port only once all of them
    // have been made.
    gal_owned_ref stack(gal_alloc_memory(manager, sizeof(port_stack_entry), 0, 4, true));
    gal_set_memory_purge(stack.get(), gal_purge_level_never, false);
    gal_owned_ref first(empty_region(manager));
    gal_owned_ref second(empty_region(manager));
    out->bk_color = globals->default_bk_color;
    // Sets every bit, so a new port counts as changed in all respects.
    out->change_bits = -1;
    out->h_resolution = 72;
    out->v_resolution = 72;
    out->port_stack = stack.release();
    out->first_region = first.release();
    out->second_region = second.release();
}

void gal_open_offscreen_port(engine_globals* globals, gal_port* out)
{
    gal_open_port(globals, globals->offscreen_context, 0, out);
}

// Disposes of the stack and the regions but does not delete the context, which the port merely
// refers to.
void gal_close_port(int64_t /*ignored*/, gal_port* port)
{
    port->port_stack = gal_dispose_if(port->port_stack);
    port->first_region = gal_dispose_if(port->first_region);
    port->clip_region = gal_dispose_if(port->clip_region);
    port->second_region = gal_dispose_if(port->second_region);
    // The current font state is global and may be this port's; it is cleared before the port
    // forgets it, so that it does not outlast the port.
    if (port->font_state && port->font_state == gal_current_font_state())
        gal_clear_font_state();
    port->font_state = nullptr;
}

gal_context* gal_port_context(const gal_port* port) { return port ? port->context : nullptr; }

void gal_sync_port_scale(galley_rec* doc) { doc->port.scale = doc->scale; }

// The document takes over the references in the given port: with both sharing marks cleared, the
// next call will close this port as the document's own.
void gal_set_port(memory_ref doc_ref, const gal_port* port)
{
    gal_locked<galley_rec> doc(doc_ref);
    // Either mark means that the regions and the stack belong to someone else and must not be
    // disposed of here.
    if (!(doc->attributes & gal_attr_shared_port) && !(doc->disposal_bits & gal_dispose_shared_port))
        gal_close_port(0, &doc->port);
    doc->port = *port;
    doc->attributes &= ~gal_attr_shared_port;
    doc->disposal_bits &= ~gal_dispose_shared_port;
    // Must follow the copy, because the incoming port brings a scale of its own. The document's
    // given scale is restored first and then written into the port.
    doc->scale.scale = doc->scale_given;
    gal_sync_port_scale(doc.get());
    doc->port.change_bits |= gal_port_replaced;
}

// Until a port has been set, the result is the default port. It is a plain copy that shares its
// stack and regions with the source, so closing it would dispose of theirs.
void gal_get_port(memory_ref doc_ref, gal_port* out)
{
    gal_locked<galley_rec> doc(doc_ref);
    *out = (doc->state & gal_state_port_set) ? doc->port : doc->globals->default_port;
}

// Shares only the context with the document's port. The stack and regions are new, and the clip,
// origin and scale are not carried over.
void gal_reopen_port(memory_ref doc_ref, gal_port* out)
{
    gal_locked<galley_rec> doc(doc_ref);
    gal_open_port(doc->globals, doc->port.context, 0, out);
}

void gal_set_port_value(memory_ref doc_ref, int64_t value)
{
    gal_locked<galley_rec> doc(doc_ref);
    doc->port.host_value = value;
}

int64_t gal_get_port_value(memory_ref doc_ref)
{
    gal_locked<galley_rec> doc(doc_ref);
    return doc->port.host_value;
}

void gal_set_port_origin(memory_ref doc_ref, const co_ordinate* origin)
{
    gal_locked<galley_rec> doc(doc_ref);
    doc->port.origin = *origin;
}

void gal_get_port_origin(memory_ref doc_ref, co_ordinate* out)
{
    gal_locked<galley_rec> doc(doc_ref);
    *out = doc->port.origin;
}
