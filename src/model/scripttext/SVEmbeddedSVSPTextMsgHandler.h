#pragma once

#include "model/galleytext/embeds/SVEmbeddedSVTextMsgHandler.h"

// The handler of the objects embedded in a script text, installed by the text when it is built
// in place of the plain handler. A script note (kind 1) is no more than its two characters: it
// draws nothing, measures 0 x 0 and frees its data block when the engine disposes of it.
// Pictures (kind 5) are served as in every text.
class SVEmbeddedSVSPTextMsgHandler : public SVEmbeddedSVTextMsgHandler {
public:
    ~SVEmbeddedSVSPTextMsgHandler() override;

    bool Accepts(int kind) const override;
    void WillDispose(int kind, SVGalleyText& text, gal_embed_rec* record) override;
};
