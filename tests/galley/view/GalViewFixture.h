#pragma once

#include "galley/render/GalRenderFixture.h"

#include <string>

// The drawing fixture with recording scroll hooks (16 and 17) and progress hook (21), and a
// document of lines of text (one line of 12 units a paragraph) under a visible area of 10 lines.
class GalViewTest : public GalRenderTest {
protected:
    static constexpr int64_t visible_lines = 10;

    GalViewTest();

    // count lines of "Line" (the last without a paragraph end), laid out, the visible area {0, 0, height, 200}.
    void lines(int count, int64_t height = visible_lines * line_height);
    co_ordinate origin() const;
    int64_t v_origin() const { return origin().v; }
    // A cursor hook that records its verb and then draws as the default one does.
    static void drawing_cursor(galley_rec* doc, t_select* selection, int16_t verb);
};

// A rectangle as {top,left,bottom,right}.
std::string rect_string(const rectangle& rect);
