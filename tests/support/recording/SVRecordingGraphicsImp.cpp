/*
 * Turns graphics calls into lines of text in a shared log, and answers queries from stored fields
 * and simple arithmetic instead of a real device. The Describe overloads give each argument its
 * text form, and Record appends the finished line; glyph runs, clip regions and the antialias
 * switch go through push functions of the log itself. Setters store their value as well as logging
 * it, so later queries can return it. Text measuring depends on a fixed width per UTF-16 unit and
 * a fixed line height, which makes layouts repeatable whatever fonts are installed.
 */
#include "support/recording/SVRecordingGraphicsImp.h"

#include "core/graphics/SVBitmap.h"
#include "core/graphics/SVBrush.h"
#include "core/graphics/SVGlyphRun.h"
#include "core/graphics/SVGraphics.h"
#include "core/graphics/SVPen.h"
#include "core/strings/SVEncodings.h"
#include "core/text/formats/SVAttributedString.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/regions/SVRegion.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstddef>
#include <cstdio>
#include <vector>

namespace {

// gLive rises and falls with the objects, while gNumbers only rises, so a number is not given to a
// second object after the first is destroyed.
std::atomic<int> gLive{0};
std::atomic<int> gNumbers{0};

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string Flag(bool value) { return value ? "true" : "false"; }

} // namespace

namespace sv::test {

std::string Describe(const SVGenericPoint<int>& point) {
    return "(" + std::to_string(point.x) + "," + std::to_string(point.y) + ")";
}

// Braces mark a rectangle and round brackets a point, so the two stay distinct within a line: a 10
// by 20 rectangle at the origin reads {0,0,10,20}.
std::string Describe(const SVGenericRect<int>& rect) {
    return "{" + std::to_string(rect.x) + "," + std::to_string(rect.y) + "," + std::to_string(rect.width) + "," +
           std::to_string(rect.height) + "}";
}

std::string Describe(const SVColor& color) {
    return "rgb(" + std::to_string(color.GetRed()) + "," + std::to_string(color.GetGreen()) + "," +
           std::to_string(color.GetBlue()) + ")";
}

std::string Describe(const SVPen& pen) {
    std::string text = "pen " + std::to_string(pen.GetSize().x) + "x" + std::to_string(pen.GetSize().y) + " " +
                       Describe(pen.GetColor()) + " style " + std::to_string(pen.GetStyle());
    // A pen without dashes ends at its style; the dash lengths and the phase appear only when
    // there are dashes.
    if (pen.HasDashes()) {
        text += " dashes";
        for (double length : pen.GetDashes()) {
            text += ' ';
            text += Number(length);
        }
        text.append(" phase ").append(Number(pen.GetDashPhase()));
    }
    return text;
}

std::string Describe(const SVGlyphRun& run) {
    // An invalid run with fewer positions than glyphs shows the missing ones at 0,0, as the log does.
    std::vector<SVGlyphPosition> positions(run.positions.begin(),
                                           run.positions.begin() + std::ptrdiff_t(std::min(run.positions.size(),
                                                                                           run.glyphs.size())));
    // AppendGlyphRun gets one count for both arrays, so positions must be exactly as long as
    // glyphs. With 5 glyphs and 3 positions, 3 are copied and 2 zero ones added; with 3 glyphs and
    // 5 positions, the last 2 are left out.
    positions.resize(run.glyphs.size());
    std::string text;
    AppendGlyphRun(text, run.family, run.size, run.color, run.glyphs.data(), positions.data(), run.glyphs.size(),
                   run.text.data(), run.text.size(), run.rightToLeft);
    return text;
}

std::string Number(double value) {
    std::string text;
    AppendNumber(text, value);
    return text;
}

std::string Describe(const SVBrush& brush) {
    if (brush.IsTransparent())
        return "brush transparent";
    return "brush " + Describe(brush.GetColor()) + " pattern " + std::to_string(brush.GetPattern());
}

std::string Describe(const SVFontSpec& spec) {
    // The longest result is "0x", 16 hex digits and the terminator, 19 characters, so a 64-bit
    // style fits.
    char style[32];
    std::snprintf(style, sizeof style, "0x%llX", static_cast<unsigned long long>(spec.GetStyle()));
    return "font " + Quoted(spec.GetName()) + " " + std::to_string(spec.GetSize()) + " " + style;
}

} // namespace sv::test

