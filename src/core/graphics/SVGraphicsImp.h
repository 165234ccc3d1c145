#pragma once

#include "core/geometry/SVGenericDimension.h"
#include "core/geometry/SVGenericPoint.h"
#include "core/geometry/SVGenericRect.h"
#include "core/graphics/SVBlendMode.h"
#include "core/graphics/SVLineSegment.h"

#include <list>
#include <string>

class SVAttributedString;
class SVBitmap;
class SVBrush;
class SVColor;
class SVFontMetrics;
class SVFontSpec;
class SVGraphics;
struct SVGlyphRun;
class SVPen;
class SVRegion;

// The platform's drawing interface, reached through SVGraphics. Coordinates are logical units
// (72 per inch) with the origin at the top left; the implementation multiplies them by its scale
// (in thousandths, 1000 meaning 1.0). Texts are UTF-8; alignments are the paragraph alignments
// of SVParagraphSpec. An implementation without a drawing target ignores drawing and measures
// as zero. Operations with a body here are defaults that a platform may replace.
class SVGraphicsImp {
public:
    SVGraphicsImp() = default;
    virtual ~SVGraphicsImp();

    SVGraphicsImp(const SVGraphicsImp&) = delete;
    SVGraphicsImp& operator=(const SVGraphicsImp&) = delete;

