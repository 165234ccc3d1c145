// The document's simple settings: attributes, state word, document info, default formats,
// hooks, scale, owner and user slots.

#include "galley/document/gal_document_internal.h"
#include "galley/memory/gal_frame.h"
#include "galley/records/gal_engine.h"

#include <cstring>

using gal_document_internal::invalidate_all;

namespace {

using doc_lock = gal_locked<galley_rec>;

constexpr int64_t hidden_text_bits = gal_attr_hide_hidden | gal_attr_hide_slot33;

// Only these fields force a new page layout; other differences in the document info do not. The
// flags are compared as stored, so info read with gal_get_doc_info and handed back unchanged
// counts as the same.
bool same_page_geometry(const gal_doc_info& a, const gal_doc_info& b)
{
    return a.info_flags == b.info_flags && a.page_value1 == b.page_value1 && a.page_value2 == b.page_value2 &&
           a.page_gap_v == b.page_gap_v && a.page_gap_h == b.page_gap_h;
}

// Whether a packed factor is 1:1 (its numerator equals its denominator).
bool is_unity(int64_t factor)
{
    // The sign is dropped in unsigned arithmetic, where negation cannot overflow. Then the 16-bit
    // halves are compared: 0x00030003 is 1:1 and 0x00010002 is not. Zero has equal halves and so
    // counts as 1:1 too.
    const uint32_t packed = factor > 0 ? static_cast<uint32_t>(factor) : 0u - static_cast<uint32_t>(factor);
    return static_cast<int16_t>(packed >> 16) == static_cast<int16_t>(packed & 0xFFFF);
}

// Slot indices start at -16, and adding this base turns them into list positions: -16 becomes 0
// and 0 becomes 16.
constexpr int64_t user_slot_base = 16;

// Redraws the whole document with the draw mode, as the setters do last. The redraw is a call of
// its own at the end of each setter, never a destructor's: drawing a damaged text throws, and that
// must reach the setter's caller.
void redraw_with(memory_ref doc, int16_t draw_mode)
{
    // Draw mode 0 means no redraw, so a caller can make several settings and draw once at the end.
    if (draw_mode != 0)
        gal_redraw_all(doc, draw_mode);
}

} // namespace

int64_t gal_text_size(memory_ref doc) { return doc_lock(doc)->text_size; }
int64_t gal_get_attributes(memory_ref doc) { return doc_lock(doc)->attributes; }
int64_t gal_get_attributes2(memory_ref doc) { return doc_lock(doc)->state; }
int64_t gal_get_user_ref(memory_ref doc) { return doc_lock(doc)->user_ref; }
void gal_set_user_ref(memory_ref doc, int64_t value) { doc_lock(doc)->user_ref = value; }
int64_t gal_get_change_count(memory_ref doc) { return doc_lock(doc)->change_count; }
void gal_set_change_count(memory_ref doc, int64_t count) { doc_lock(doc)->change_count = count; }
uint64_t gal_get_revision(memory_ref doc) { return doc_lock(doc)->revision; }

// Replaces the whole attribute word and returns 1 when any bit differs from before, bits implied
// by single-line included. To change one bit, start from gal_get_attributes.
int64_t gal_set_attributes(memory_ref doc_ref, int64_t attributes)
{
    doc_lock doc(doc_ref);
    if (attributes & gal_attr_single_line)
        attributes |= gal_attr_no_wrap | gal_attr_breaks_inline;
    const int64_t old = doc->attributes;
    doc->attributes = attributes;
    // Depends on the bit being set, not on its having changed, so each call that carries it
    // scrolls back to the origin.
    if (attributes & gal_attr_reset_scroll)
        doc->scroll_pos = co_ordinate{};
    const int64_t changed = old ^ attributes;
    // A wrapping change invalidates all text, which covers a change of hidden text in the same
    // call; hence the else. invalidate_all raises the change count itself, while the narrower
    // branch has to do so explicitly.
    if (changed & gal_attr_no_wrap) {
        invalidate_all(doc.get());
    } else if (changed & hidden_text_bits) {
        gal_invalidate_hidden_text(doc.get(), changed & hidden_text_bits);
        gal_count_change(*doc);
    }
    // Hidden text changes what the areas hold: the port takes its areas afresh at the next draw.
    if (changed & hidden_text_bits)
        doc->port.change_bits |= gal_port_page_changed | gal_port_visible_changed | gal_port_exclusion_changed;
    // The selection leaves text that is now hidden, and text typed next to it is visible text.
    if (changed & attributes & hidden_text_bits) {
        gal_select_out_of_hidden(doc_ref);
        gal_refresh_typing_style(doc.get());
    }
    return changed != 0;
}

