#pragma once

#include "model/scripttext/embeds/SVEmbeddedSVSPTextMsgHandler.h"

// How a script text serves its omitted scenes (kind 4): the marker in the page and text colours
// (nothing, and no room, while the script hides omitted scenes; no room while a page prints), a
// press that selects the object's two characters, a double press that opens the scene at the
// release (through the text's omitted-scene actions), and the record's data freed with it.
class SVOmittedSceneEmbedServer : public SVSPTextEmbedServer {
public:
    void Draw(SVSPText& text, int offset, gal_embed_rec& record, SVGraphics& graphics, const SVGenericRect<int>& rect,
              const draw_points& points) override;
    // True for a press and a double press (verbs 8 and 11).
    bool HandleMouseEvent(SVSPText& text, gal_embed_rec& record, const gal_embed_click& click, short verb) override;
    SVGenericDimension<int> GetSize(SVSPText& text, gal_embed_rec& record) override;
    void WillDispose(SVSPText& text, gal_embed_rec& record) override;
};