using sv::test::Describe;

// A null log is replaced by a new one, so mLog can be used without a check everywhere else.
// Objects given the same log add their lines to it in the order of the calls, which shows how
// drawing on several surfaces interleaves.
SVRecordingGraphicsImp::SVRecordingGraphicsImp(std::shared_ptr<Log> log)
    : mLog(log ? std::move(log) : std::make_shared<Log>()), mNumber(++gNumbers) {
    ++gLive;
}

SVRecordingGraphicsImp::~SVRecordingGraphicsImp() { --gLive; }

int SVRecordingGraphicsImp::GetLiveCount() { return gLive.load(); }

void SVRecordingGraphicsImp::Record(const std::string& line) { mLog->push_back(line); }

// Empty text has no height either, so it measures 0 by 0. With a unit width of 7, "abc" is 21
// wide; a character that needs a surrogate pair counts as two units.
SVGenericDimension<int> SVRecordingGraphicsImp::Measure(const std::string& text) const {
    return SVGenericDimension<int>(sv::UTF16Length(text) * mUnitWidth, text.empty() ? 0 : mLineHeight);
}

void SVRecordingGraphicsImp::Prepare() { Record("Prepare"); }

bool SVRecordingGraphicsImp::CreateBitmap(const SVGenericRect<int>& rect) {
    const bool made = rect.width > 0 && rect.height > 0;
    // Once a bitmap has been made the flag stays set, even if a later call with an empty rectangle
    // returns false.
    mHasBitmap = mHasBitmap || made;
    Record("CreateBitmap " + Describe(rect) + " -> " + Flag(made));
    return made;
}

void SVRecordingGraphicsImp::DrawLine(const SVGenericPoint<int>& from, const SVGenericPoint<int>& to,
                                      const SVPen& pen) {
    Record("DrawLine " + Describe(from) + " " + Describe(to) + " " + Describe(pen));
}

void SVRecordingGraphicsImp::DrawPolyline(const std::list<SVLineSegment>& segments, const SVPen& pen) {
    Record("DrawPolyline " + std::to_string(segments.size()) + " " + Describe(pen));
    // The line is recorded before the base class runs, so whatever the base draws through other
    // overrides follows it in the log.
    SVGraphicsImp::DrawPolyline(segments, pen);
}

void SVRecordingGraphicsImp::DrawEllipse(const SVGenericRect<int>& rect, const SVPen& pen, const SVBrush& brush) {
    Record("DrawEllipse " + Describe(rect) + " " + Describe(pen) + " " + Describe(brush));
}

void SVRecordingGraphicsImp::DrawBitmap(const SVBitmap& bitmap, const SVGenericRect<int>& rect) {
    // Only the size identifies the bitmap; two bitmaps of equal size give the same line whatever
    // their pixels.
    const SVGenericDimension<int> size = bitmap.GetSize();
    Record("DrawBitmap " + std::to_string(size.width) + "x" + std::to_string(size.height) + " " + Describe(rect));
}

void SVRecordingGraphicsImp::DrawImage(int image, const SVGenericRect<int>& rect) {
    Record("DrawImage " + std::to_string(image) + " " + Describe(rect));
}

void SVRecordingGraphicsImp::DrawTintedImage(int image, const SVGenericRect<int>& rect, const SVColor& color,
                                             double radians) {
    char angle[32];
    // to_chars writes the shortest text that reads back as the same double and ignores the locale.
    // It adds no terminator, so the string is built up to written.ptr.
    const std::to_chars_result written = std::to_chars(angle, angle + sizeof angle, radians);
    Record("DrawTintedImage " + std::to_string(image) + " " + Describe(rect) + " " + Describe(color) + " " +
           std::string(angle, written.ptr));
}

