/*
 * Gives callers one drawing interface and passes nearly all the work to a platform implementation
 * held in mImp, which comes from the installed factory or from the caller. The layer itself adds
 * little to drawing: it drops unusable glyph runs, turns shapes into regions and maps the case of
 * plain text before measuring it. The static functions stand apart from any one graphics: they
 * keep a process-wide printing flag, hand out offscreen graphics and place rectangles on screens.
 * Screen questions go to the factory too, but answer with zero or an empty rectangle when there is
 * none, whereas making a graphics throws.
 */
#include "core/graphics/SVGraphics.h"

#include "core/graphics/SVBrush.h"
#include "core/graphics/SVFontMetrics.h"
#include "core/graphics/SVGlyphRun.h"
#include "core/graphics/SVGraphicsFactory.h"
#include "core/graphics/SVGraphicsImp.h"
#include "core/graphics/SVPen.h"
#include "core/kernel/SVException.h"
#include "core/strings/SVCase.h"
#include "core/text/formats/SVAttributedString.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/regions/SVRegion.h"
#include "core/text/regions/SVShape.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <functional>
#include <optional>

namespace {

// Shared by the whole process and atomic, so it can be read and set from different threads without
// a lock.
std::atomic<bool> gPrinting{false};

// The text in the case its font spec shows it in: all capitals wins over all lower case.
std::string CaseMapped(const std::string& text, const SVFontSpec& spec) {
    // A copy, because the case functions change the text in place and the caller's text must stay
    // as it is.
    std::string mapped = text;
    if (spec.HasStyles(SVFontSpec::kAllCaps))
        sv::ToUpper(mapped);
    else if (spec.HasStyles(SVFontSpec::kAllLower))
        sv::ToLower(mapped);
    return mapped;
}

// Throws instead of returning null, because the forwarding methods use mImp without a check.
std::unique_ptr<SVGraphicsImp> NewImp() {
    const SVGraphicsFactory::Holder& factory = SVGraphicsFactory::GetInstance();
    if (!factory)
        throw SVException("No graphics factory", 0);
    std::unique_ptr<SVGraphicsImp> imp = factory->CreateGraphicsImp();
    if (!imp)
        throw SVException("No graphics implementation", 0);
    return imp;
}

} // namespace

SVGraphics::SVGraphics() : mImp(NewImp()) {}

// Takes ownership of the pointer. Nothing else may own or delete it, or it would be deleted twice.
SVGraphics::SVGraphics(SVGraphicsImp* imp) : mImp(imp) {}

// Graphics made from the same pointer share one implementation, so a scale or clip set through one
// holds for the others.
SVGraphics::SVGraphics(std::shared_ptr<SVGraphicsImp> imp) : mImp(std::move(imp)) {}

SVGraphics::~SVGraphics() = default;

void SVGraphics::SetAntialias(bool on) { mImp->SetAntialias(on); }

bool SVGraphics::GetAntialias() const { return mImp->GetAntialias(); }

void SVGraphics::SetBlendMode(SVBlendMode mode) { mImp->SetBlendMode(mode); }

SVBlendMode SVGraphics::GetBlendMode() { return mImp->GetBlendMode(); }

bool SVGraphics::IsFlipped() { return mImp->IsFlipped(); }

void SVGraphics::SetFlipped(bool flipped) { mImp->SetFlipped(flipped); }

void SVGraphics::Prepare() { mImp->Prepare(); }

void SVGraphics::DrawLine(const SVGenericPoint<int>& from, const SVGenericPoint<int>& to, const SVPen& pen) {
    mImp->DrawLine(from, to, pen);
}

void SVGraphics::DrawPolyline(const std::list<SVLineSegment>& segments, const SVPen& pen) {
    mImp->DrawPolyline(segments, pen);
}

void SVGraphics::DrawEllipse(const SVGenericRect<int>& rect, const SVPen& pen, const SVBrush& brush) {
    mImp->DrawEllipse(rect, pen, brush);
}

void SVGraphics::DrawImage(int image, const SVGenericRect<int>& rect) { mImp->DrawImage(image, rect); }

void SVGraphics::DrawImage(int image, const SVGenericPoint<int>& at) {
    // The zero size passes on a position only; the implementation gets no size to scale the image
    // to.
    mImp->DrawImage(image, SVGenericRect<int>(at.x, at.y, 0, 0));
}