    virtual void Prepare() = 0;
    // Makes an offscreen bitmap of the rectangle's size the drawing target; false when it cannot.
    virtual bool CreateBitmap(const SVGenericRect<int>& rect) = 0;
    virtual void DrawLine(const SVGenericPoint<int>& from, const SVGenericPoint<int>& to, const SVPen& pen) = 0;
    // Default: DrawLine for each segment in order.
    virtual void DrawPolyline(const std::list<SVLineSegment>& segments, const SVPen& pen);
    // Fills the inscribed ellipse unless the brush is transparent, then strokes it.
    virtual void DrawEllipse(const SVGenericRect<int>& rect, const SVPen& pen, const SVBrush& brush) = 0;
    // A numbered platform image; a rectangle 0 by 0 means the image's own size at its origin.
    virtual void DrawImage(int image, const SVGenericRect<int>& rect) = 0;
    // The image's silhouette filled with the colour, rotated about the rectangle's centre.
    virtual void DrawTintedImage(int image, const SVGenericRect<int>& rect, const SVColor& color, double radians) = 0;
    // A decoded bitmap scaled into the rectangle. Default: nothing, for targets that cannot draw
    // the platform's bitmaps.
    virtual void DrawBitmap(const SVBitmap& bitmap, const SVGenericRect<int>& rect);
    // Copies the source's bitmap into the destination rectangle.
    virtual void DrawOffscreen(const SVGraphics& source, const SVGenericRect<int>& sourceRect,
                               const SVGenericRect<int>& destinationRect) = 0;
    // Default: DrawOffscreen, the colour ignored.
    virtual void DrawOffscreenTinted(const SVGraphics& source, const SVGenericRect<int>& sourceRect,
                                     const SVGenericRect<int>& destinationRect, const SVColor& color);
    // Fills (unless the brush is transparent) and strokes all rectangles of the region as one path.
    virtual void DrawRegion(const SVRegion& region, const SVPen& pen, const SVBrush& brush) = 0;
    // Fills unless the brush is transparent, then frames.
    virtual void DrawRect(const SVGenericRect<int>& rect, const SVPen& pen, const SVBrush& brush) = 0;
    // A linear gradient clipped to the rectangle.
    virtual void DrawGradient(const SVGenericRect<int>& rect, const SVGenericPoint<int>& start,
                              const SVGenericPoint<int>& end, const SVColor& first, const SVColor& second) = 0;
    virtual void DrawRoundRect(const SVGenericRect<int>& rect, const SVGenericPoint<int>& radii, const SVPen& pen,
                               const SVBrush& brush) = 0;
    virtual void FillRect(const SVGenericRect<int>& rect, const SVColor& color) = 0;
    virtual void Reserved1() = 0;
    // The bevelled frame of a text field.
    virtual void DrawFieldFrame(const SVGenericRect<int>& rect) = 0;
    // One line of text at a point.
    virtual void DrawText(const std::string& text, const SVGenericPoint<int>& point, const SVFontSpec& spec,
                          bool truncate) = 0;
    // Glyphs by their numbers in a font file (see SVGlyphRun), in the run's colour, under the
    // scale. Default: nothing, for targets that cannot read font files.
    virtual void DrawGlyphRun(const SVGlyphRun& run);
    // Text wrapped in a rectangle; with truncate, text that does not fit ends with an ellipsis.
    virtual void DrawTextInRect(const std::string& text, const SVGenericRect<int>& rect, int alignment,
                                const SVFontSpec& spec, bool truncate) = 0;
    // Default: the plain text through DrawTextInRect, in the format of the first run (a default
    // descriptor when there is none).
    virtual void DrawAttributedText(const SVAttributedString& text, const SVGenericRect<int>& rect, int alignment,
                                    bool truncate);
    // Default: DrawTextInRect without truncation; the angle is ignored.
    virtual void DrawRotatedText(const std::string& text, const SVGenericRect<int>& rect, int alignment,
                                 const SVFontSpec& spec, int degrees);
    // Default: {left, top, right - left, bottom - top}.
    virtual SVGenericRect<int> RectFromEdges(int left, int top, int right, int bottom);
    virtual bool CanDraw() = 0;
    // The bounding box of the current clip, in logical units.
    virtual SVGenericRect<int> GetClipBounds() = 0;
    // A mode that SetMode stores and no drawing consults.
    virtual int GetMode() = 0;
    // The font's metrics at scale 1.
    virtual SVFontMetrics GetFontMetrics(const SVFontSpec& spec) = 0;
    // The origin last set by OffsetOrigin.
    virtual SVGenericPoint<int> GetOrigin() = 0;
    virtual SVGenericRect<int> GetBounds() = 0;
    virtual SVGenericPoint<int> GetDeviceOrigin() = 0;
    virtual int GetScale() = 0;
    virtual void Reserved2() = 0;
    // Whether the target is a printer.
    virtual bool IsPrinting() = 0;
    // Stores a clip region.
    virtual void SetClipRegion(const SVRegion& region) = 0;
    virtual void SetMode(int mode) = 0;
    // Makes the point the device origin of later drawing.
    virtual void OffsetOrigin(const SVGenericPoint<int>& point) = 0;
    virtual void SetBounds(const SVGenericRect<int>& rect) = 0;
    virtual void SetDeviceOrigin(const SVGenericPoint<int>& point) = 0;
    virtual void SetScale(int thousandths) = 0;
    // Defaults: nothing.
    virtual void SaveState();
    virtual void RestoreState();
    // Whether shapes are drawn antialiased. Defaults: stored only, off at first.
    virtual void SetAntialias(bool on);
    virtual bool GetAntialias() const;
    // The blend mode of later fills and strokes, kept by the saved states. Defaults: stored only.
    virtual void SetBlendMode(SVBlendMode mode);
    virtual SVBlendMode GetBlendMode();
    // Default: true.
    virtual bool IsFlipped();
    // Chooses whether text is laid out top-down. Default: nothing.
    virtual void SetFlipped(bool flipped);
    // The size of one line of text.
    virtual SVGenericDimension<int> MeasureText(const std::string& text, const SVFontSpec& spec) = 0;
    virtual SVGenericDimension<int> MeasureAttributedText(const SVAttributedString& text) = 0;
    // The size of the text wrapped at the box's width, the height at most the box's height.
    virtual SVGenericDimension<int> MeasureTextInBox(const std::string& text, const SVFontSpec& spec,
                                                     const SVGenericRect<int>& box) = 0;
    // The text shortened with a trailing ellipsis to fit the width.
    virtual std::string TruncateText(const std::string& text, int width, const SVFontSpec& spec, int mode) = 0;

private:
    SVBlendMode mBlendMode = SVBlendMode::kNormal;
    bool mAntialias = false;
};
