// Replacing the procedure tables (and the two user values set with them) of every format that
// matches a key through masks.

#include "galley/memory/gal_frame.h"
#include "galley/styling/gal_styling_internal.h"

using namespace gal_styling_internal;

namespace {

// Edits matching format records in place rather than splitting runs, so one edit reaches all text
// that uses a record. Both public functions pass their record list, the length of its format part,
// a setter and the fold function to set_matching. It tests and sets the records one by one, folds
// those that became alike, and only then invalidates and draws the whole text.
template <class T, class Set>
int64_t set_matching(memory_ref doc_ref, memory_ref galley_rec::*list, int64_t length, const T* key, const T* mask,
    const T* mask2, bool invalidate, int16_t draw_mode, Set set, void (*fold)(galley_rec*))
{
    gal_locked<galley_rec> doc(doc_ref);
    return gal_with_frame(doc->globals->manager, doc_ref, [&]() -> int64_t {
        memory_ref records = doc.get()->*list;
        int64_t matched = 0;
        for (int64_t i = 0; i < gal_get_memory_size(records); ++i) {
            auto* record = static_cast<T*>(gal_get_memory_record(records, i, false));
            if (!gal_masked_compare(record, key, mask, mask2, length))
                continue;
            set(record);
            // Counts records, not runs, and does so before the fold: two matches that become twins
            // still answer 2.
            ++matched;
        }
        // Without a match no record was touched, so the fold, the invalidation and the drawing are
        // all skipped.
        if (matched == 0)
            return 0;
        // Records changed in place: formats that now describe the same one become one.
        fold(doc.get());
        if (invalidate)
            gal_invalidate_range(doc_ref, 0, doc->text_size);
        // The matched records are not traced back to their runs, so the whole text is drawn,
        // subject to draw_mode.
        draw_changed(doc.get(), 0, doc->text_size, draw_mode);
        return matched;
    });
}

} // namespace

int64_t gal_set_style_procs(memory_ref doc, const gal_style_hooks* procs, const style_info* key, const style_info* mask,
    const style_info* mask2, uint64_t user_data, int64_t user_id, bool invalidate, int16_t draw_mode)
{
    return set_matching<style_info>(doc, &galley_rec::styles, gal_style_format_bytes, key, mask, mask2, invalidate,
        draw_mode, [&](style_info* style) {
            // The whole table is copied into the record, so procs must not be null, and a
            // procedure left out of it replaces the one the record had.
            style->procs = *procs;
            style->user_data = user_data;
            style->user_id = user_id;
        }, fold_duplicate_styles);
}

int64_t gal_set_par_procs(memory_ref doc, const gal_par_hooks* procs, const par_info* key, const par_info* mask,
    const par_info* mask2, int64_t user_data, int64_t user_id, bool invalidate, int16_t draw_mode)
{
    return set_matching<par_info>(doc, &galley_rec::pars, gal_par_format_bytes, key, mask, mask2, invalidate, draw_mode,
        [&](par_info* par) {
            par->par_procs = *procs;
            par->par_user_data = user_data;
            par->par_user_id = user_id;
        }, fold_duplicate_pars);
}
