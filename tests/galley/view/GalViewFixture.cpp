/*
 * Installs hooks that turn scrolling, drawing and progress calls into lines of text in the shared
 * event list, where the tests compare them by content and order. It also sets up the document the
 * tests scroll and reads back its origin.
 */
#include "galley/view/GalViewFixture.h"

namespace {

void recording_notify(galley_rec*, int64_t h, int64_t v, int16_t mode)
{
    gal_render_events().push_back(
        "notify16 " + std::to_string(h) + "," + std::to_string(v) + " mode " + std::to_string(mode));
}

void recording_scroll_draw(galley_rec*, memory_ref area, const co_ordinate* origin, int64_t verb)
{
    rectangle bounds;
    gal_shape_bounds(area, &bounds);
    gal_render_events().push_back("draw17 " + std::to_string(verb) + " " + rect_string(bounds) + " at "
        + std::to_string(origin->v) + "," + std::to_string(origin->h));
}

void recording_progress(galley_rec*, int64_t verb, int64_t done, int64_t total)
{
    gal_render_events().push_back(
        "progress " + std::to_string(verb) + " " + std::to_string(done) + "/" + std::to_string(total));
}

} // namespace

std::string rect_string(const rectangle& r)
{
    std::string text = "{";
    for (const int64_t value : {r.top_left.v, r.top_left.h, r.bot_right.v, r.bot_right.h}) {
        text += std::to_string(value);
        text += ',';
    }
    // Each value leaves a comma behind it, and the last one becomes the closing brace.
    text.back() = '}';
    return text;
}

GalViewTest::GalViewTest()
{
    doc->hooks.scroll_notify = recording_notify;
    doc->hooks.scroll_draw = recording_scroll_draw;
    doc->hooks.progress = recording_progress;
}

void GalViewTest::lines(int count, int64_t height)
{
    std::u16string text = repeated_lines(count);
    // Without its last paragraph end, lines(5) appends 24 units instead of 25.
    text.pop_back();
    doc.append(text);
    gal_build_all_lines(doc.rec());
    set_visible(rectangle{{0, 0}, {height, 200}});
    // Comes last, so that events recorded while the text is laid out don't show up in a test's own
    // list.
    clear();
}

co_ordinate GalViewTest::origin() const
{
    co_ordinate out;
    gal_get_scroll_origin(doc.ref(), &out);
    return out;
}

void GalViewTest::drawing_cursor(galley_rec* doc, t_select* selection, int16_t verb)
{
    // Recorded before the default procedure runs, so the verb precedes any event that drawing
    // causes.
    gal_render_events().push_back("cursor " + std::to_string(verb));
    gal_cursor_proc(doc, selection, verb);
}
