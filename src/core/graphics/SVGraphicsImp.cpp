/*
 * Gives a platform working fallbacks for the operations it does not replace. Richer drawing calls
 * are reduced to the simpler virtual ones, DrawLine, DrawOffscreen and DrawTextInRect, so the work
 * still reaches the platform's own overrides. The remaining defaults do nothing, return a fixed or
 * computed answer, or keep a value that only their getter reads here.
 */
#include "core/graphics/SVGraphicsImp.h"

#include "core/graphics/SVGlyphRun.h"
#include "core/text/formats/SVAttributedString.h"
#include "core/text/formats/SVFontDesc.h"

SVGraphicsImp::~SVGraphicsImp() = default;

void SVGraphicsImp::DrawPolyline(const std::list<SVLineSegment>& segments, const SVPen& pen) {
    for (const SVLineSegment& segment : segments)
        DrawLine(segment.from, segment.to, pen);
}

void SVGraphicsImp::DrawOffscreenTinted(const SVGraphics& source, const SVGenericRect<int>& sourceRect,
                                        const SVGenericRect<int>& destinationRect, const SVColor&) {
    DrawOffscreen(source, sourceRect, destinationRect);
}

void SVGraphicsImp::DrawAttributedText(const SVAttributedString& text, const SVGenericRect<int>& rect, int alignment,
                                       bool truncate) {
    const std::vector<SVAttributeRun>& runs = text.GetRuns();
    // The first run's descriptor formats the whole text, so formatting in later runs is lost. The
    // empty case needs its own branch because front() on an empty vector is undefined.
    if (runs.empty())
        DrawTextInRect(text.GetText(), rect, alignment, SVFontDesc(), truncate);
    else
        DrawTextInRect(text.GetText(), rect, alignment, runs.front().desc, truncate);
}

void SVGraphicsImp::DrawGlyphRun(const SVGlyphRun&) {}

void SVGraphicsImp::DrawBitmap(const SVBitmap&, const SVGenericRect<int>&) {}

void SVGraphicsImp::DrawRotatedText(const std::string& text, const SVGenericRect<int>& rect, int alignment,
                                    const SVFontSpec& spec, int) {
    DrawTextInRect(text, rect, alignment, spec, false);
}

SVGenericRect<int> SVGraphicsImp::RectFromEdges(int left, int top, int right, int bottom) {
    // Edges 10, 20, 50, 80 give x 10, y 20, width 40, height 60. Nothing is swapped, so a right
    // edge left of the left one gives a negative width.
    return SVGenericRect<int>(left, top, right - left, bottom - top);
}

void SVGraphicsImp::SaveState() {}

void SVGraphicsImp::RestoreState() {}

void SVGraphicsImp::SetAntialias(bool on) { mAntialias = on; }

bool SVGraphicsImp::GetAntialias() const { return mAntialias; }

void SVGraphicsImp::SetBlendMode(SVBlendMode mode) { mBlendMode = mode; }

SVBlendMode SVGraphicsImp::GetBlendMode() { return mBlendMode; }

bool SVGraphicsImp::IsFlipped() { return true; }

void SVGraphicsImp::SetFlipped(bool) {}
