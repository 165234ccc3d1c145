#pragma once

#include "model/galleytext/embeds/SVEmbeddedMsgHandler.h"

// The handler every text object installs when it is set up: it serves pictures (kind 5), which
// it measures and draws through SVEmbeddedImage and whose shared data it keeps registered for
// the text while pictures are copied into it and freed.
class SVEmbeddedSVTextMsgHandler : public SVEmbeddedMsgHandler {
public:
    ~SVEmbeddedSVTextMsgHandler() override;

    bool Accepts(int kind) const override;
    // The picture on the text's background colour (the graphics colour is restored after).
    void Draw(int kind, const int& offset, SVGalleyText& text, gal_embed_rec* record, SVGraphics& graphics,
              const SVGenericRect<int>& rect, const draw_points& points) override;
    bool HandleMouseEvent(int kind, SVGalleyText& text, gal_embed_rec* record, const gal_embed_click& click,
                          short verb) override;
    // The picture's display size.
    SVGenericDimension<int> GetSize(int kind, SVGalleyText& text, gal_embed_rec* record, int value) override;
    // A copied picture's data is used by the text (and by the process).
    void DidDuplicate(int kind, SVGalleyText& text, gal_embed_rec* record) override;
    // The text stops using the picture's data, and the record's data block is freed: the engine
    // frees only the record after this verb.
    void WillDispose(int kind, SVGalleyText& text, gal_embed_rec* record) override;
    // Every data use of the text.
    void ReleaseAll(SVGalleyText& text) override;
};