void SVGraphics::DrawTintedImage(int image, const SVGenericRect<int>& rect, const SVColor& color, double radians) {
    mImp->DrawTintedImage(image, rect, color, radians);
}

void SVGraphics::DrawBitmap(const SVBitmap& bitmap, const SVGenericRect<int>& rect) { mImp->DrawBitmap(bitmap, rect); }

void SVGraphics::DrawOffscreen(const SVGraphics& source, const SVGenericRect<int>& sourceRect,
                               const SVGenericRect<int>& destinationRect) {
    mImp->DrawOffscreen(source, sourceRect, destinationRect);
}

void SVGraphics::DrawOffscreenTinted(const SVGraphics& source, const SVGenericRect<int>& sourceRect,
                                     const SVGenericRect<int>& destinationRect) {
    // The tint is this graphics' own mColor, not a colour of the source.
    mImp->DrawOffscreenTinted(source, sourceRect, destinationRect, mColor);
}

void SVGraphics::DrawRegion(const SVRegion& region, const SVPen& pen, const SVBrush& brush) {
    mImp->DrawRegion(region, pen, brush);
}

void SVGraphics::DrawShape(const SVShape& shape, const SVPen& pen, const SVBrush& brush) {
    // The region lives only until this call returns, so the implementation must not hold on to it.
    // NewRegion has to return one, as it is used without a check.
    const std::unique_ptr<SVRegion> region = shape.NewRegion();
    mImp->DrawRegion(*region, pen, brush);
}

void SVGraphics::DrawRect(const SVGenericRect<int>& rect, const SVPen& pen, const SVBrush& brush) {
    mImp->DrawRect(rect, pen, brush);
}

void SVGraphics::FrameRect(const SVGenericRect<int>& rect, bool light) {
    const int grey = light ? 52428 : 26214;
    // The transparent brush leaves the inside of the rectangle as it was.
    mImp->DrawRect(rect, SVPen(1, 1, SVColor(grey, grey, grey), SVPen::kSolid), SVBrush::Transparent());
}

void SVGraphics::DrawGradient(const SVGenericRect<int>& rect, const SVGenericPoint<int>& start,
                              const SVGenericPoint<int>& end, const SVColor& first, const SVColor& second) {
    mImp->DrawGradient(rect, start, end, first, second);
}

void SVGraphics::DrawRoundRect(const SVGenericRect<int>& rect, const SVGenericPoint<int>& radii, const SVPen& pen,
                               const SVBrush& brush) {
    mImp->DrawRoundRect(rect, radii, pen, brush);
}

void SVGraphics::FillRect(const SVGenericRect<int>& rect, const SVColor& color) { mImp->FillRect(rect, color); }

void SVGraphics::Reserved1() { mImp->Reserved1(); }

void SVGraphics::DrawText(const std::string& text, const SVGenericPoint<int>& point, const SVFontSpec& spec,
                          bool truncate) {
    mImp->DrawText(text, point, spec, truncate);
}

void SVGraphics::DrawTextInRect(const std::string& text, const SVGenericRect<int>& rect, int alignment,
                                const SVFontSpec& spec, bool truncate) {
    mImp->DrawTextInRect(text, rect, alignment, spec, truncate);
}

void SVGraphics::DrawGlyphRun(const SVGlyphRun& run) {
    // Dropped without a word when the arrays disagree: 3 glyphs with 2 positions would send the
    // implementation past the end of the positions.
    if (!run.glyphs.empty() && run.IsValid())
        mImp->DrawGlyphRun(run);
}

void SVGraphics::DrawAttributedText(const SVAttributedString& text, const SVGenericRect<int>& rect, int alignment,
                                    bool truncate) {
    mImp->DrawAttributedText(text, rect, alignment, truncate);
}

void SVGraphics::DrawRotatedText(const std::string& text, const SVGenericRect<int>& rect, int alignment,
                                 const SVFontSpec& spec, int degrees) {
    mImp->DrawRotatedText(text, rect, alignment, spec, degrees);
}

SVGenericRect<int> SVGraphics::RectFromEdges(int left, int top, int right, int bottom) {
    return mImp->RectFromEdges(left, top, right, bottom);
}

bool SVGraphics::CanDraw() { return mImp->CanDraw(); }

SVGenericRect<int> SVGraphics::GetClipBounds() { return mImp->GetClipBounds(); }

int SVGraphics::GetMode() { return mImp->GetMode(); }

