#pragma once

#include "core/graphics/SVGraphicsImp.h"
#include "core/text/regions/SVRegion.h"

#include <cairo.h>

class QImage;

#include <functional>
#include <string>
#include <vector>

struct SCCairoFont;

// The core's drawing interface over cairo's PDF surface, for PDF files: pages of a fixed size in
// points, text placed glyph by glyph from the fonts' own advances and written with its
// characters, so that the text can be found and copied from the file. Logical units are points
// and are multiplied by the scale, as on screen.
class SCCairoGraphicsImp : public SVGraphicsImp {
public:
    // A new PDF file at the path; IsOpen is false when it cannot be made.
    SCCairoGraphicsImp(const std::string& path, double pageWidth, double pageHeight);
    // A new PDF file whose bytes go to the sink as cairo writes them; a sink that answers false
    // puts cairo in error, so that Finish answers false.
    using ByteSink = std::function<bool(const unsigned char* bytes, unsigned int length)>;
    SCCairoGraphicsImp(ByteSink sink, double pageWidth, double pageHeight);
    ~SCCairoGraphicsImp() override;

    bool IsOpen() const { return mCairo != nullptr; }
    // Ends the page and starts the next one, of the same size or of the size given in points
    // (pages of one file may differ: landscape pages, mixed papers). The bounds follow the size.
    void NewPage();
    void NewPage(double pageWidth, double pageHeight);
    // Ends the last page and writes the file; false when cairo reports an error, in the file or in
    // any drawing call before.
    bool Finish();
    // The font file the spec's text is drawn with (empty when there is none).
    static std::string FontFileForSpec(const SVFontSpec& spec);

    void Prepare() override {}
    bool CreateBitmap(const SVGenericRect<int>&) override { return false; }
    void DrawLine(const SVGenericPoint<int>& from, const SVGenericPoint<int>& to, const SVPen& pen) override;
    void DrawPolyline(const std::list<SVLineSegment>& segments, const SVPen& pen) override;
    void DrawEllipse(const SVGenericRect<int>& rect, const SVPen& pen, const SVBrush& brush) override;
    void DrawImage(int image, const SVGenericRect<int>& rect) override;
    void DrawTintedImage(int, const SVGenericRect<int>&, const SVColor&, double) override {}
    // Draws bitmaps of the Qt layer (SCBitmap); others are not drawn.
    void DrawBitmap(const SVBitmap& bitmap, const SVGenericRect<int>& rect) override;
    void DrawOffscreen(const SVGraphics&, const SVGenericRect<int>&, const SVGenericRect<int>&) override {}
    void DrawRegion(const SVRegion& region, const SVPen& pen, const SVBrush& brush) override;
    void DrawRect(const SVGenericRect<int>& rect, const SVPen& pen, const SVBrush& brush) override;
    void DrawGradient(const SVGenericRect<int>& rect, const SVGenericPoint<int>& start, const SVGenericPoint<int>& end,
                      const SVColor& first, const SVColor& second) override;
    void DrawRoundRect(const SVGenericRect<int>& rect, const SVGenericPoint<int>& radii, const SVPen& pen,
                       const SVBrush& brush) override;
    void FillRect(const SVGenericRect<int>& rect, const SVColor& color) override;
    void Reserved1() override {}
    void DrawFieldFrame(const SVGenericRect<int>&) override {}
    void DrawText(const std::string& text, const SVGenericPoint<int>& point, const SVFontSpec& spec,
                  bool truncate) override;
    void DrawTextInRect(const std::string& text, const SVGenericRect<int>& rect, int alignment, const SVFontSpec& spec,
                        bool truncate) override;
    // The glyphs in a cairo face of the run's own font file, so that the file embeds that font;
    // with the run's text and clusters, so that the text can be read back.
    void DrawGlyphRun(const SVGlyphRun& run) override;
    void DrawRotatedText(const std::string& text, const SVGenericRect<int>& rect, int alignment,
                         const SVFontSpec& spec, int degrees) override;
    bool CanDraw() override { return IsOpen(); }
    SVGenericRect<int> GetClipBounds() override;
    int GetMode() override { return mMode; }
    SVFontMetrics GetFontMetrics(const SVFontSpec& spec) override;
    SVGenericPoint<int> GetOrigin() override { return mOrigin; }
    SVGenericRect<int> GetBounds() override { return mBounds; }
    SVGenericPoint<int> GetDeviceOrigin() override { return mOrigin; }
    int GetScale() override { return static_cast<int>(mScale * 1000); }
    void Reserved2() override {}
    bool IsPrinting() override { return true; }
    // Clips later drawing to the region, in place of the clip an earlier call set; an empty
    // region clips everything away. Saved and restored with the state.
    void SetClipRegion(const SVRegion& region) override;
    void SetMode(int mode) override { mMode = mode; }
    void OffsetOrigin(const SVGenericPoint<int>& point) override;
    void SetBounds(const SVGenericRect<int>& rect) override { mBounds = rect; }
    void SetDeviceOrigin(const SVGenericPoint<int>& point) override { OffsetOrigin(point); }
    void SetScale(int thousandths) override { mScale = thousandths / 1000.0; }
    void SaveState() override;
    void RestoreState() override;
    void SetAntialias(bool on) override;
    // Cairo's operator: over, multiply or exclusion.
    void SetBlendMode(SVBlendMode mode) override;
    SVBlendMode GetBlendMode() override;
    SVGenericDimension<int> MeasureText(const std::string& text, const SVFontSpec& spec) override;
    SVGenericDimension<int> MeasureAttributedText(const SVAttributedString& text) override;
    SVGenericDimension<int> MeasureTextInBox(const std::string& text, const SVFontSpec& spec,
                                             const SVGenericRect<int>& box) override;
    std::string TruncateText(const std::string& text, int width, const SVFontSpec& spec, int mode) override;
    // The width MeasureText rounds: the text's advances at the scale, unrounded.
    double MeasureTextWidth(const std::string& text, const SVFontSpec& spec) const;

private:
    // Paints the image scaled into the target rectangle.
    void PaintImage(const QImage& image, const SVGenericRect<int>& target);

    static double TextWidth(const SVFontSpec& spec, const std::string& text, double scale);
    void ShowText(const SVFontSpec& spec, const std::string& text, double size, double x, double baseline,
                  const SVColor& color);
    void SetSource(const SVColor& color);
    void Stroke(const SVPen& pen);
    double Scaled(double value) const;
    void PathRect(const SVGenericRect<int>& rect);

    static cairo_status_t WriteToSink(void* closure, const unsigned char* bytes, unsigned int length);
    void Open(cairo_surface_t* surface, double pageWidth, double pageHeight);

    ByteSink mSink;
    cairo_surface_t* mSurface = nullptr;
    cairo_t* mCairo = nullptr;
    SVGenericRect<int> mBounds;
    double mScale = 1.0;
    int mMode = 1;
    SVGenericPoint<int> mOrigin;
    SVRegion mClip;
};
