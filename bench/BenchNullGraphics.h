/*
 * Accepts the whole set of drawing calls and discards them, counting just two kinds: filled
 * rectangles and glyph runs. Queries return fixed values and setters keep nothing, so no call
 * changes what a later query answers. The two public counters are the only state; they start at
 * zero with the object and grow until the caller resets them.
 */
#pragma once

// A graphics implementation that draws nothing, so that a benchmark measures the engine's own
// work up to the graphics calls.
#include "core/graphics/SVFontMetrics.h"
#include "core/graphics/SVGraphics.h"
#include "core/graphics/SVGraphicsImp.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

class BenchNullGraphicsImp : public SVGraphicsImp {
public:
    // Calls that would have put pixels down: fills and glyph runs.
    int64_t fills = 0;
    // Counts calls, not glyphs: a run of 40 glyphs adds 1, the same as a run of one.
    int64_t glyph_runs = 0;

    void Prepare() override {}
    bool CreateBitmap(const SVGenericRect<int>&) override { return true; }
    void DrawLine(const SVGenericPoint<int>&, const SVGenericPoint<int>&, const SVPen&) override {}
    void DrawEllipse(const SVGenericRect<int>&, const SVPen&, const SVBrush&) override {}
    void DrawImage(int, const SVGenericRect<int>&) override {}
    void DrawTintedImage(int, const SVGenericRect<int>&, const SVColor&, double) override {}
    void DrawOffscreen(const SVGraphics&, const SVGenericRect<int>&, const SVGenericRect<int>&) override {}
    void DrawRegion(const SVRegion&, const SVPen&, const SVBrush&) override {}
    // Not counted, even when the brush would fill the rectangle; fills grows only through
    // FillRect().
    void DrawRect(const SVGenericRect<int>&, const SVPen&, const SVBrush&) override {}
    void DrawGradient(const SVGenericRect<int>&, const SVGenericPoint<int>&, const SVGenericPoint<int>&, const SVColor&,
        const SVColor&) override
    {
    }
    void DrawRoundRect(const SVGenericRect<int>&, const SVGenericPoint<int>&, const SVPen&, const SVBrush&) override {}
    void FillRect(const SVGenericRect<int>& rect, const SVColor&) override
    {
        // Makes the compiler treat the rectangle's address as used, so the work of preparing the
        // argument is not optimised away just because nothing is drawn with it.
        benchmark::DoNotOptimize(&rect);
        ++fills;
    }
    void Reserved1() override {}
    void DrawFieldFrame(const SVGenericRect<int>&) override {}
    // Text drawn as a string leaves glyph_runs alone; only DrawGlyphRun() raises it.
    void DrawText(const std::string&, const SVGenericPoint<int>&, const SVFontSpec&, bool) override {}
    void DrawTextInRect(const std::string&, const SVGenericRect<int>&, int, const SVFontSpec&, bool) override {}
    void DrawGlyphRun(const SVGlyphRun& run) override
    {
        benchmark::DoNotOptimize(&run);
        ++glyph_runs;
    }
    bool CanDraw() override { return true; }
    // The same rectangle as GetBounds(), whatever was passed to SetClipRegion() or SetBounds().
    SVGenericRect<int> GetClipBounds() override { return {0, 0, 612, 792}; }
    int GetMode() override { return 1; }
    // One set of metrics for every font and size, so layout that relies on them does not vary with
    // the font.
    SVFontMetrics GetFontMetrics(const SVFontSpec&) override { return SVFontMetrics(9, 3, 0, 0); }
    SVGenericPoint<int> GetOrigin() override { return {}; }
    SVGenericRect<int> GetBounds() override { return {0, 0, 612, 792}; }
    SVGenericPoint<int> GetDeviceOrigin() override { return {}; }
    int GetScale() override { return 1000; }
    void Reserved2() override {}
    bool IsPrinting() override { return false; }
    void SetClipRegion(const SVRegion&) override {}
    void SetMode(int) override {}
    void OffsetOrigin(const SVGenericPoint<int>&) override {}
    void SetBounds(const SVGenericRect<int>&) override {}
    void SetDeviceOrigin(const SVGenericPoint<int>&) override {}
    // Dropped like the other setters: after SetScale(500), GetScale() still answers 1000.
    void SetScale(int) override {}
    SVGenericDimension<int> MeasureText(const std::string&, const SVFontSpec&) override { return {}; }
    SVGenericDimension<int> MeasureAttributedText(const SVAttributedString&) override { return {}; }
    SVGenericDimension<int> MeasureTextInBox(const std::string&, const SVFontSpec&, const SVGenericRect<int>&) override
    {
        return {};
    }
    // Returns the text whole, whatever width is asked for.
    std::string TruncateText(const std::string& text, int, const SVFontSpec&, int) override { return text; }
};
