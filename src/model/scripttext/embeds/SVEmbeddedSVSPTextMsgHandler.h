#pragma once

#include "model/galleytext/embeds/SVEmbeddedSVTextMsgHandler.h"

#include <memory>
#include <optional>

class SVSPText;

// How a script text serves the objects of one kind that the script layers above this folder
// make (dual dialogues, omitted scenes). They install a server per kind at start-up; a kind
// without one is not served (its objects go to the engine's default callback).
class SVSPTextEmbedServer {
public:
    using DblClickFunction = SVEmbeddedRefMsgHandler::DblClickFunction;

    SVSPTextEmbedServer() = default;
    SVSPTextEmbedServer(const SVSPTextEmbedServer&) = delete;
    SVSPTextEmbedServer& operator=(const SVSPTextEmbedServer&) = delete;
    virtual ~SVSPTextEmbedServer() = default;

    // The text offset of the clicked object's first character: its two characters are the
    // range (offset, offset + 2).
    static int ClickedObjectOffset(const gal_embed_click& click);

    virtual void Draw(SVSPText& text, int offset, gal_embed_rec& record, SVGraphics& graphics,
                      const SVGenericRect<int>& rect, const draw_points& points) = 0;
    virtual bool HandleMouseEvent(SVSPText& text, gal_embed_rec& record, const gal_embed_click& click, short verb) = 0;
    virtual SVGenericDimension<int> GetSize(SVSPText& text, gal_embed_rec& record) = 0;
    // Before the engine frees the record: the data block is the server's to free.
    virtual void WillDispose(SVSPText& text, gal_embed_rec& record) = 0;
    // The double-click function for a first press at the point, where an object of the kind (or
    // no object, kind 0) lies; empty for none.
    virtual DblClickFunction MakeDblClickFunction(SVSPText& text, const SVGenericPoint<int>& point, int kindAtPoint);
    // Where the context menu of a right click at the point opens; none leaves the point as it is.
    virtual std::optional<SVGenericPoint<int>> HandleRightClick(SVSPText& text, const SVGenericPoint<int>& point);
};

// The handler of the objects embedded in a script text, installed by the text when it is built
// in place of the plain handler. A script note (kind 1) is served by the server installed for it
// (the notes draw it as a small box); without one it draws nothing and measures 0 x 0, and its data
// block is freed when the engine disposes of it.
// Pictures (kind 5) are served as in every text; dual dialogues (kind 3) and omitted scenes
// (kind 4) by the servers installed for them.
class SVEmbeddedSVSPTextMsgHandler : public SVEmbeddedSVTextMsgHandler {
public:
    ~SVEmbeddedSVSPTextMsgHandler() override;

    // Installs (or, with null, removes) the server of a kind. Main thread only.
    static void SetKindServer(int kind, std::shared_ptr<SVSPTextEmbedServer> server);
    static SVSPTextEmbedServer* GetKindServer(int kind);

    bool Accepts(int kind) const override;
    void Draw(int kind, const int& offset, SVGalleyText& text, gal_embed_rec* record, SVGraphics& graphics,
              const SVGenericRect<int>& rect, const draw_points& points) override;
    bool HandleMouseEvent(int kind, SVGalleyText& text, gal_embed_rec* record, const gal_embed_click& click,
                          short verb) override;
    SVGenericDimension<int> GetSize(int kind, SVGalleyText& text, gal_embed_rec* record, int value) override;
    void WillDispose(int kind, SVGalleyText& text, gal_embed_rec* record) override;
    // Asks the dual dialogues' server about the object (or the space) under the point.
    bool InitializeDblClickHandler(SVGalleyText& text, const SVGenericPoint<int>& point) override;
    SVGenericPoint<int> HandleRightClick(SVGalleyText& text, const SVGenericPoint<int>& point) override;
};
