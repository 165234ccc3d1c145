#pragma once

#include "core/geometry/SVGenericDimension.h"
#include "core/geometry/SVGenericPoint.h"
#include "core/geometry/SVGenericRect.h"
#include "core/graphics/SVBlendMode.h"
#include "core/graphics/SVLineSegment.h"
#include "core/text/colors/SVColor.h"

#include <list>
#include <memory>
#include <string>

class SVAttributedString;
class SVBitmap;
class SVBrush;
class SVFontMetrics;
class SVFontSpec;
class SVGraphicsImp;
struct SVGlyphRun;
class SVPen;
class SVRegion;
class SVShape;

// What all drawing code of the core draws through. It shares one platform implementation with
// its copies and forwards to it, adding a little of its own: texts are case-mapped by their font
// spec before they are measured or truncated (all capitals, else all lower case), empty texts
// measure as zero without asking the platform, and offscreen and scratch objects are made here.
// The drawing state (origin, scale, clip, flipping, saved states) belongs to the implementation,
// so every SVGraphics over one implementation sees the same state.
class SVGraphics {
public:
    // A new implementation from the graphics factory, without a drawing target until a bitmap
    // is made (see CreateOffscreen). Throws SVException when no graphics factory is installed.
    SVGraphics();
    // Shares ownership of the implementation, which must not be null.
    explicit SVGraphics(SVGraphicsImp* imp);
    explicit SVGraphics(std::shared_ptr<SVGraphicsImp> imp);
    virtual ~SVGraphics();
    SVGraphics(const SVGraphics&) = default;
    SVGraphics& operator=(const SVGraphics&) = default;

    virtual void SetAntialias(bool on);
    // Whether shapes are drawn antialiased now, so that code that switches it can put it back.
    virtual bool GetAntialias() const;
    // The blend mode of later fills and strokes (normal at first), kept by SaveState.
    void SetBlendMode(SVBlendMode mode);
    SVBlendMode GetBlendMode();
    virtual bool IsFlipped();
    virtual void SetFlipped(bool flipped);

    SVGraphicsImp* GetImp() const { return mImp.get(); }

    // The colour text drawing code works in; black at first. Tinted offscreen copies use it.
    const SVColor& GetColor() const { return mColor; }
    void SetColor(const SVColor& color) { mColor = color; }