namespace {

// The pointer form of dynamic_cast yields null for another kind of implementation, which is then
// shown as "?". A recording source appears by its number, so a copy can be matched to the surface
// it came from.
std::string SourceName(const SVGraphics& source) {
    if (const auto* recording = dynamic_cast<const SVRecordingGraphicsImp*>(source.GetImp()))
        return "#" + std::to_string(recording->GetNumber());
    return "?";
}

} // namespace

void SVRecordingGraphicsImp::DrawOffscreen(const SVGraphics& source, const SVGenericRect<int>& sourceRect,
                                           const SVGenericRect<int>& destinationRect) {
    Record("DrawOffscreen " + SourceName(source) + " " + Describe(sourceRect) + " " + Describe(destinationRect));
}

void SVRecordingGraphicsImp::DrawOffscreenTinted(const SVGraphics& source, const SVGenericRect<int>& sourceRect,
                                                 const SVGenericRect<int>& destinationRect, const SVColor& color) {
    Record("DrawOffscreenTinted " + SourceName(source) + " " + Describe(sourceRect) + " " +
           Describe(destinationRect) + " " + Describe(color));
    SVGraphicsImp::DrawOffscreenTinted(source, sourceRect, destinationRect, color);
}

void SVRecordingGraphicsImp::DrawRegion(const SVRegion& region, const SVPen& pen, const SVBrush& brush) {
    std::string rects;
    // The rectangles are joined without a separator, as their braces already delimit them; an
    // empty region shows as [].
    for (int i = 0; i < region.GetRectCount(); ++i)
        rects += Describe(region.GetRectAt(i));
    Record("DrawRegion [" + rects + "] " + Describe(pen) + " " + Describe(brush));
}

void SVRecordingGraphicsImp::DrawRect(const SVGenericRect<int>& rect, const SVPen& pen, const SVBrush& brush) {
    Record("DrawRect " + Describe(rect) + " " + Describe(pen) + " " + Describe(brush));
}

void SVRecordingGraphicsImp::DrawGradient(const SVGenericRect<int>& rect, const SVGenericPoint<int>& start,
                                          const SVGenericPoint<int>& end, const SVColor& first,
                                          const SVColor& second) {
    Record("DrawGradient " + Describe(rect) + " " + Describe(start) + " " + Describe(end) + " " + Describe(first) +
           " " + Describe(second));
}

void SVRecordingGraphicsImp::DrawRoundRect(const SVGenericRect<int>& rect, const SVGenericPoint<int>& radii,
                                           const SVPen& pen, const SVBrush& brush) {
    Record("DrawRoundRect " + Describe(rect) + " " + Describe(radii) + " " + Describe(pen) + " " + Describe(brush));
}

void SVRecordingGraphicsImp::FillRect(const SVGenericRect<int>& rect, const SVColor& color) {
    Record("FillRect " + Describe(rect) + " " + Describe(color));
}

void SVRecordingGraphicsImp::Reserved1() { Record("Reserved1"); }

void SVRecordingGraphicsImp::DrawFieldFrame(const SVGenericRect<int>& rect) {
    Record("DrawFieldFrame " + Describe(rect));
}

void SVRecordingGraphicsImp::DrawText(const std::string& text, const SVGenericPoint<int>& point,
                                      const SVFontSpec& spec, bool truncate) {
    Record("DrawText " + Quoted(text) + " " + Describe(point) + " " + Describe(spec) + " " + Flag(truncate));
}

void SVRecordingGraphicsImp::DrawGlyphRun(const SVGlyphRun& run) { mLog->PushGlyphRun(run); }

void SVRecordingGraphicsImp::DrawTextInRect(const std::string& text, const SVGenericRect<int>& rect, int alignment,
                                            const SVFontSpec& spec, bool truncate) {
    Record("DrawTextInRect " + Quoted(text) + " " + Describe(rect) + " " + std::to_string(alignment) + " " +
           Describe(spec) + " " + Flag(truncate));
}

