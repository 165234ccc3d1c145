#pragma once

#include "core/geometry/SVGenericDimension.h"
#include "core/geometry/SVGenericPoint.h"
#include "core/geometry/SVGenericRect.h"

#include <functional>
#include <memory>

class SVGalleyText;
class SVGraphics;
struct draw_points;
struct gal_embed_click;
struct gal_embed_rec;

// What a text object does with the embedded objects of its engine document: the embed callback
// (SVEmbedCallback) hands every verb on an object the handler accepts to one of these
// operations. A text owns exactly one handler; the kind of text chooses which.
//
// Kinds are the kinds of SVEmbeddedRef, decoded from the engine record. The int argument of
// GetSize and GetDescent is the engine's verb parameter, which the handlers here do not use.
//
// The handlers themselves live with the embedded objects, above the text objects; the text
// objects reach the one they install at set-up through the default maker.
class SVEmbeddedRefMsgHandler {
public:
    using Maker = std::function<std::unique_ptr<SVEmbeddedRefMsgHandler>()>;
    // Replaces the maker of the handler every text object installs when it is set up (empty:
    // texts install none, and their objects go to the engine's default callback).
    static void SetDefaultMaker(Maker maker);
    static Maker GetDefaultMaker();
    // A new handler from the default maker; null without one.
    static std::unique_ptr<SVEmbeddedRefMsgHandler> MakeDefault();

    // Run for a double click on an object: (text, location); true ends the pane's handling.
    using DblClickFunction = std::function<bool(SVGalleyText&, const SVGenericPoint<int>&)>;

    SVEmbeddedRefMsgHandler() = default;
    virtual ~SVEmbeddedRefMsgHandler();
    SVEmbeddedRefMsgHandler(const SVEmbeddedRefMsgHandler&) = delete;
    SVEmbeddedRefMsgHandler& operator=(const SVEmbeddedRefMsgHandler&) = delete;

    virtual bool Accepts(int kind) const = 0;
    // Draws the object in the rectangle (unscaled units: the graphics applies the document's
    // scale). offset is the object's text offset.
    virtual void Draw(int kind, const int& offset, SVGalleyText& text, gal_embed_rec* record, SVGraphics& graphics,
                      const SVGenericRect<int>& rect, const draw_points& points) = 0;
    // A press (verb 8), a move while down (9), a release (10) or a double press (11); true claims
    // the click for the object.
    virtual bool HandleMouseEvent(int kind, SVGalleyText& text, gal_embed_rec* record, const gal_embed_click& click,
                                  short verb) = 0;
    virtual SVGenericDimension<int> GetSize(int kind, SVGalleyText& text, gal_embed_rec* record, int value) = 0;
    virtual int GetDescent(SVGalleyText& text, gal_embed_rec* record, int value) = 0;
    // After the engine copied the record and its data block into the text.
    virtual void DidDuplicate(int kind, SVGalleyText& text, gal_embed_rec* record);
    // Before the engine frees the record: the data block is the handler's to free.
    virtual void WillDispose(int kind, SVGalleyText& text, gal_embed_rec* record) = 0;
    // Drops everything the text's objects keep registered.
    virtual void ReleaseAll(SVGalleyText& text);

    // At every first press: clears the double-click function and may set a new one for a
    // double click at the point; answers whether it did.
    virtual bool InitializeDblClickHandler(SVGalleyText& text, const SVGenericPoint<int>& point);
    virtual bool HasDblClickHandler() const;
    // Where the context menu of a right click at the point opens.
    virtual SVGenericPoint<int> HandleRightClick(SVGalleyText& text, const SVGenericPoint<int>& point);

    const DblClickFunction& GetDblClickFunction() const { return mDblClickFunction; }

protected:
    void SetDblClickFunction(DblClickFunction function) { mDblClickFunction = std::move(function); }

private:
    DblClickFunction mDblClickFunction;
};
