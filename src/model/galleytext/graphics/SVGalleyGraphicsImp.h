#pragma once

#include "core/graphics/SVGraphicsImp.h"
#include "galley/records/gal_engine.h"

#include <functional>
#include <memory>

// The graphics of an engine document's drawing port: drawing code that the engine calls back
// (page decorations, embedded objects) draws through it into the platform graphics the port's
// context stands on.
//
// It is a graphics implementation of its own over that target: its scale (taken from the
// document's scale when made), mode and origin are its own and are put on the target for each
// call, while the target's drawing state (clip, saved states, blend mode, antialiasing) is
// shared, as the engine's context shares it. Without a port context it draws nothing and
// measures zero. Main thread only.
class SVGalleyGraphicsImp : public SVGraphicsImp {
public:
    // Over the context of the document's drawing port, in a fresh state (mode 1, origin 0, 0).
    explicit SVGalleyGraphicsImp(memory_ref document);
    ~SVGalleyGraphicsImp() override;

    memory_ref GetGalleyRef() const { return mDocument; }
    bool HasTarget() const { return mTarget != nullptr; }

    // When the function is set: locks the document, prepares its drawing port (the port hook's
    // begin and the clip to the visible area), runs the function and releases the port through
    // the port hook, also when the function throws.
    void DrawInPort(memory_ref document, const std::function<void()>& function);
    // Has the engine draw through this graphics: the process-wide printing flag is raised and
    // the target's state saved for the duration, both put back afterwards.
    void DrawForEngine(const std::function<void()>& function);

    void Prepare() override;
    // The port's target is not replaced: false.
    bool CreateBitmap(const SVGenericRect<int>& rect) override;
    void DrawLine(const SVGenericPoint<int>& from, const SVGenericPoint<int>& to, const SVPen& pen) override;
    void DrawPolyline(const std::list<SVLineSegment>& segments, const SVPen& pen) override;
    void DrawEllipse(const SVGenericRect<int>& rect, const SVPen& pen, const SVBrush& brush) override;
    void DrawImage(int image, const SVGenericRect<int>& rect) override;
    void DrawTintedImage(int image, const SVGenericRect<int>& rect, const SVColor& color, double radians) override;
    void DrawBitmap(const SVBitmap& bitmap, const SVGenericRect<int>& rect) override;
    void DrawOffscreen(const SVGraphics& source, const SVGenericRect<int>& sourceRect,
                       const SVGenericRect<int>& destinationRect) override;
    void DrawOffscreenTinted(const SVGraphics& source, const SVGenericRect<int>& sourceRect,
                             const SVGenericRect<int>& destinationRect, const SVColor& color) override;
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
    void DrawGlyphRun(const SVGlyphRun& run) override;
    void DrawTextInRect(const std::string& text, const SVGenericRect<int>& rect, int alignment, const SVFontSpec& spec,
                        bool truncate) override;
    void DrawAttributedText(const SVAttributedString& text, const SVGenericRect<int>& rect, int alignment,
                            bool truncate) override;
    void DrawRotatedText(const std::string& text, const SVGenericRect<int>& rect, int alignment,
                         const SVFontSpec& spec, int degrees) override;
    bool CanDraw() override;
    SVGenericRect<int> GetClipBounds() override;
    int GetMode() override { return mMode; }
    SVFontMetrics GetFontMetrics(const SVFontSpec& spec) override;
    SVGenericPoint<int> GetOrigin() override { return mOrigin; }
    SVGenericRect<int> GetBounds() override;
    SVGenericPoint<int> GetDeviceOrigin() override { return mOrigin; }
    int GetScale() override { return mScale; }
    void Reserved2() override {}
    // The target's answer; SVGraphics adds the process-wide printing flag.
    bool IsPrinting() override;
    void SetClipRegion(const SVRegion& region) override;
    void SetMode(int mode) override { mMode = mode; }
    void OffsetOrigin(const SVGenericPoint<int>& point) override { mOrigin = point; }
    void SetBounds(const SVGenericRect<int>& rect) override;
    void SetDeviceOrigin(const SVGenericPoint<int>& point) override { mOrigin = point; }
    void SetScale(int thousandths) override { mScale = thousandths; }
    void SaveState() override;
    void RestoreState() override;
    void SetAntialias(bool on) override;
    bool GetAntialias() const override;
    void SetBlendMode(SVBlendMode mode) override;
    SVBlendMode GetBlendMode() override;
    bool IsFlipped() override;
    void SetFlipped(bool flipped) override;
    SVGenericDimension<int> MeasureText(const std::string& text, const SVFontSpec& spec) override;
    SVGenericDimension<int> MeasureAttributedText(const SVAttributedString& text) override;
    SVGenericDimension<int> MeasureTextInBox(const std::string& text, const SVFontSpec& spec,
                                             const SVGenericRect<int>& box) override;
    std::string TruncateText(const std::string& text, int width, const SVFontSpec& spec, int mode) override;

    // The document's scale in thousandths (1000 for 1:1).
    static int EngineScale(memory_ref document);

private:
    class Borrow;

    memory_ref mDocument;
    std::shared_ptr<SVGraphics> mTarget; // the platform graphics of the port's context, or null
    int mScale = 1000;
    int mMode = 1;
    SVGenericPoint<int> mOrigin;
};
