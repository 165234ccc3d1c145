// Making and changing links, their display states (style sheets the style walk overlays on the
// link's text) and their procedures.

#include "galley/links/gal_links_internal.h"

#include <algorithm>
#include <cstring>
#include <string>

using namespace gal_links_internal;

namespace {

// Creates links, changes them and switches which of their three style sheets is current. New links
// get their sheets from state_sheet and then go to gal_insert_link. A change takes the link out of
// its list, edits the copy and inserts it again, so that the order by ends holds after its range
// moves. Switching a state edits the record in place through set_state, which marks the text for
// redrawing only if the style differs. The default source procedure uses that switching to show a
// click.
enum class default_state { source_normal, source_clicked, source_visited, target_normal };

color_value rgb(uint16_t red, uint16_t green, uint16_t blue) { return color_value{red, green, blue, 0}; }

style_info default_sheet(const galley_rec* doc, default_state state)
{
    style_info sheet{};
    // The procs come from the document's default style, and the fields not set below stay zero.
    sheet.procs = doc->globals->default_style.procs;
    constexpr int underline = 2;
    switch (state) {
    case default_state::source_normal:
        sheet.styles[underline] = 1;
        sheet.fg_color = rgb(0, 0, 0xE000);
        break;
    case default_state::source_clicked:
        sheet.styles[underline] = 1;
        sheet.fg_color = rgb(0xE000, 0, 0);
        break;
    case default_state::source_visited:
        sheet.styles[underline] = 1;
        sheet.fg_color = rgb(0x80, 0x80, 0x80);
        break;
    case default_state::target_normal:
        sheet.bk_color = rgb(0xFFFF, 0xFFFF, 0);
        break;
    }
    return sheet;
}

// Whether two sheets overlay text alike (the fields the style walk's overlay takes).
bool same_overlay(const style_info& a, const style_info& b)
{
    // The procs and the sheet id are left out, so a sheet can match whatever its id is. The
    // colours are compared as raw bytes, including the fourth field that rgb sets to 0.
    return a.font_index == b.font_index && std::equal(std::begin(a.styles), std::end(a.styles), std::begin(b.styles))
        && a.point == b.point && a.char_width == b.char_width && a.top_extra == b.top_extra
        && a.bot_extra == b.bot_extra && a.space_extra == b.space_extra && a.char_extra == b.char_extra
        && std::memcmp(&a.fg_color, &b.fg_color, sizeof(color_value)) == 0
        && std::memcmp(&a.bk_color, &b.bk_color, sizeof(color_value)) == 0;
}

// The sheet id given, or that of a sheet made (once per document) for the default state.
int16_t state_sheet(galley_rec* doc, int64_t given, default_state state)
{
    // A sheet id from the caller is taken as it is, without looking it up; 0 asks for the default.
    if (given != 0)
        return int16_t(given);
    const style_info wanted = default_sheet(doc, state);
    for (int64_t i = 0; i < gal_get_memory_size(doc->styles); ++i) {
        const auto* style = static_cast<const style_info*>(gal_get_memory_record(doc->styles, i, false));
        // Only entries with a positive sheet id count as sheets. Any that overlays alike is
        // reused, so a second link with default states adds no styles.
        if (style->style_sheet_id > 0 && same_overlay(*style, wanted))
            return int16_t(style->style_sheet_id);
    }
    return int16_t(gal_add_style(doc->own_ref, &wanted, nullptr));
}

int16_t state_style(const link_rec* link, int64_t state)
{
    switch (state) {
    case 0: return link->state0_style;
    case 1: return link->state1_style;
    // Every value other than 0 and 1 lands here, which is why gal_set_link_state rejects states
    // outside 0 to 2 first.
    default: return link->state2_style;
    }
}

// Takes the link holding the offset out of its list (its long name goes with the copy).
bool take_link(galley_rec* doc, memory_ref list, int64_t offset, link_rec* out)
{
    const int64_t found = holding_index(list, gal_fix_offset(doc, offset), doc->text_size);
    if (found < 0)
        return false;
    *out = *link_at(list, found);
    // From here the copy in out is the only holder of the long name, so the caller has to free it
    // or pass it on.
    gal_delete_memory(list, found, 1);
    gal_invalidate_range(doc->own_ref, out->start, out->end);
    return true;
}

// Puts a link taken out back with what is new: text in place of its text, a range, a name, a
// procedure and the non-zero states.
void change_link(galley_rec* doc, memory_ref list, link_rec link, const gal_select_pair* range, const char16_t* name,
    const char16_t* text, gal_link_proc procedure, const int64_t (&states)[3], bool draw)
{
    // The name is copied before the long name is freed, because gal_link_name may point into that
    // very storage.
    const std::u16string kept = name ? std::u16string(name) : std::u16string(gal_link_name(&link), size_t(name_length(&link)));
    link.long_name = gal_dispose_if(link.long_name);
    gal_select_pair where = range ? *range : gal_select_pair{link.start, link.end};
    // The old text goes before the new text is inserted. For a link over 10 to 14 and no range,
    // the new text starts at 10. A range given together with text is applied after this deletion,
    // so its offsets count in the shortened text.
    if (gal_text_length(text) > 0) {
        const gal_select_pair old{link.start, link.end};
        gal_delete(doc->own_ref, &old, gal_draw_none);
        if (!range)
            where = gal_select_pair{link.start, link.start};
    }
    if (procedure)
        link.procedure = procedure;
    // Zero keeps a state's sheet. A new sheet for state 0 also becomes the current one, so a link
    // shown in another state returns to state 0.
    if (states[0] != 0) {
        link.state0_style = int16_t(states[0]);
        link.current_style = link.state0_style;
    }
    // The sheets of states 1 and 2 are only stored here; they become current when
    // gal_set_link_state selects them.
    if (states[1] != 0)
        link.state1_style = int16_t(states[1]);
    if (states[2] != 0)
        link.state2_style = int16_t(states[2]);
    // gal_insert_link stores nothing for an empty range, so a change to one leaves the link out of
    // the list.
    gal_insert_link(doc, list, &where, &link, kept.c_str(), text, draw);
}

// Makes state the current style of a link; answers whether it changed.
bool set_state(galley_rec* doc, link_rec* link, int64_t state)
{
    const int16_t style = state_style(link, state);
    // Style ids are compared, not states, so moving between two states that share a sheet counts
    // as no change.
    if (link->current_style == style)
        return false;
    link->current_style = style;
    gal_invalidate_range(doc->own_ref, link->start, link->end);
    return true;
}

} // namespace