SVFontMetrics SVGraphics::GetFontMetrics(const SVFontSpec& spec) { return mImp->GetFontMetrics(spec); }

SVGenericPoint<int> SVGraphics::GetOrigin() { return mImp->GetOrigin(); }

SVGenericRect<int> SVGraphics::GetBounds() { return mImp->GetBounds(); }

SVGenericPoint<int> SVGraphics::GetDeviceOrigin() { return mImp->GetDeviceOrigin(); }

int SVGraphics::GetScale() { return mImp->GetScale(); }

void SVGraphics::Reserved2() { mImp->Reserved2(); }

// Either one is enough: the implementation may itself be a print target, or the process-wide flag
// may be set while another kind of graphics is in use.
bool SVGraphics::IsPrinting() { return mImp->IsPrinting() || GetPrintingFlag(); }

void SVGraphics::SetClipRegion(const SVRegion& region) { mImp->SetClipRegion(region); }

void SVGraphics::SetMode(int mode) { mImp->SetMode(mode); }

void SVGraphics::OffsetOrigin(const SVGenericPoint<int>& point) { mImp->OffsetOrigin(point); }

void SVGraphics::SetBounds(const SVGenericRect<int>& rect) { mImp->SetBounds(rect); }

void SVGraphics::SetDeviceOrigin(const SVGenericPoint<int>& point) { mImp->SetDeviceOrigin(point); }

void SVGraphics::SetScale(int thousandths) { mImp->SetScale(thousandths); }

void SVGraphics::SaveState() { mImp->SaveState(); }

void SVGraphics::RestoreState() { mImp->RestoreState(); }

SVGenericDimension<int> SVGraphics::MeasureText(const std::string& text, const SVFontSpec& spec) {
    // Empty text measures 0 by 0, with no line height either. Code that needs the height of an
    // empty line has to take it from GetFontMetrics.
    if (text.empty())
        return SVGenericDimension<int>();
    // Measured in the case it is shown in, since capitals and small letters differ in width.
    // DrawText passes its text on unmapped, together with the spec.
    return mImp->MeasureText(CaseMapped(text, spec), spec);
}

SVGenericDimension<int> SVGraphics::MeasureAttributedText(const SVAttributedString& text) {
    // No case mapping here: the attributed text goes to the implementation whole.
    if (text.IsEmpty())
        return SVGenericDimension<int>();
    return mImp->MeasureAttributedText(text);
}

SVGenericDimension<int> SVGraphics::MeasureTextInBox(const std::string& text, const SVFontSpec& spec,
                                                     const SVGenericRect<int>& box) {
    if (text.empty())
        return SVGenericDimension<int>();
    return mImp->MeasureTextInBox(CaseMapped(text, spec), spec, box);
}

std::string SVGraphics::TruncateText(const std::string& text, int width, const SVFontSpec& spec, int mode) {
    // The result is in the mapped case, not the caller's: under kAllCaps even a text that fits
    // comes back in capitals. Don't store it in place of the original.
    return mImp->TruncateText(CaseMapped(text, spec), width, spec, mode);
}

std::unique_ptr<SVGraphics> SVGraphics::CreateOffscreen(const SVGenericRect<int>& rect) {
    auto graphics = std::make_unique<SVGraphics>();
    // A failed bitmap gives null, while a missing factory has already thrown in the constructor
    // above; callers have to allow for both.
    if (!graphics->mImp->CreateBitmap(rect))
        return nullptr;
    // The bounds take the rectangle's own origin as well as its size, so a caller can go on using
    // the co-ordinates it passed in.
    graphics->SetBounds(rect);
    return graphics;
}

std::unique_ptr<SVGraphics> SVGraphics::CreateScratch() { return CreateOffscreen(SVGenericRect<int>(0, 0, 10, 10)); }

SVGraphics* SVGraphics::GetScratchGraphics() {
    // Made once, on the first call, and owned here: callers must not delete it. A null from a
    // failed bitmap is kept for good, but when the constructor throws, the static stays unset and
    // the next call tries again.
    static const std::unique_ptr<SVGraphics> scratch = CreateScratch();
    return scratch.get();
}

// Returns the value it replaces, so that a caller can put it back afterwards and nested printing
// does not clear the flag too early.
bool SVGraphics::SetPrintingFlag(bool printing) { return gPrinting.exchange(printing); }

bool SVGraphics::GetPrintingFlag() { return gPrinting.load(); }

