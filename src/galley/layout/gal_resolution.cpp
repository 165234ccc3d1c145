// Rescaling a document laid out at one resolution to another: its areas, its formats and, through
// new lines for every block, its layout.

#include "galley/memory/gal_frame.h"
#include "galley/records/gal_engine.h"

#include <numeric>

namespace {

// A ratio both of whose terms fit the 16 bits of a packed scale factor.
void fit_ratio(int64_t* numerator, int64_t* denominator)
{
    // Both terms are positive here, as the caller returns early otherwise, so the divisor is at
    // least 1.
    const int64_t common = std::gcd(*numerator, *denominator);
    *numerator /= common;
    *denominator /= common;
    // Halving rounds up so that a small term cannot reach zero; the ratio may shift slightly:
    // 40000:3001 becomes 20000:1501.
    while (*numerator > 0x7FFF || *denominator > 0x7FFF) {
        *numerator = (*numerator + 1) / 2;
        *denominator = (*denominator + 1) / 2;
    }
}

} // namespace

void gal_convert_resolution(galley_rec* doc, int64_t new_resolution, int64_t old_resolution, bool page_area)
{
    if (new_resolution <= 0 || old_resolution <= 0 || new_resolution == old_resolution)
        return;
    int64_t numerator = new_resolution;
    int64_t denominator = old_resolution;
    fit_ratio(&numerator, &denominator);
    // Rounding can make close terms equal: 65535:65536 ends as 16384:16384, which would scale
    // nothing.
    if (numerator == denominator)
        return;
    if (page_area)
        gal_scale_shape_ratio(doc, doc->page_area, numerator, denominator);
    gal_scale_shape_ratio(doc, doc->exclusion_area, numerator, denominator);

    // The numerator takes the high 16 bits and the denominator the low ones: 1200 from 600 reduces
    // to 2:1, packed as 0x20001.
    const scale_record scale{doc->port.origin, (numerator << 16) | denominator};
    const int64_t styles = gal_get_memory_size(doc->styles);
    {
        gal_locked<style_info> list(doc->styles);
        for (int64_t i = 0; i < styles; ++i) {
            style_info& style = list.get()[i];
            for (int64_t* length : {&style.left_overhang, &style.right_overhang, &style.top_extra, &style.bot_extra})
                gal_scale_value(scale.scale, 0, length);
        }
    }
    const int64_t pars = gal_get_memory_size(doc->pars);
    {
        gal_locked<par_info> list(doc->pars);
        for (int64_t i = 0; i < pars; ++i)
            gal_scale_par_info(&scale, &list.get()[i]);
    }
    // Runs after the loop above has changed the paragraph formats in place.
    gal_forget_format_index(doc);

    const int64_t blocks = gal_get_memory_size(doc->text_blocks);
    {
        gal_locked<text_block> list(doc->text_blocks);
        // No lines are built here. The flag marks the stored ones as stale, and post_laid_out and
        // settled_blocks pass over such blocks.
        for (int64_t i = 0; i < blocks; ++i)
            list.get()[i].flags |= gal_block_rebuild;
    }
    gal_clear_document_cache(doc);
    gal_refresh_doc_sides(doc);
}
