// The trivial default procedures that the engine globals install in hook slots and in the
// procedure slots of the default formats.

#include "galley/document/gal_document_internal.h"
#include "galley/records/gal_engine.h"

// Supplies do-nothing and pass-through procedures and the routine that writes them, alongside the
// engine's working procedures, into the engine globals. install_default_procs fills three tables
// there: the default hooks, the procedures inside the default style and those inside the default
// paragraph format. gal_new copies all three into each document it builds, so the tables must be
// filled before the first document is made, and a later change to the globals does not reach
// documents that already exist. The empty bodies let a caller run a slot without testing it for
// null first.
void gal_default_line_start(galley_rec*, gal_measure_state*, int64_t, int64_t) {}

// Hands back the count it was given, so the segment keeps its full length: 12 characters in, 12
// out. A replacement can answer with less.
int64_t gal_default_segment_length(galley_rec*, gal_measure_state*, const char16_t*, point_start*, int64_t,
    int64_t count)
{
    return count;
}

void gal_default_scroll_notify(galley_rec*, int64_t, int64_t, int16_t) {}
void gal_default_scroll_draw(galley_rec*, memory_ref, const co_ordinate*, int64_t) {}
void gal_default_page_hook(galley_rec*, const rectangle*, int64_t, int64_t, const co_ordinate*, int16_t, int64_t) {}
void gal_default_draw_notify(galley_rec*, gal_port*, int64_t, const rectangle*, const co_ordinate*, int64_t) {}
void gal_default_progress(galley_rec*, int64_t, int64_t, int64_t) {}
void gal_default_undo_hook(galley_rec*, void*, int64_t) {}
void gal_default_text_shift(galley_rec*, int64_t, int64_t, int64_t) {}
void gal_default_click_notify(galley_rec*, int64_t, int64_t, int64_t, t_select*, t_select*) {}
void gal_default_page_rect(galley_rec*, int64_t, rectangle*, int64_t) {}

// Returns the answer the caller passes in, so the caller's own decision stands unless a
// replacement overrides it.
int64_t gal_default_class_filter(galley_rec*, const char16_t*, int64_t, style_info*, font_rec*, int64_t answer)
{
    return answer;
}

// Answers 1 whatever the arguments are, unlike the neighbouring defaults that answer 0 or echo an
// argument.
int64_t gal_default_insert_text(galley_rec*, const char16_t*, int64_t, int64_t, int64_t, int16_t, int16_t, int64_t)
{
    return 1;
}

int64_t gal_default_track_ctl(galley_rec*, style_info*, const co_ordinate*, int64_t) { return 0; }
// build_document calls this slot with a null first document, because a new document's style comes
// from the globals and not from another document. A replacement has to accept that null.
void gal_default_duplicate_style(galley_rec*, galley_rec*, int64_t, memory_ref, style_info*) {}
void gal_default_delete_style(galley_rec*, engine_globals*, int64_t, memory_ref, style_info*) {}
void gal_default_save_style(galley_rec*, style_info*) {}
void gal_default_alter_style(galley_rec*, style_info*, style_info*, const style_info*) {}
// Serves both the copy-text and the delete-text slot of the default style, which share one
// signature.
void gal_default_style_text(galley_rec*, style_info*, int64_t, int64_t, int64_t) {}
void gal_default_activate(galley_rec*, style_info*, int64_t) {}

void gal_default_par_line(galley_rec*, style_walk*, int64_t, int64_t, text_block*, point_start*, point_start*,
    point_start*, point_start*, const co_ordinate*, const rectangle*, int64_t)
{
}

// As with styles, the first document is null when build_document calls this for a new document's
// only paragraph format.
void gal_default_par_duplicate(galley_rec*, galley_rec*, int64_t, memory_ref, par_info*) {}
void gal_default_par_delete(galley_rec*, int64_t, memory_ref, par_info*) {}
void gal_default_par_alter(galley_rec*, par_info*, par_info*, const par_info*) {}
// install_default_procs does not set globals->doc_notify. gal_new and disposal call that field
// without a null test, so it needs a procedure before any document is made.
void gal_default_doc_notify(engine_globals*, memory_ref, int64_t) {}

namespace gal_document_internal {

void install_default_procs(engine_globals* globals)
{
    // A reference, so each assignment below lands in the globals' own table and not in a copy.
    gal_hook_table& hooks = globals->default_hooks;
    hooks.line_start = gal_default_line_start;
    hooks.segment_length = gal_default_segment_length;
    hooks.measure_line = gal_default_measure_line;
    hooks.validate_line = gal_default_validate_line;
    hooks.line_break = gal_find_line_break;
    hooks.adjust_line = gal_line_adjuster;
    hooks.post_layout = gal_post_layout;
    hooks.scroll_notify = gal_default_scroll_notify;
    hooks.scroll_draw = gal_default_scroll_draw;
    hooks.page_hook = gal_default_page_hook;
    hooks.draw_notify = gal_default_draw_notify;
    hooks.progress = gal_default_progress;
    hooks.undo_notify = gal_default_undo_hook;
    hooks.text_shift = gal_default_text_shift;
    hooks.click_notify = gal_default_click_notify;
    hooks.page_rect = gal_default_page_rect;
    hooks.class_filter = gal_default_class_filter;
    hooks.unused_zero = gal_return_zero;
    hooks.more_keys = gal_return_zero;
    hooks.choose_quote = gal_choose_quote;
    hooks.insert_text = gal_default_insert_text;
    hooks.load_block = gal_load_block_text;
    hooks.split_block = gal_split_point;
    hooks.par_bounds = gal_default_par_bounds;
    hooks.font_init = gal_font_init_proc;
    hooks.port_proc = gal_port_proc;
    hooks.highlight_region = gal_highlight_region;
    hooks.draw_highlight = gal_draw_selection_hilite;
    hooks.cursor = gal_cursor_proc;
    hooks.idle = gal_idle_proc;
    hooks.point_to_select = gal_point_to_select;
    hooks.page_draw = gal_default_page_draw;
    hooks.draw_marks = gal_draw_marks_proc;

    // These procedures sit inside the default style record and travel with it when a document
    // copies that record. Assigning a whole new style to default_style afterwards would replace
    // them too.
    gal_style_hooks& procs = globals->default_style.procs;
    procs.init = gal_style_init_proc;
    procs.install = gal_style_install_proc;
    procs.measure = gal_style_measure_proc;
    procs.char_info = gal_style_char_info_proc;
    procs.draw = gal_draw_text_run;
    procs.duplicate = gal_default_duplicate_style;
    procs.delete_style = gal_default_delete_style;
    procs.alter_style = gal_default_alter_style;
    procs.save_style = gal_default_save_style;
    procs.copy_text = gal_default_style_text;
    procs.delete_text = gal_default_style_text;
    procs.track_ctl = gal_default_track_ctl;
    procs.activate_proc = gal_default_activate;

    // The paragraph procedures are likewise part of the default paragraph record, and are copied
    // with it into each new document.
    gal_par_hooks& par_procs = globals->default_par.par_procs;
    par_procs.par_line_proc = gal_default_par_line;
    par_procs.par_tab_proc = gal_tab_proc;
    par_procs.par_tab_draw_proc = gal_par_draw_tab_proc;
    par_procs.par_duplicate_proc = gal_default_par_duplicate;
    par_procs.par_delete_proc = gal_default_par_delete;
    par_procs.par_alter_proc = gal_default_par_alter;
}

} // namespace gal_document_internal
