/*
 * Gives each render test a document with a port over a bitmap context and hooks that write their
 * calls as text lines into one list. The port and page-drawing hooks write their line and then
 * pass the call on, while the cursor, page and notification hooks only write. That list and the
 * recorded draws are reached through free functions and outlive a single fixture, so the
 * constructor ends by clearing them along with the graphics log.
 */
#include "galley/render/GalRenderFixture.h"

namespace {

// Gives top, left, bottom and right, so a rectangle from 0,0 to 12,200 reads {0,0,12,200}.
std::string rect_text(const rectangle* r)
{
    // Appended piece by piece: g++ 12 warns falsely on a literal added to a temporary string.
    std::string text = "{";
    for (const int64_t value : {r->top_left.v, r->top_left.h, r->bot_right.v, r->bot_right.h}) {
        text += std::to_string(value);
        text += ',';
    }
    // Overwrites the comma left after the last number.
    text.back() = '}';
    return text;
}

// The line is written before the real procedure runs, so it comes ahead of any event that
// procedure causes.
void recording_port(galley_rec* doc, int64_t verb, gal_port* port, const color_value* background)
{
    gal_render_events().push_back("port " + std::to_string(verb));
    gal_port_proc(doc, verb, port, background);
}

void recording_cursor(galley_rec*, t_select*, int16_t verb) { gal_render_events().push_back("cursor " + std::to_string(verb)); }

void recording_page(galley_rec*, const rectangle* rects, int64_t count, int64_t page, const co_ordinate* origin,
    int16_t mode, int64_t last)
{
    // Only the first rectangle is written out, next to the count, so the hook needs at least one.
    gal_render_events().push_back("page " + std::to_string(page) + " rects " + std::to_string(count) + " "
        + rect_text(rects) + " origin " + std::to_string(origin->v) + "," + std::to_string(origin->h) + " mode "
        + std::to_string(mode) + " last " + std::to_string(last));
}

void recording_notify(galley_rec*, gal_port*, int64_t verb, const rectangle*, const co_ordinate*, int64_t start)
{
    gal_render_events().push_back("notify " + std::to_string(verb) + " " + std::to_string(start));
}

void recording_page_draw(galley_rec* doc, int64_t number, const rectangle* rect, int64_t parameter, void* data,
    int64_t verb, void* state)
{
    gal_render_events().push_back("pagedraw " + std::to_string(verb) + " " + std::to_string(number) + " " + rect_text(rect));
    gal_default_page_draw(doc, number, rect, parameter, data, verb, state);
}

} // namespace

// A function-local static is built on first use, so no test depends on initialization order
// between source files.
std::vector<std::string>& gal_render_events()
{
    static std::vector<std::string> events;
    return events;
}

GalRenderTest::GalRenderTest()
{
    const co_ordinate size{400, 400};
    held.context = gal_make_bitmap_context(&size);
    gal_port port;
    gal_open_port(doc.globals(), held.context, 0, &port);
    gal_set_port(doc.ref(), &port);
    gal_install_recording_draw(doc.rec());
    doc->hooks.port_proc = recording_port;
    doc->hooks.cursor = recording_cursor;
    doc->hooks.page_hook = recording_page;
    doc->hooks.draw_notify = recording_notify;
    doc->hooks.page_draw = recording_page_draw;
    set_page(1000, 200);
    // Last, so that nothing the setup itself recorded counts in a test.
    clear();
}

GalRenderTest::~GalRenderTest() { gal_render_events().clear(); }

std::vector<std::string> GalRenderTest::events_of(const std::string& word)
{
    // The match is on the start of the line: "page " with its blank finds the page hook's lines
    // and leaves out those beginning with "pagedraw".
    return gal_log_lines_starting(gal_render_events(), word);
}

std::vector<std::string> GalRenderTest::fills() const
{
    return gal_log_lines_starting(factory->GetLog(), "FillRect");
}

void GalRenderTest::clear()
{
    gal_recorded_draws().clear();
    gal_render_events().clear();
    factory->ClearLog();
}

void GalRenderTest::set_page(int64_t height, int64_t width)
{
    const rectangle page{{0, 0}, {height, width}};
    gal_set_area_rects(doc.ref(), &page, &page);
}

void GalRenderTest::set_visible(const rectangle& visible) { gal_set_area_rects(doc.ref(), nullptr, &visible); }

void GalRenderTest::repeat_pages(int64_t gap)
{
    doc->doc_info.info_flags |= gal_info_repeat_down | gal_info_keep_last_page;
    doc->doc_info.page_gap_v = gap;
    // The page settings are written straight into the record, so the text laid out under the old
    // ones is invalidated here. The range ends at the present text size, so text should be in
    // place before this call.
    gal_invalidate_range(doc.ref(), 0, doc->text_size);
}