void gal_new_source_link(memory_ref doc_ref, const gal_select_pair* range, const char16_t* name, const char16_t* text,
    gal_link_proc procedure, int64_t state0, int64_t state1, int64_t state2, bool draw)
{
    on_document(doc_ref, [&](galley_rec* doc) {
        link_rec link{};
        link.procedure = procedure ? procedure : gal_default_source_link_proc;
        link.state0_style = state_sheet(doc, state0, default_state::source_normal);
        link.state1_style = state_sheet(doc, state1, default_state::source_clicked);
        link.state2_style = state_sheet(doc, state2, default_state::source_visited);
        link.current_style = link.state0_style;
        gal_insert_link(doc, doc->source_links, range, &link, name, text, draw);
    });
}

void gal_new_target_link(memory_ref doc_ref, const gal_select_pair* range, const char16_t* name,
    gal_link_proc procedure, int64_t state0, bool draw)
{
    on_document(doc_ref, [&](galley_rec* doc) {
        link_rec link{};
        link.procedure = procedure ? procedure : gal_default_target_link_proc;
        link.state0_style = state_sheet(doc, state0, default_state::target_normal);
        // The null text means a target link can only mark text that is already there.
        gal_insert_link(doc, doc->target_links, range, &link, name, nullptr, draw);
    });
}