void SVRecordingGraphicsImp::DrawAttributedText(const SVAttributedString& text, const SVGenericRect<int>& rect,
                                                int alignment, bool truncate) {
    Record("DrawAttributedText " + Quoted(text.GetText()) + " " + std::to_string(text.GetRuns().size()) + " runs " +
           Describe(rect) + " " + std::to_string(alignment) + " " + Flag(truncate));
    // As with DrawPolyline, the summary line comes first and the base class then does its own
    // work.
    SVGraphicsImp::DrawAttributedText(text, rect, alignment, truncate);
}

void SVRecordingGraphicsImp::DrawRotatedText(const std::string& text, const SVGenericRect<int>& rect, int alignment,
                                             const SVFontSpec& spec, int degrees) {
    Record("DrawRotatedText " + Quoted(text) + " " + Describe(rect) + " " + std::to_string(alignment) + " " +
           Describe(spec) + " " + std::to_string(degrees));
    SVGraphicsImp::DrawRotatedText(text, rect, alignment, spec, degrees);
}

SVGenericRect<int> SVRecordingGraphicsImp::RectFromEdges(int left, int top, int right, int bottom) {
    // The result is computed before recording, unlike in the drawing calls, because the line
    // includes it.
    const SVGenericRect<int> rect = SVGraphicsImp::RectFromEdges(left, top, right, bottom);
    Record("RectFromEdges " + std::to_string(left) + " " + std::to_string(top) + " " + std::to_string(right) + " " +
           std::to_string(bottom) + " -> " + Describe(rect));
    return rect;
}

bool SVRecordingGraphicsImp::CanDraw() {
    Record("CanDraw");
    return true;
}

SVGenericRect<int> SVRecordingGraphicsImp::GetClipBounds() {
    Record("GetClipBounds");
    return mBounds;
}

int SVRecordingGraphicsImp::GetMode() {
    Record("GetMode");
    return mMode;
}

// The font is logged but has no influence on the answer: every font gets the same metrics.
SVFontMetrics SVRecordingGraphicsImp::GetFontMetrics(const SVFontSpec& spec) {
    Record("GetFontMetrics " + Describe(spec));
    return mMetrics;
}

SVGenericPoint<int> SVRecordingGraphicsImp::GetOrigin() {
    Record("GetOrigin");
    return mOrigin;
}

SVGenericRect<int> SVRecordingGraphicsImp::GetBounds() {
    Record("GetBounds");
    return mBounds;
}

SVGenericPoint<int> SVRecordingGraphicsImp::GetDeviceOrigin() {
    Record("GetDeviceOrigin");
    return mOrigin;
}

int SVRecordingGraphicsImp::GetScale() {
    Record("GetScale");
    return mScale;
}

void SVRecordingGraphicsImp::Reserved2() { Record("Reserved2"); }

bool SVRecordingGraphicsImp::IsPrinting() {
    Record("IsPrinting");
    return mPrinting;
}

void SVRecordingGraphicsImp::SetClipRegion(const SVRegion& region) {
    // The region is reduced to its bounding rectangle, so two regions of different shape but equal
    // bounds give the same line.
    mClipBounds = region.GetBounds();
    mLog->PushRect("SetClipRegion ", mClipBounds);
}

void SVRecordingGraphicsImp::SetMode(int mode) {
    mMode = mode;
    Record("SetMode " + std::to_string(mode));
}

void SVRecordingGraphicsImp::OffsetOrigin(const SVGenericPoint<int>& point) {
    mOrigin = point;
    Record("OffsetOrigin " + Describe(point));
}

void SVRecordingGraphicsImp::SetBounds(const SVGenericRect<int>& rect) {
    mBounds = rect;
    Record("SetBounds " + Describe(rect));
}

void SVRecordingGraphicsImp::SetDeviceOrigin(const SVGenericPoint<int>& point) {
    mOrigin = point;
    Record("SetDeviceOrigin " + Describe(point));
}

void SVRecordingGraphicsImp::SetScale(int thousandths) {
    mScale = thousandths;
    Record("SetScale " + std::to_string(thousandths));
}