int SVGraphics::GetScreenCount() {
    const SVGraphicsFactory::Holder& factory = SVGraphicsFactory::GetInstance();
    // Zero screens makes the loops in FindScreenFor run no rounds.
    return factory ? factory->GetScreenCount() : 0;
}

SVGenericRect<int> SVGraphics::GetScreenFrame(int index, bool flag) {
    const SVGraphicsFactory::Holder& factory = SVGraphicsFactory::GetInstance();
    return factory ? factory->GetScreenFrame(index, flag) : SVGenericRect<int>();
}

SVGenericRect<int> SVGraphics::GetDesktopBounds(bool belowMenuBar) {
    const SVGraphicsFactory::Holder& factory = SVGraphicsFactory::GetInstance();
    return factory ? factory->GetDesktopBounds(belowMenuBar) : SVGenericRect<int>();
}

namespace {

// A negative width or height counts as no area, just like zero.
bool HasArea(const SVGenericRect<int>& rect) { return rect.width > 0 && rect.height > 0; }

// Each starts before the other ends.
bool Overlap(int start, int length, int otherStart, int otherLength) {
    // Both tests are strict, so extents that only touch do not overlap: 0 to 100 and 100 to 150
    // fail on 100 < 100.
    return start < otherStart + otherLength && otherStart < start + length;
}

// The gap from the rectangle to the screen along one axis when the rectangle ends before the
// screen starts or starts after it ends (0 when they touch); none while they overlap. Computed
// in 64 bits so that no sum overflows.
constexpr long long kNoGap = INT_MAX;

// A rectangle from 0 to 100 and a screen starting at 150 give 50; so do a rectangle starting at
// 300 and a screen ending at 250.
long long Gap(int start, int length, int screenStart, int screenLength) {
    const long long end = static_cast<long long>(start) + length;
    const long long screenEnd = static_cast<long long>(screenStart) + screenLength;
    if (end <= screenStart)
        return screenStart - end;
    if (start >= screenEnd)
        return start - screenEnd;
    return kNoGap;
}

// The screen with the smallest gap (the first on ties) when it has an area; none when every gap
// is kNoGap.
std::optional<SVGenericRect<int>> NearestScreen(int count,
                                                const std::function<long long(const SVGenericRect<int>&)>& gapOf) {
    int best = -1;
    // Starting at kNoGap with a strict comparison below means a screen without a gap is never
    // picked, and best stays -1 when there is no other.
    long long bestGap = kNoGap;
    for (int i = 0; i < count; ++i) {
        // The flag is the same true that FindScreenFor passes, so gaps, overlaps and the returned
        // frame all refer to the same kind of frame.
        const long long gap = gapOf(SVGraphics::GetScreenFrame(i, true));
        if (gap < bestGap) {
            bestGap = gap;
            best = i;
        }
    }
    if (best < 0)
        return std::nullopt;
    const SVGenericRect<int> screen = SVGraphics::GetScreenFrame(best, true);
    // Only the winner is tested. When it has no area the whole search gives none, and the caller
    // goes on to its next rule.
    if (!HasArea(screen))
        return std::nullopt;
    return screen;
}

} // namespace

