// What drawing and page layout ask of all of a document's paragraph formats, kept until they change.

#include "galley/records/gal_engine.h"

#include <algorithm>

const gal_par_summary& gal_paragraph_summary(galley_rec* doc)
{
    gal_par_summary& summary = doc->par_summary;
    const int64_t count = gal_get_memory_size(doc->pars);
    // Lists shared with another document change with that document's edits, which this one's
    // revision does not count: their answers are taken anew each time.
    const bool shared = doc->share_count > 0 || doc->source_doc;
    if (!shared && summary.known && summary.list == doc->pars && summary.count == count
        && summary.revision == doc->revision)
        return summary;
    const auto* pars = static_cast<const par_info*>(gal_get_memory_record(doc->pars, 0, false));
    int64_t most = 0;
    bool any = false;
    bool anyValue1 = false;
    for (int64_t i = 0; i < count; ++i) {
        anyValue1 = anyValue1 || pars[i].par_value1 != 0;
        most = std::max(most, pars[i].spacing_before);
        any = any
            || ((pars[i].par_flags & gal_par_keep_together)
                && !(pars[i].par_used_ctr == 0 && (pars[i].par_maintenance & gal_par_kept_for_reuse)));
    }
    summary = gal_par_summary{doc->pars, count, doc->revision, 1, most, any ? 1 : 0, anyValue1 ? 1 : 0};
    return summary;
}