void gal_change_source_link(memory_ref doc_ref, int64_t offset, const gal_select_pair* range, const char16_t* name,
    const char16_t* text, gal_link_proc procedure, int64_t state0, int64_t state1, int64_t state2, bool draw)
{
    on_document(doc_ref, [&](galley_rec* doc) {
        link_rec link;
        if (take_link(doc, doc->source_links, offset, &link))
            change_link(doc, doc->source_links, link, range, name, text, procedure, {state0, state1, state2}, draw);
    });
}

void gal_change_target_link(memory_ref doc_ref, int64_t offset, const gal_select_pair* range, const char16_t* name,
    gal_link_proc procedure, int64_t state0, bool draw)
{
    on_document(doc_ref, [&](galley_rec* doc) {
        link_rec link;
        // The zeros leave the sheets of states 1 and 2 alone, and the null text keeps the text the
        // link covers.
        if (take_link(doc, doc->target_links, offset, &link))
            change_link(doc, doc->target_links, link, range, name, nullptr, procedure, {state0, 0, 0}, draw);
    });
}

void gal_set_link_state(memory_ref doc_ref, int64_t which, int64_t offset, int64_t state, bool draw)
{
    if (state < 0 || state > 2)
        return;
    on_document(doc_ref, [&](galley_rec* doc) {
        const memory_ref list = list_of(doc, which);
        // An offset of -1 stands for every link of the list; any other changes just the link that
        // holds it.
        if (offset != -1) {
            const int64_t found = holding_index(list, gal_fix_offset(doc, offset), doc->text_size);
            if (found < 0)
                return;
            link_rec* link = link_at(list, found);
            const int64_t start = link->start;
            const int64_t end = link->end;
            if (set_state(doc, link, state) && draw)
                draw_link_range(doc, start, end);
            return;
        }
        int64_t first = -1;
        int64_t last = -1;
        for (int64_t i = 0; i < link_count(list); ++i) {
            link_rec* link = link_at(list, i);
            if (!set_state(doc, link, state))
                continue;
            // The changed links are drawn as one span: changes at 5 to 8 and 20 to 30 give a
            // single draw up to 30, from the start of the line holding 5.
            first = first < 0 ? link->start : std::min(first, link->start);
            last = std::max(last, link->end);
        }
        if (first >= 0 && draw)
            draw_link_range(doc, first, last);
    });
}

void gal_set_link_procs(memory_ref doc_ref, gal_link_proc source_procedure, gal_link_proc target_procedure)
{
    on_document(doc_ref, [&](galley_rec* doc) {
        // Both lists are always rewritten: a null procedure puts the default back, it does not
        // leave that list as it was.
        for (int64_t i = 0; i < link_count(doc->source_links); ++i)
            link_at(doc->source_links, i)->procedure = source_procedure ? source_procedure : gal_default_source_link_proc;
        for (int64_t i = 0; i < link_count(doc->target_links); ++i)
            link_at(doc->target_links, i)->procedure = target_procedure ? target_procedure : gal_default_target_link_proc;
    });
}

void gal_default_source_link_proc(galley_rec* doc, link_rec* /*link*/, int64_t verb, int64_t start,
    const char16_t* /*name*/)
{
    if (verb != gal_link_down)
        return;
    // All source links return to state 0 before the pressed one gets state 1. In the other order
    // the reset would wipe out the click. Links in state 2 are reset as well.
    gal_set_link_state(doc->own_ref, gal_source_list, -1, 0, true);
    gal_set_link_state(doc->own_ref, gal_source_list, start, 1, true);
}

// Does nothing, and gives target links made without a procedure one to hold.
void gal_default_target_link_proc(galley_rec*, link_rec*, int64_t, int64_t, const char16_t*) {}
