#pragma once

#include "model/galleytext/text/SVEmbeddedRefMsgHandler.h"

// The handler of the header and footer editing texts: serves the header fields (kind 2), which
// are measured with a margin, drawn through SVEmbeddedHeaderObject and selected whole by a press.
class SVEmbeddedHeaderMsgHandler : public SVEmbeddedRefMsgHandler {
public:
    ~SVEmbeddedHeaderMsgHandler() override;

    bool Accepts(int kind) const override;
    void Draw(int kind, const int& offset, SVGalleyText& text, gal_embed_rec* record, SVGraphics& graphics,
              const SVGenericRect<int>& rect, const draw_points& points) override;
    // A press or a double press selects the field's two characters and claims the click; other
    // verbs leave it.
    bool HandleMouseEvent(int kind, SVGalleyText& text, gal_embed_rec* record, const gal_embed_click& click,
                          short verb) override;
    // The field's width with the text's graphics plus a margin of 1/8 inch; the record's height.
    SVGenericDimension<int> GetSize(int kind, SVGalleyText& text, gal_embed_rec* record, int value) override;
    // The record's current descent.
    int GetDescent(SVGalleyText& text, gal_embed_rec* record, int value) override;
    // Frees the record's data block.
    void WillDispose(int kind, SVGalleyText& text, gal_embed_rec* record) override;
};
