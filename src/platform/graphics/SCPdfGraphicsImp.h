#pragma once

#include "core/graphics/SVGraphicsImp.h"
#include "core/text/regions/SVRegion.h"
#include "platform/pdf/SCPdfFile.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QImage;
class SCPdfDocument;
struct SCFontFace;
struct SCPdfInformation;

// The core's drawing interface writing PDF files itself: pages of any size in points, text
// placed glyph by glyph where the layout put it and written with its characters, so that the text
// can be found and copied from the file; paths, fills, clips, images, gradients and blend modes
// as PDF content. Logical units are points and are multiplied by the scale, as on screen.
class SCPdfGraphicsImp : public SVGraphicsImp {
public:
    // A new PDF file at the path; IsOpen is false when it cannot be made.
    SCPdfGraphicsImp(const std::string& path, double pageWidth, double pageHeight);
    // A new PDF file whose bytes go to the sink; a sink that answers false fails the file, so
    // that Finish answers false.
    using ByteSink = SCPdfFile::Sink;
    SCPdfGraphicsImp(ByteSink sink, double pageWidth, double pageHeight);
    ~SCPdfGraphicsImp() override;
    SCPdfGraphicsImp(const SCPdfGraphicsImp&) = delete;
    SCPdfGraphicsImp& operator=(const SCPdfGraphicsImp&) = delete;

    bool IsOpen() const { return mDocument != nullptr; }
    // Ends the page and starts the next one, of the same size or of the size given in points
    // (pages of one file may differ: landscape pages, mixed papers). The bounds follow the size.
    // The drawing state (origin, clip, blend mode) carries over.
    void NewPage();
    void NewPage(double pageWidth, double pageHeight);
    // The document information the file gets when it is finished.
    void SetInformation(const SCPdfInformation& information);
    // Ends the last page and writes the file; false when a write failed or a state was restored
    // that was never saved.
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
    // A linear blend in unscaled units across the rectangle: the second colour at the start, the
    // first at the end.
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
    // The glyphs in the run's own font file, which the file embeds; with the run's text by its
    // clusters, so that the text can be read back.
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
    // PDF viewers smooth as they render: nothing to write.
    void SetAntialias(bool) override {}
    // Normal, multiply or exclusion, for everything drawn after.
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
    // A rigid placement of drawing units (y down) on the page: x' = a x + c y + e, y' = b x + d y + f.
    struct Frame {
        double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    };
    // A glyph at its base-line point in a frame, with the text it shows (may be empty).
    struct PlacedGlyph {
        unsigned glyph = 0;
        double x = 0;
        double y = 0;
        std::string_view text;
    };
    struct Rect {
        double x = 0, y = 0, width = 0, height = 0;
        bool operator==(const Rect&) const = default;
    };
    // What SaveState keeps: the origin's translation, the clip in page units, the blend mode.
    struct State {
        double tx = 0, ty = 0;
        std::optional<std::vector<Rect>> clip;
        SVBlendMode blend = SVBlendMode::kNormal;
    };
    // What the content stream has set, so that nothing is written twice; forgotten at each "Q".
    struct Written {
        std::optional<std::vector<Rect>> clip;
        bool clipOpen = false;
        int state = -2; // graphics state resource; -2: the page's default
        double fill[3] = {0, 0, 0};
        double stroke[3] = {0, 0, 0};
        double lineWidth = 1;
        std::vector<double> dashes;
        double dashPhase = 0;
        int font = -1;
        double fontSize = 0;
        double charSpacing = 0;
    };

    void Open(std::unique_ptr<SCPdfDocument> document, double pageWidth, double pageHeight);
    double Scaled(double value) const;
    Rect ScaledRect(const SVGenericRect<int>& rect) const;
    std::string& Out();
    void AppendNumber(double value, int decimals = 3);
    void AppendRect(const Rect& rect);
    // Brings the written clip to the state's and sets colours and opacities for what follows.
    void SyncClip();
    // The fill ("rg") and stroke ("RG") colours, each written only when it differs from the
    // written one.
    void UseFill(const SVColor& color);
    void UseStroke(const SVColor& color);
    void UseColor(const SVColor& color, double (&written)[3], const char* op);
    void UseState(double fillAlpha, double strokeAlpha);
    void UseLineWidth(double width);
    void UseDashes(const std::vector<double>& dashes, double phase);
    // "q" and "Q" around drawing with a local clip or transformation.
    void PushLocal();
    void PopLocal();
    // Fills (brush) and strokes (pen) the path just written.
    void PaintPath(const SVPen& pen, const SVBrush& brush, bool penDashes);
    void PaintImage(const QImage& image, const SVGenericRect<int>& target);
    void ShowText(const SVFontSpec& spec, const std::string& text, double size, double x, double baseline,
                  const SVColor& color, const Frame& frame);
    void ShowGlyphs(int font, double size, const SVColor& color, const Frame& frame, const PlacedGlyph* glyphs,
                    std::size_t count);
    // Glyphs of a face the file cannot embed, drawn as filled outlines (their text is not kept).
    void ShowOutlines(const SCFontFace& face, double size, const SVColor& color, const Frame& frame,
                      const PlacedGlyph* glyphs, std::size_t count);
    Frame TranslationFrame() const;

    std::unique_ptr<SCPdfDocument> mDocument;
    std::FILE* mFile = nullptr;
    bool mFileFailed = false;
    bool mStateFailed = false;
    SVGenericRect<int> mBounds;
    double mPageWidth = 0;
    double mPageHeight = 0;
    double mScale = 1.0;
    int mMode = 1;
    SVGenericPoint<int> mOrigin;
    State mState;
    std::vector<State> mSaved;
    Written mWritten;
    std::vector<Written> mLocal;
    // Kept from run to run, so that drawing text allocates nothing.
    std::vector<PlacedGlyph> mGlyphs;
    // The last glyph run's font file and resource, which most runs share.
    std::string mLastRunFile;
    int mLastRunIndex = -1;
    int mLastRunFont = -1;
};