    void Prepare();
    void DrawLine(const SVGenericPoint<int>& from, const SVGenericPoint<int>& to, const SVPen& pen);
    void DrawPolyline(const std::list<SVLineSegment>& segments, const SVPen& pen);
    void DrawEllipse(const SVGenericRect<int>& rect, const SVPen& pen, const SVBrush& brush);
    void DrawImage(int image, const SVGenericRect<int>& rect);
    // The image at its own size with its top left at the point.
    void DrawImage(int image, const SVGenericPoint<int>& at);
    void DrawTintedImage(int image, const SVGenericRect<int>& rect, const SVColor& color, double radians);
    // A decoded bitmap scaled into the rectangle.
    void DrawBitmap(const SVBitmap& bitmap, const SVGenericRect<int>& rect);
    void DrawOffscreen(const SVGraphics& source, const SVGenericRect<int>& sourceRect,
                       const SVGenericRect<int>& destinationRect);
    // Tinted with this object's colour.
    void DrawOffscreenTinted(const SVGraphics& source, const SVGenericRect<int>& sourceRect,
                             const SVGenericRect<int>& destinationRect);
    void DrawRegion(const SVRegion& region, const SVPen& pen, const SVBrush& brush);
    // The shape's rectangles as one region.
    void DrawShape(const SVShape& shape, const SVPen& pen, const SVBrush& brush);
    void DrawRect(const SVGenericRect<int>& rect, const SVPen& pen, const SVBrush& brush);
    // A one-unit grey frame without fill: light grey or dark grey.
    void FrameRect(const SVGenericRect<int>& rect, bool light);
    void DrawGradient(const SVGenericRect<int>& rect, const SVGenericPoint<int>& start, const SVGenericPoint<int>& end,
                      const SVColor& first, const SVColor& second);
    void DrawRoundRect(const SVGenericRect<int>& rect, const SVGenericPoint<int>& radii, const SVPen& pen,
                       const SVBrush& brush);
    void FillRect(const SVGenericRect<int>& rect, const SVColor& color);
    void Reserved1();
    // Drawing does not case-map: callers pass the text as it is to be shown.
    void DrawText(const std::string& text, const SVGenericPoint<int>& point, const SVFontSpec& spec, bool truncate);
    void DrawTextInRect(const std::string& text, const SVGenericRect<int>& rect, int alignment, const SVFontSpec& spec,
                        bool truncate);
    // Nothing for a run whose glyphs, positions and clusters do not match (SVGlyphRun::IsValid).
    void DrawGlyphRun(const SVGlyphRun& run);
    void DrawAttributedText(const SVAttributedString& text, const SVGenericRect<int>& rect, int alignment,
                            bool truncate);
    void DrawRotatedText(const std::string& text, const SVGenericRect<int>& rect, int alignment,
                         const SVFontSpec& spec, int degrees);
    SVGenericRect<int> RectFromEdges(int left, int top, int right, int bottom);
    bool CanDraw();
    SVGenericRect<int> GetClipBounds();
    int GetMode();
    SVFontMetrics GetFontMetrics(const SVFontSpec& spec);
    SVGenericPoint<int> GetOrigin();
    SVGenericRect<int> GetBounds();
    SVGenericPoint<int> GetDeviceOrigin();
    int GetScale();
    void Reserved2();
    // True when the target is a printer or while a print job draws (the printing flag).
    bool IsPrinting();
    void SetClipRegion(const SVRegion& region);
    void SetMode(int mode);
    void OffsetOrigin(const SVGenericPoint<int>& point);
    void SetBounds(const SVGenericRect<int>& rect);
    void SetDeviceOrigin(const SVGenericPoint<int>& point);
    void SetScale(int thousandths);
    void SaveState();
    void RestoreState();
    // Zero for an empty text, else the case-mapped text measured.
    SVGenericDimension<int> MeasureText(const std::string& text, const SVFontSpec& spec);
    // Zero for an empty string.
    SVGenericDimension<int> MeasureAttributedText(const SVAttributedString& text);
    // Zero for an empty text, else the case-mapped text measured.
    SVGenericDimension<int> MeasureTextInBox(const std::string& text, const SVFontSpec& spec,
                                             const SVGenericRect<int>& box);
    // The case-mapped text truncated, also when it is empty.
    std::string TruncateText(const std::string& text, int width, const SVFontSpec& spec, int mode);

    // A new graphics object drawing into a bitmap of the rectangle, with the rectangle as its
    // bounds; null when the platform cannot make the bitmap (zero or negative size).
    static std::unique_ptr<SVGraphics> CreateOffscreen(const SVGenericRect<int>& rect);
    // The same for {0, 0, 10, 10}: an object for measuring where no real target is at hand.
    static std::unique_ptr<SVGraphics> CreateScratch();
    // One scratch object for the whole process, made on first use. Throws SVException while no
    // graphics factory is installed; a later call tries again.
    static SVGraphics* GetScratchGraphics();

    // The process-wide printing flag: set by the printing layer while a print job draws, and by
    // the text engine's graphics while it has the engine draw a page. Answers the previous value.
    static bool SetPrintingFlag(bool printing);
    static bool GetPrintingFlag();

    // The screens, through the graphics factory: no screens, and zero rectangles, without one.
    static int GetScreenCount();
    static SVGenericRect<int> GetScreenFrame(int index, bool flag);
    static SVGenericRect<int> GetDesktopBounds(bool belowMenuBar);

    // The frame of the screen on which a window rectangle belongs: the screen it overlaps most,
    // else the nearest screen it is aligned with, else the nearest screen, else screen 0.
    static SVGenericRect<int> FindScreenFor(const SVGenericRect<int>& rect);
    // The rectangle moved (not resized) into the bounds, vertically and horizontally on their own:
    // a near edge outside is moved onto the bounds' near edge, else a far edge outside onto the
    // far edge. A rectangle larger than the bounds therefore ends with its far edge on the far edge.
    static SVGenericRect<int> ConstrainToBounds(const SVGenericRect<int>& rect, const SVGenericRect<int>& bounds);
    // ConstrainToBounds with the desktop below the menu bar.
    static SVGenericRect<int> ConstrainToDesktop(const SVGenericRect<int>& rect);
    // The rectangle centred horizontally on the desktop below the menu bar; vertically centred
    // with mode 0, a third of the way down with mode 1. Placed relative to the desktop's origin.
    static SVGenericRect<int> CenterOnDesktop(const SVGenericRect<int>& rect, int mode);

private:
    std::shared_ptr<SVGraphicsImp> mImp;
    SVColor mColor;
};
