#pragma once

#include "platform/graphics/SCGraphicsImp.h"

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRectF>
#include <QSize>

#include <memory>

// A view's own pixels: an image of the view's size at its device pixel ratio (premultiplied
// ARGB), with a painter open on it for as long as the image lives, so that code drawing outside
// the view's paint event (the text engine's typing, caret and scrolling) draws here at any time.
// The port is the core's graphics over that painter; it notes the rectangle (view units) of all
// it drew since the last TakeDrawn, and while an outer clip is set nothing it draws leaves that
// rectangle, whatever clips the drawing code sets itself. Main thread only.
class SCBackingImage {
public:
    class Port : public SCGraphicsImp {
    public:
        Port(QPainter* painter, const QRectF& bounds, SCBackingImage& owner);

        void DrawLine(const SVGenericPoint<int>& from, const SVGenericPoint<int>& to, const SVPen& pen) override;
        void DrawPolyline(const std::list<SVLineSegment>& segments, const SVPen& pen) override;
        void DrawEllipse(const SVGenericRect<int>& rect, const SVPen& pen, const SVBrush& brush) override;
        void DrawImage(int image, const SVGenericRect<int>& rect) override;
        void DrawTintedImage(int image, const SVGenericRect<int>& rect, const SVColor& color, double radians) override;
        void DrawBitmap(const SVBitmap& bitmap, const SVGenericRect<int>& rect) override;
        void DrawOffscreen(const SVGraphics& source, const SVGenericRect<int>& sourceRect,
                           const SVGenericRect<int>& destinationRect) override;
        void DrawRegion(const SVRegion& region, const SVPen& pen, const SVBrush& brush) override;
        void DrawRect(const SVGenericRect<int>& rect, const SVPen& pen, const SVBrush& brush) override;
        void DrawGradient(const SVGenericRect<int>& rect, const SVGenericPoint<int>& start,
                          const SVGenericPoint<int>& end, const SVColor& first, const SVColor& second) override;
        void DrawRoundRect(const SVGenericRect<int>& rect, const SVGenericPoint<int>& radii, const SVPen& pen,
                           const SVBrush& brush) override;
        void FillRect(const SVGenericRect<int>& rect, const SVColor& color) override;
        void DrawFieldFrame(const SVGenericRect<int>& rect) override;
        void DrawText(const std::string& text, const SVGenericPoint<int>& point, const SVFontSpec& spec,
                      bool truncate) override;
        void DrawTextInRect(const std::string& text, const SVGenericRect<int>& rect, int alignment,
                            const SVFontSpec& spec, bool truncate) override;
        void DrawGlyphRun(const SVGlyphRun& run) override;
        void DrawAttributedText(const SVAttributedString& text, const SVGenericRect<int>& rect, int alignment,
                                bool truncate) override;
        void DrawRotatedText(const std::string& text, const SVGenericRect<int>& rect, int alignment,
                             const SVFontSpec& spec, int degrees) override;
        // The drawing code's clip, kept inside the outer clip when one is set.
        void SetClipRegion(const SVRegion& region) override;

    private:
        // Notes a rectangle in the graphics' units as drawn.
        void Note(const SVGenericRect<int>& rect);
        void NoteAll();

        SCBackingImage& mOwner;
    };

    SCBackingImage() = default;
    ~SCBackingImage();
    SCBackingImage(const SCBackingImage&) = delete;
    SCBackingImage& operator=(const SCBackingImage&) = delete;

    // Makes the image anew at the size (view units) and ratio, its pixels cleared, when either
    // changed; answers whether it did (the view must then draw all of it again). An empty size
    // leaves no image and no port.
    bool Rebuild(const QSize& size, double devicePixelRatio);
    bool IsNull() const { return !mPort; }
    QSize GetSize() const { return mSize; }
    double GetDevicePixelRatio() const { return mRatio; }
    const QImage& GetImage() const { return mImage; }
    // The port over the image's painter; null without an image.
    Port* GetPort() const { return mPort.get(); }
    QPainter* GetPainter() const { return mPainter.get(); }

    // What the port drew since the last call, in view units, inside the image; then forgets it.
    QRect TakeDrawn();
    QRect PeekDrawn() const { return mDrawn; }
    // While set (not empty), the port's drawing stays inside the rectangle (view units).
    void SetOuterClip(const QRect& rect);
    void ClearOuterClip() { SetOuterClip(QRect()); }
    const QRect& GetOuterClip() const { return mOuterClip; }

    // Copies the rectangle (view units) of the image onto the painter at the same place.
    void BlitTo(QPainter& painter, const QRect& rect) const;

private:
    void NoteDevice(const QRectF& painterRect);

    QSize mSize;
    double mRatio = 1.0;
    QImage mImage;
    std::unique_ptr<QPainter> mPainter;
    std::unique_ptr<Port> mPort;
    QRect mDrawn;
    QRect mOuterClip;
};