int64_t gal_set_state_word(memory_ref doc_ref, int64_t value)
{
    doc_lock doc(doc_ref);
    const bool changed = doc->state != value;
    doc->state = value;
    return changed;
}

void gal_get_doc_info(memory_ref doc, gal_doc_info* out) { *out = doc_lock(doc)->doc_info; }

// Other page geometry always makes the port take its page area afresh, but the text is laid out
// again only when invalidate is true. With the same geometry, invalidate still forces a new
// layout.
void gal_set_doc_info(memory_ref doc_ref, const gal_doc_info* info, bool invalidate, int16_t draw_mode)
{
    doc_lock doc(doc_ref);
    if (!same_page_geometry(doc->doc_info, *info)) {
        doc->port.change_bits |= gal_port_page_changed;
        if (invalidate) {
            invalidate_all(doc.get());
            doc->attributes |= gal_attr_page_geometry;
        }
    } else if (invalidate) {
        invalidate_all(doc.get());
    }
    doc->doc_info = *info;
    // Applied to the stored copy only, so the flags read back later can hold 0x40 although the
    // caller's info did not.
    if (!(doc->doc_info.info_flags & 0x4))
        doc->doc_info.info_flags |= 0x40;
    redraw_with(doc_ref, draw_mode);
}

void gal_set_default_style(memory_ref doc_ref, const style_info* style, int16_t draw_mode)
{
    doc_lock doc(doc_ref);
    // An index outside the style list falls back to record 0, so the setter always has a record to
    // write. gal_get_default_style resolves it the same way.
    int64_t index = doc->default_style;
    if (index < 0 || index >= gal_get_memory_size(doc->styles))
        index = 0;
    auto* target = static_cast<style_info*>(gal_get_memory_record(doc->styles, index, false));
    // The use count belongs to this record in the list, not to the format being copied in, so it
    // is saved across the assignment.
    const int64_t used = target->used_ctr;
    *target = *style;
    target->used_ctr = used;
    gal_forget_format_index(doc.get());
    invalidate_all(doc.get());
    redraw_with(doc_ref, draw_mode);
}

// Returns the index actually used, which is 0 when the stored one is out of range.
int64_t gal_get_default_style(memory_ref doc_ref, style_info* out)
{
    doc_lock doc(doc_ref);
    int64_t index = doc->default_style;
    if (index < 0 || index >= gal_get_memory_size(doc->styles))
        index = 0;
    *out = *static_cast<style_info*>(gal_get_memory_record(doc->styles, index, false));
    return index;
}

// Always writes record 0, since paragraph formats have no default index as styles do. The use
// count is kept for the same reason as in gal_set_default_style.
void gal_set_default_par(memory_ref doc_ref, const par_info* par, int16_t draw_mode)
{
    doc_lock doc(doc_ref);
    auto* target = static_cast<par_info*>(gal_get_memory_record(doc->pars, 0, false));
    const int64_t used = target->par_used_ctr;
    *target = *par;
    target->par_used_ctr = used;
    gal_forget_format_index(doc.get());
    invalidate_all(doc.get());
    redraw_with(doc_ref, draw_mode);
}

void gal_set_default_font(memory_ref doc_ref, const font_rec* font, int16_t draw_mode)
{
    doc_lock doc(doc_ref);
    *static_cast<font_rec*>(gal_get_memory_record(doc->fonts, 0, false)) = *font;
    invalidate_all(doc.get());
    redraw_with(doc_ref, draw_mode);
}

void gal_get_hooks(memory_ref doc, gal_hook_table* out) { *out = doc_lock(doc)->hooks; }

// Replaces the whole table. To change a single hook, read the table with gal_get_hooks, alter that
// entry and pass it back.
void gal_set_hooks(memory_ref doc_ref, const gal_hook_table* table, bool invalidate)
{
    doc_lock doc(doc_ref);
    doc->hooks = *table;
    if (invalidate)
        invalidate_all(doc.get());
}

