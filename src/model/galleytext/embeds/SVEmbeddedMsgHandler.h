#pragma once

#include "model/galleytext/text/SVEmbeddedRefMsgHandler.h"

// The base of the text handlers: serves no kind itself and answers every verb neutrally, so that
// the handlers built on it name only what they add.
class SVEmbeddedMsgHandler : public SVEmbeddedRefMsgHandler {
public:
    ~SVEmbeddedMsgHandler() override;

    bool Accepts(int kind) const override;
    void Draw(int kind, const int& offset, SVGalleyText& text, gal_embed_rec* record, SVGraphics& graphics,
              const SVGenericRect<int>& rect, const draw_points& points) override;
    // True for a press and a double press (verbs 8 and 11).
    bool HandleMouseEvent(int kind, SVGalleyText& text, gal_embed_rec* record, const gal_embed_click& click,
                          short verb) override;
    SVGenericDimension<int> GetSize(int kind, SVGalleyText& text, gal_embed_rec* record, int value) override;
    // The record's current descent.
    int GetDescent(SVGalleyText& text, gal_embed_rec* record, int value) override;
    void WillDispose(int kind, SVGalleyText& text, gal_embed_rec* record) override;
};
