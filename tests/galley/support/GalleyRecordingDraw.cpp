/*
 * Records draw calls in one list shared by the whole process, copying the draw points by value so
 * that entries outlive the caller's.
 */
#include "galley/support/GalleyRecordingDraw.h"

void gal_recording_draw(galley_rec*, style_walk*, const char16_t*, int64_t start, int64_t length, draw_points* points,
    int64_t extra_width, int16_t draw_mode)
{
    gal_recorded_draws().push_back({points->offset, start, length, *points, extra_width, draw_mode});
}

std::vector<gal_recorded_draw>& gal_recorded_draws()
{
    static std::vector<gal_recorded_draw> draws;
    return draws;
}

void gal_install_recording_draw(galley_rec* doc)
{
    const int64_t count = gal_get_memory_size(doc->styles);
    for (int64_t i = 0; i < count; ++i)
        static_cast<style_info*>(gal_get_memory_record(doc->styles, i, false))->procs.draw = gal_recording_draw;
    // The style records were changed in place, behind the back of the format index.
    gal_forget_format_index(doc);
    gal_recorded_draws().clear();
}
