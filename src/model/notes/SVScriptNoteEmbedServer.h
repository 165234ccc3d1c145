#pragma once

#include "model/scripttext/embeds/SVEmbeddedSVSPTextMsgHandler.h"

// How a script text serves its embedded notes (kind 1): it draws and measures them as
// SVScriptNoteEmbeddedRef does, takes no mouse event and frees their data when the engine
// disposes of them.
class SVScriptNoteEmbedServer : public SVSPTextEmbedServer {
public:
    void Draw(SVSPText& text, int offset, gal_embed_rec& record, SVGraphics& graphics, const SVGenericRect<int>& rect,
              const draw_points& points) override;
    bool HandleMouseEvent(SVSPText& text, gal_embed_rec& record, const gal_embed_click& click, short verb) override;
    SVGenericDimension<int> GetSize(SVSPText& text, gal_embed_rec& record) override;
    void WillDispose(SVSPText& text, gal_embed_rec& record) override;
};

// Installs (or removes) the server and the reader of embedded notes.
void InstallEmbeddedNoteObjects();
void RemoveEmbeddedNoteObjects();