void gal_set_scale(memory_ref doc_ref, const scale_record* scale, int16_t draw_mode)
{
    doc_lock doc(doc_ref);
    gal_document_internal::mark_selection_stale(doc.get());
    // The caret goes from where it was drawn at the old scale.
    if (draw_mode != 0 && doc->select_count == 0 && doc->hooks.cursor && (doc->state & gal_state_port_set)) {
        gal_port* port = gal_prepare_port(doc.get(), nullptr, nullptr, 0);
        doc->hooks.cursor(doc.get(), static_cast<t_select*>(gal_get_memory_record(doc->selection, 0, false)), 4);
        gal_release_port(doc.get(), port);
    }
    doc->port.change_bits |= gal_port_replaced;
    doc->scale.origin = scale->origin;
    // The scale is kept twice: as given, for gal_get_scale, and in working form, where any 1:1
    // factor becomes 0. A factor of 0x00020002 is stored as 0 for drawing but reads back as
    // 0x00020002.
    doc->scale_given = scale->scale;
    doc->scale.scale = is_unity(scale->scale) ? 0 : scale->scale;
    gal_sync_port_scale(doc.get());
    redraw_with(doc_ref, draw_mode);
}

void gal_get_scale(memory_ref doc_ref, scale_record* out)
{
    doc_lock doc(doc_ref);
    out->origin = doc->scale.origin;
    out->scale = doc->scale_given;
}

// The first owner stays until someone passes null. If A is set, a call with B returns 0 and
// changes nothing, while a repeated call with A returns 1.
int64_t gal_set_owner(memory_ref doc_ref, void* owner)
{
    doc_lock doc(doc_ref);
    if (!owner) {
        doc->owner = nullptr;
        return 1;
    }
    if (!doc->owner)
        doc->owner = owner;
    return doc->owner == owner;
}

void* gal_get_owner(memory_ref doc) { return doc_lock(doc)->owner; }

// Stores a value under an index from -16 upward; lower ones are ignored. The list is made at the
// first use and grows to fit.
void gal_set_user_slot(memory_ref doc_ref, int64_t value, int64_t index)
{
    if (index < -user_slot_base)
        return;
    doc_lock doc(doc_ref);
    const int64_t position = index + user_slot_base;
    // Allocated under the document's memory id and not the manager's current one, so that the
    // slots are freed with the document.
    if (!doc->user_slots)
        doc->user_slots = gal_alloc_zero_memory_id(doc->globals->manager, sizeof(int64_t), 16, 4, doc->memory_id);
    const int64_t count = gal_get_memory_size(doc->user_slots);
    // The added slots are cleared so that those skipped over read as 0. With 16 slots present,
    // index 5 is position 21: the list grows to 22 and 6 slots are zeroed before the value goes
    // in.
    if (position >= count) {
        gal_set_memory_size(doc->user_slots, position + 1);
        std::memset(gal_get_memory_record(doc->user_slots, count, false), 0, (position + 1 - count) * sizeof(int64_t));
    }
    *static_cast<int64_t*>(gal_get_memory_record(doc->user_slots, position, false)) = value;
}

// A slot that was never written, or lies outside the list, reads as 0, the same as a slot holding
// 0.
int64_t gal_get_user_slot(memory_ref doc_ref, int64_t index)
{
    doc_lock doc(doc_ref);
    const int64_t position = index + user_slot_base;
    if (!doc->user_slots || position < 0 || position >= gal_get_memory_size(doc->user_slots))
        return 0;
    return *static_cast<int64_t*>(gal_get_memory_record(doc->user_slots, position, false));
}

// Searches from index 0 upward and passes over the 16 negative indices. A slot holding 0 counts as
// free. The result is a list position with the base included, so 16 stands for index 0, and it
// equals the list's size when every slot is taken.
int64_t gal_first_free_user_slot(memory_ref doc_ref)
{
    doc_lock doc(doc_ref);
    if (!doc->user_slots)
        return user_slot_base;
    const int64_t count = gal_get_memory_size(doc->user_slots);
    int64_t position = user_slot_base;
    while (position < count && *static_cast<int64_t*>(gal_get_memory_record(doc->user_slots, position, false)) != 0)
        ++position;
    return position;
}

// This bit tells whether the document's port has been set; gal_set_scale reads it before it
// touches the caret.
int64_t gal_is_port_set(memory_ref doc) { return (doc_lock(doc)->state & gal_state_port_set) != 0; }
void gal_mark_port_set(memory_ref doc) { doc_lock(doc)->state |= gal_state_port_set; }
void gal_clear_port_set(memory_ref doc) { doc_lock(doc)->state &= ~gal_state_port_set; }
