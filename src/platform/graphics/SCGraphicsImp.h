#pragma once

#include "core/graphics/SVGraphicsImp.h"
#include "core/text/regions/SVRegion.h"

#include <QFont>
#include <QImage>
#include <QRectF>

#include <memory>

class QPainter;
class QPaintDevice;

// The core's drawing interface over a QPainter: a view's painter for one paint event, or a
// painter of its own over a bitmap (CreateBitmap). Logical units are multiplied by the scale and
// rounded half up on the way to the painter; one unit is one device-independent pixel, and fonts
// are sized so that one point is one unit on any device (see FontForDevice). Without a painter
// every drawing operation does nothing and measuring answers zero.
class SCGraphicsImp : public SVGraphicsImp {
public:
    SCGraphicsImp();
    // Draws through the painter, which must outlive this object.
    SCGraphicsImp(QPainter* painter, const QRectF& bounds);
    ~SCGraphicsImp() override;

    void Prepare() override {}
    bool CreateBitmap(const SVGenericRect<int>& rect) override;
    void DrawLine(const SVGenericPoint<int>& from, const SVGenericPoint<int>& to, const SVPen& pen) override;
    void DrawPolyline(const std::list<SVLineSegment>& segments, const SVPen& pen) override;
    void DrawEllipse(const SVGenericRect<int>& rect, const SVPen& pen, const SVBrush& brush) override;
    void DrawImage(int image, const SVGenericRect<int>& rect) override;
    void DrawTintedImage(int image, const SVGenericRect<int>& rect, const SVColor& color, double radians) override;
    // Draws bitmaps of the Qt layer (SCBitmap); others are not drawn.
    void DrawBitmap(const SVBitmap& bitmap, const SVGenericRect<int>& rect) override;
    void DrawOffscreen(const SVGraphics& source, const SVGenericRect<int>& sourceRect,
                       const SVGenericRect<int>& destinationRect) override;
    void DrawRegion(const SVRegion& region, const SVPen& pen, const SVBrush& brush) override;
    void DrawRect(const SVGenericRect<int>& rect, const SVPen& pen, const SVBrush& brush) override;
    void DrawGradient(const SVGenericRect<int>& rect, const SVGenericPoint<int>& start, const SVGenericPoint<int>& end,
                      const SVColor& first, const SVColor& second) override;
    void DrawRoundRect(const SVGenericRect<int>& rect, const SVGenericPoint<int>& radii, const SVPen& pen,
                       const SVBrush& brush) override;
    void FillRect(const SVGenericRect<int>& rect, const SVColor& color) override;
    void Reserved1() override {}
    void DrawFieldFrame(const SVGenericRect<int>& rect) override;
    void DrawText(const std::string& text, const SVGenericPoint<int>& point, const SVFontSpec& spec,
                  bool truncate) override;
    void DrawTextInRect(const std::string& text, const SVGenericRect<int>& rect, int alignment, const SVFontSpec& spec,
                        bool truncate) override;
    // Through QPainter::drawGlyphRun with a raw font of the run's own file.
    void DrawGlyphRun(const SVGlyphRun& run) override;
    void DrawAttributedText(const SVAttributedString& text, const SVGenericRect<int>& rect, int alignment,
                            bool truncate) override;
    void DrawRotatedText(const std::string& text, const SVGenericRect<int>& rect, int alignment,
                         const SVFontSpec& spec, int degrees) override;
    bool CanDraw() override { return true; }
    SVGenericRect<int> GetClipBounds() override;
    int GetMode() override { return mMode; }
    SVFontMetrics GetFontMetrics(const SVFontSpec& spec) override;
    SVGenericPoint<int> GetOrigin() override { return mOrigin; }
    SVGenericRect<int> GetBounds() override;
    SVGenericPoint<int> GetDeviceOrigin() override { return mOrigin; }
    int GetScale() override { return static_cast<int>(mScale * 1000); }
    void Reserved2() override {}
    bool IsPrinting() override { return false; }
    // Clips later drawing to the region (in logical units, scaled), in place of the clip an
    // earlier call set; an empty region clips everything away. Saved and restored with the
    // state; a view's paint region still bounds it.
    void SetClipRegion(const SVRegion& region) override;
    void SetMode(int mode) override { mMode = mode; }
    void OffsetOrigin(const SVGenericPoint<int>& point) override;
    void SetBounds(const SVGenericRect<int>& rect) override;
    void SetDeviceOrigin(const SVGenericPoint<int>& point) override { OffsetOrigin(point); }
    void SetScale(int thousandths) override { mScale = thousandths / 1000.0; }
    void SaveState() override { CountedSave(); }
    void RestoreState() override { CountedRestore(); }
    void SetAntialias(bool on) override;
    bool GetAntialias() const override;
    // The painter's composition mode: source-over, multiply or exclusion.
    void SetBlendMode(SVBlendMode mode) override;
    SVBlendMode GetBlendMode() override;
    void SetFlipped(bool flipped) override { mFlipped = flipped; }
    SVGenericDimension<int> MeasureText(const std::string& text, const SVFontSpec& spec) override;
    SVGenericDimension<int> MeasureAttributedText(const SVAttributedString& text) override;
    SVGenericDimension<int> MeasureTextInBox(const std::string& text, const SVFontSpec& spec,
                                             const SVGenericRect<int>& box) override;
    std::string TruncateText(const std::string& text, int width, const SVFontSpec& spec, int mode) override;
    // The width MeasureText rounds: the text's advances at the scale, unrounded (0 without a
    // painter). Screen and PDF measure from the same faces (SCFaceText).
    double MeasureTextWidth(const std::string& text, const SVFontSpec& spec) const;

