#pragma once

#include "galley/support/GalleyTestDocument.h"

#include <string>
#include <string_view>
#include <vector>

struct gal_context;

// A test document with the engine's own style procedures and real fonts in place of the test
// stand-ins: its plain style in one family at a whole point size, its text laid out on a page of
// the width, and drawing that calls each segment's draw procedure with the arguments document
// drawing gives it. Load the project's fonts (GalleyTestFonts, or the platform's configuration)
// first; the font states and line cache are emptied when it goes.
class GalleyFontDocument {
public:
    GalleyFontDocument(std::u16string_view family, int points, const std::u16string& text, int64_t width = 468);
    ~GalleyFontDocument();

    GalleyTestDocument& doc() { return mDoc; }
    galley_rec* rec() const { return mDoc.rec(); }

    // The plain style in the document's family and size.
    style_info plain_style() const { return mDoc.plain_style(); }
    // Gives [start, end) the style and lays the text out again.
    void format(int64_t start, int64_t end, const style_info& style);
    // The laid-out segments of every block, in document order.
    std::vector<point_start> segments() const;
    // Draws every segment through its style's draw procedure into the context, with the draw
    // mode, the page moved by the origin, and then through the marks hook when the document marks
    // invisible characters; the context's port is current for the draw.
    void draw(gal_context* context, int16_t mode, co_ordinate origin = {0, 0});

private:
    GalleyTestDocument mDoc;
};