// Tries three rules in turn, each only when the one before found nothing: the largest overlap, the
// nearest screen in line, the nearest in any direction. The first screen is the last resort.
SVGenericRect<int> SVGraphics::FindScreenFor(const SVGenericRect<int>& rect) {
    const int count = GetScreenCount();

    // The screen the rectangle overlaps most, the first on ties.
    int best = -1;
    long long bestArea = 0;
    for (int i = 0; i < count; ++i) {
        const SVGenericRect<int> screen = GetScreenFrame(i, true);
        // The edges are worked out in 64 bits because a position plus a size can exceed an int.
        // The overlap is no wider or higher than the rectangle, so its area fits as well.
        const long long left = std::max<long long>(screen.x, rect.x);
        const long long top = std::max<long long>(screen.y, rect.y);
        const long long right = std::min<long long>(static_cast<long long>(screen.x) + screen.width,
                                                    static_cast<long long>(rect.x) + rect.width);
        const long long bottom = std::min<long long>(static_cast<long long>(screen.y) + screen.height,
                                                     static_cast<long long>(rect.y) + rect.height);
        // Skips screens that are apart or only touch. Without it, two negative differences would
        // multiply to a positive area.
        if (right <= left || bottom <= top)
            continue;
        const long long area = (right - left) * (bottom - top);
        // For a rectangle at x 1900, 100 wide and 50 high, a screen ending at 1920 gets 20 * 50 =
        // 1000 and its right-hand neighbour 80 * 50 = 4000, so the neighbour wins.
        if (area > bestArea) {
            bestArea = area;
            best = i;
        }
    }
    if (best >= 0)
        return GetScreenFrame(best, true);

    // The nearest screen in line with the rectangle: above or below it while their horizontal
    // extents overlap, or beside it while their vertical extents overlap.
    if (const std::optional<SVGenericRect<int>> screen = NearestScreen(count, [&rect](const SVGenericRect<int>& frame) {
            long long gap = kNoGap;
            // A 100 by 100 rectangle at (0, 1200) shares columns with a 1920 by 1080 screen at the
            // origin, so its gap is 1200 - 1080 = 120.
            if (Overlap(rect.x, rect.width, frame.x, frame.width))
                gap = Gap(rect.y, rect.height, frame.y, frame.height);
            // The smaller gap counts should both extents overlap; kNoGap is the largest value Gap
            // is compared with, so min drops it.
            if (Overlap(rect.y, rect.height, frame.y, frame.height))
                gap = std::min(gap, Gap(rect.x, rect.width, frame.x, frame.width));
            return gap;
        }))
        return *screen;

    // The nearest screen in any direction, by the smaller of the positive gaps.
    if (const std::optional<SVGenericRect<int>> screen = NearestScreen(count, [&rect](const SVGenericRect<int>& frame) {
            // Meant for screens lying diagonally, which the rule above leaves at kNoGap.
            long long gap = kNoGap;
            const long long vertical = Gap(rect.y, rect.height, frame.y, frame.height);
            // A gap of 0 is passed over here, so an axis on which the two merely touch does not
            // decide the distance.
            if (vertical > 0 && vertical != kNoGap)
                gap = vertical;
            const long long horizontal = Gap(rect.x, rect.width, frame.x, frame.width);
            // A rectangle at (2000, 1200) and a 1920 by 1080 screen at the origin have gaps of 120
            // down and 80 across; the screen counts as 80 away.
            if (horizontal > 0 && horizontal != kNoGap)
                gap = std::min(gap, horizontal);
            return gap;
        }))
        return *screen;
    // Reached, for example, when there are no screens, or when an empty rectangle lies inside the
    // only one and so has neither overlap nor gap. Without a factory the result is an empty
    // rectangle.
    return GetScreenFrame(0, true);
}

// Moves the rectangle and never resizes it, each axis on its own. The result lies inside the
// bounds only if the rectangle is no larger than they are. With bounds from 0 to 1080, a rectangle
// at y 900 and 300 high ends at 1200 and is moved up to 780.
SVGenericRect<int> SVGraphics::ConstrainToBounds(const SVGenericRect<int>& rect, const SVGenericRect<int>& bounds) {
    SVGenericRect<int> result = rect;
    if (rect.y < bounds.y)
        result.y = bounds.y;
    else if (rect.y + rect.height > bounds.y + bounds.height)
        result.y = bounds.y + bounds.height - rect.height;
    if (rect.x < bounds.x)
        result.x = bounds.x;
    else if (rect.x + rect.width > bounds.x + bounds.width)
        result.x = bounds.x + bounds.width - rect.width;
    return result;
}

SVGenericRect<int> SVGraphics::ConstrainToDesktop(const SVGenericRect<int>& rect) {
    // Without a factory the bounds are empty and at the origin, so there is no desktop to fit
    // into.
    return ConstrainToBounds(rect, GetDesktopBounds(true));
}

SVGenericRect<int> SVGraphics::CenterOnDesktop(const SVGenericRect<int>& rect, int mode) {
    const SVGenericRect<int> desktop = GetDesktopBounds(true);
    const int x = (desktop.width - rect.width) / 2;
    // The | 2 keeps the divisor from being zero and makes mode 0 centre the rectangle. With 600
    // units to spare, mode 0 divides by 2 and leaves 300 above it; mode 1 divides by 3 and leaves
    // 200, which sets it higher.
    const int y = (desktop.height - rect.height) / (mode | 2);
    // The offsets are relative to the desktop, so its origin is added for desktops that do not
    // start at (0, 0).
    return SVGenericRect<int>(desktop.x + x, desktop.y + y, rect.width, rect.height);
}