    // The painter, or null.
    QPainter* GetPainter() const { return mPainter; }
    QRectF GetQtBounds() const { return mBounds; }
    // The bitmap made by CreateBitmap; null otherwise.
    const QImage* GetBitmap() const { return mBitmap.get(); }
    // The text cut with a trailing "…" to fit the width, the font at the scale.
    std::string TruncateUTF8(const std::string& text, int width, const SVFontSpec& spec, int mode, double scale);
    std::string TruncateUTF8(const std::string& text, int width, const SVFontSpec& spec, int mode) {
        return TruncateUTF8(text, width, spec, mode, 1.0);
    }
    // Depth 0, mode 1, scale 1 and origin (0, 0), for the text engine's graphics.
    void ResetState();
    void SaveStateForEngine() { CountedSave(); }
    void RestoreStateForEngine() { CountedRestore(); }
    int GetSaveDepth() const { return mDepth; }

    // While the origin lock is set, OffsetOrigin changes nothing: a view fixes the origin for a
    // whole paint event so that nested drawing code cannot move it.
    static void SetOriginUnlocked(SCGraphicsImp& graphics, const SVGenericPoint<int>& point);
    static void ClearOriginLock();

    // The spec's font at the scale for the device: its point size is given in logical units, so
    // it is converted by the device's dots per inch against 72.
    static QFont FontForDevice(const SVFontSpec& spec, double scale, const QPaintDevice* device);

private:
    // The text on the base line (painter co-ordinates) in the spec's faces, glyph by glyph where
    // the faces' advances put them; the painter's pen colours it.
    void DrawFaceText(const SVFontSpec& spec, const std::string& text, const QPointF& baseline);
    void CountedSave();
    void CountedRestore();
    QRectF Scaled(const SVGenericRect<int>& rect) const;
    QPointF Scaled(const SVGenericPoint<int>& point) const;

    QPainter* mPainter = nullptr;
    std::unique_ptr<QImage> mBitmap;
    std::unique_ptr<QPainter> mOwnPainter;
    QRectF mBounds;
    double mScale = 1.0;
    int mDepth = 0;
    int mMode = 1;
    SVGenericPoint<int> mOrigin;
    SVRegion mClip;
    bool mFlipped = true;
};
