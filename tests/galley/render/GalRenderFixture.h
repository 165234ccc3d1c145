#pragma once

#include "galley/support/GalleyHeldContext.h"
#include "galley/support/GalleyRecordingDraw.h"
#include "galley/support/GalleyTestDocument.h"
#include "galley/support/GalleyTestProcs.h"
#include "support/fakes/SVHeadlessGraphicsFactory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// count paragraphs "Line".
inline std::u16string repeated_lines(int count)
{
    std::u16string text;
    for (int i = 0; i < count; ++i)
        text += u"Line\r";
    return text;
}

// The hook calls the fixture's recording hooks saw, one line each.
std::vector<std::string>& gal_render_events();

// A measured document with the recording draw procedure, a port over a recording bitmap
// context, a page area and visible area of one rectangle, and recording hooks: the port
// procedure (29), the cursor (10), the page hook (18), the draw notification (20) and the
// page-drawing hook (24, which still erases through the default). Every hook call is one line of
// events().
class GalRenderTest : public ::testing::Test {
protected:
    static constexpr int64_t line_height = gal_test_ascent + gal_test_descent + gal_test_leading;

    GalRenderTest();
    ~GalRenderTest() override;

    static std::vector<std::string>& events() { return gal_render_events(); }
    // The events that start with the word.
    static std::vector<std::string> events_of(const std::string& word);
    // The FillRect calls of the recording graphics.
    std::vector<std::string> fills() const;
    std::vector<gal_recorded_draw>& draws() { return gal_recorded_draws(); }
    void clear();

    // A page area of one rectangle at the top-left, the visible area the same unless given.
    void set_page(int64_t height, int64_t width);
    void set_visible(const rectangle& visible);
    // Repeating pages downward, the last page keeping its size, with the gap between them.
    void repeat_pages(int64_t gap);
    void open_scope() { gal_mark_port_set(doc.ref()); }
    int64_t draw(int16_t mode, int64_t start = 0, int64_t end = -1)
    {
        return gal_draw_range(doc.ref(), nullptr, start, end, nullptr, nullptr, mode, true);
    }

    SVScopedGraphicsFactory factory;
    GalleyHeldContext held;
    GalleyTestDocument doc{0, true};
};
