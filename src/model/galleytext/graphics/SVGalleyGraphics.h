#pragma once

#include "core/graphics/SVGraphics.h"
#include "galley/records/gal_engine.h"

#include <memory>

class SVGalleyGraphicsImp;
class SVGalleyWrapper;

// A graphics object over the drawing port of an engine document (SVGalleyGraphicsImp): what the
// engine's callbacks draw page decorations and embedded objects with.
class SVGalleyGraphics : public SVGraphics {
public:
    explicit SVGalleyGraphics(memory_ref document);
    explicit SVGalleyGraphics(std::shared_ptr<SVGalleyGraphicsImp> imp);

    SVGalleyGraphicsImp& GetGalleyImp() const;

    // Draws the whole text of a text object's engine document into the graphics, its page area's
    // top left at the rectangle's and the lines that meet the rectangle, the engine's clip set to
    // it, without erasing what is below.
    // Over the graphics of an engine port it draws into that port; over other graphics into a
    // port of its own attached to them, at the graphics' scale. The process-wide printing flag is
    // raised while the engine draws, so screen-only marks (caret, highlight) stay out. The text's
    // own port, areas and scale are left as they were.
    static void DrawTextObject(SVGraphics& graphics, const SVGalleyWrapper& text, const SVGenericRect<int>& rect);

    // Draws one page of a text object's engine document (counted from 0) the same way: that
    // page's lines only, the page's top left at the rectangle's, with the text's own page area,
    // so that nothing is laid out when nothing changed. A page the text does not reach draws
    // nothing.
    static void DrawTextObject(SVGraphics& graphics, const SVGalleyWrapper& text, const SVGenericRect<int>& rect,
                               int pageIndex);
};