// The new level starts with a copy of the current blend mode. From [normal], saving gives [normal,
// normal], setting multiply gives [normal, multiply], and restoring returns to [normal]. The other
// stored settings have no entry per level here.
void SVRecordingGraphicsImp::SaveState() {
    ++mSaveDepth;
    mBlendModes.push_back(mBlendModes.back());
    Record("SaveState");
}

void SVRecordingGraphicsImp::RestoreState() {
    // A restore without a matching save leaves the depth at 0 and keeps the bottom blend mode,
    // because back() needs at least one entry. The line is still recorded, so the extra call shows
    // in the log.
    mSaveDepth = std::max(0, mSaveDepth - 1);
    if (mBlendModes.size() > 1)
        mBlendModes.pop_back();
    Record("RestoreState");
}

void SVRecordingGraphicsImp::SetAntialias(bool on) {
    mAntialias = on;
    mLog->PushLiteral(on ? "SetAntialias true" : "SetAntialias false");
}

void SVRecordingGraphicsImp::SetBlendMode(SVBlendMode mode) {
    // Only the top level changes; the modes of outer levels wait below it for RestoreState.
    mBlendModes.back() = mode;
    // Indexed by the enum's value, so the names must follow the order of SVBlendMode, and a mode
    // added there needs a name here or the index runs past the array.
    static const char* const names[] = {"normal", "multiply", "exclusion"};
    Record(std::string("SetBlendMode ") + names[static_cast<int>(mode)]);
}

// Leaves no line in the log, unlike GetMode and the other state queries around it.
SVBlendMode SVRecordingGraphicsImp::GetBlendMode() { return mBlendModes.back(); }

bool SVRecordingGraphicsImp::IsFlipped() {
    Record("IsFlipped");
    return mFlipped;
}

void SVRecordingGraphicsImp::SetFlipped(bool flipped) {
    mFlipped = flipped;
    Record("SetFlipped " + Flag(flipped));
}

// The size comes from the text alone; the font only appears in the log.
SVGenericDimension<int> SVRecordingGraphicsImp::MeasureText(const std::string& text, const SVFontSpec& spec) {
    Record("MeasureText " + Quoted(text) + " " + Describe(spec));
    return Measure(text);
}

SVGenericDimension<int> SVRecordingGraphicsImp::MeasureAttributedText(const SVAttributedString& text) {
    Record("MeasureAttributedText " + Quoted(text.GetText()));
    return Measure(text.GetText());
}

SVGenericDimension<int> SVRecordingGraphicsImp::MeasureTextInBox(const std::string& text, const SVFontSpec& spec,
                                                                 const SVGenericRect<int>& box) {
    Record("MeasureTextInBox " + Quoted(text) + " " + Describe(spec) + " " + Describe(box));
    const SVGenericDimension<int> line = Measure(text);
    // A box without width is treated as a single line, which also keeps the division below from
    // dividing by zero. The height is capped by the box in either case.
    if (box.width <= 0 || line.width <= box.width)
        return SVGenericDimension<int>(line.width, std::min(line.height, box.height));
    const int lines = (line.width + box.width - 1) / box.width;
    return SVGenericDimension<int>(box.width, std::min(lines * mLineHeight, box.height));
}

std::string SVRecordingGraphicsImp::TruncateText(const std::string& text, int width, const SVFontSpec& spec,
                                                 int mode) {
    Record("TruncateText " + Quoted(text) + " " + std::to_string(width) + " " + Describe(spec) + " " +
           std::to_string(mode));
    std::u16string units = sv::ToUTF16(text);
    if (static_cast<int>(units.size()) * mUnitWidth <= width)
        return text;
    // One unit is set aside for the ellipsis. With a unit width of 10 and a width of 50, a text of
    // 8 units keeps 4 and the ellipsis fills the fifth. A width below two units keeps nothing, so
    // the ellipsis stands alone. The cut is at the end whatever mode says.
    const int keep = std::max(0, width / mUnitWidth - 1);
    units.resize(static_cast<std::size_t>(std::min<int>(keep, static_cast<int>(units.size()))));
    return sv::ToUTF8(units) + "\u2026";
}
