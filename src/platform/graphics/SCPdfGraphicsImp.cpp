/*
 * Turns drawing calls into PDF page operators, appended to the content string the document keeps
 * for the current page. Origin, clip and blend mode are only stored in mState when they are set;
 * the next drawing call compares them, its colours and its pen with mWritten, the record of what
 * the page already has, and writes the differences. Shapes append a path and end it in PaintPath.
 * Text is laid out into placed glyphs, which ShowGlyphs writes as font codes if the document has a
 * font resource for the face and ShowOutlines writes as filled shapes if not. Finish closes the
 * document, and drawing calls after it write nothing.
 */
#include "platform/graphics/SCPdfGraphicsImp.h"

#include "core/graphics/SVBrush.h"
#include "core/graphics/SVFontMetrics.h"
#include "core/graphics/SVGlyphRun.h"
#include "core/graphics/SVPen.h"
#include "core/text/colors/SVColor.h"
#include "core/text/formats/SVAttributedString.h"
#include "core/text/formats/SVFontDesc.h"
#include "platform/graphics/SCBitmap.h"
#include "platform/graphics/SCFontFaceCache.h"
#include "platform/graphics/SCFaceText.h"
#include "platform/graphics/SCGlyphOutline.h"
#include "platform/graphics/SCImageFactory.h"
#include "platform/graphics/SCTextTruncation.h"
#include "platform/pdf/SCPdfDocument.h"
#include "platform/pdf/SCPdfFont.h"
#include "platform/pdf/SCPdfNumber.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// How far a glyph may stand from where the widths in the file put it before its position is
// written as an adjustment: far below what shows, above the widths' rounding.
constexpr double kPlacementTolerance = 0.001;
// The control-point distance of a quarter of a unit circle drawn as one cubic Bézier curve.
constexpr double kQuarterArc = 0.5522847498307936;

// Halves go up on both sides of zero: 2.5 gives 3 and -2.5 gives -2, where std::round would give
// -3. Shifting a value by a whole number therefore shifts its result by the same number.
double RoundHalfUp(double value) {
    return std::floor(value + 0.5);
}

// These are the names PDF itself gives its blend modes, so they must stay spelt this way. A mode
// without a case of its own is drawn as Normal.
const char* BlendName(SVBlendMode mode) {
    switch (mode) {
    case SVBlendMode::kMultiply:
        return "Multiply";
    case SVBlendMode::kExclusion:
        return "Exclusion";
    default:
        return "Normal";
    }
}

// Takes the 16-bit components to PDF's range of 0 to 1, so 65535 becomes exactly 1. Alpha is left
// out because PDF colour operators have no place for it; it goes through UseState.
void Rgb(const SVColor& color, double (&rgb)[3]) {
    rgb[0] = color.GetRed() / 65535.0;
    rgb[1] = color.GetGreen() / 65535.0;
    rgb[2] = color.GetBlue() / 65535.0;
}

// The text each glyph of the run shows: the first glyph of a cluster its cluster's bytes (up to
// the next cluster in text order), text before the first cluster going with the cluster that
// starts lowest; nothing when the clusters do not run one way through the text. Each text goes
// to set(glyph, text); glyphs it is not given for keep theirs empty.
template <class Set>
void GlyphTexts(const SVGlyphRun& run, Set&& set) {
    const std::vector<uint32_t>& starts = run.clusterStarts;
    if (run.text.empty() || starts.size() != run.glyphs.size())
        return;
    const auto textSize = static_cast<uint32_t>(run.text.size());
    // One start outside the text, or one that runs against the run's direction, leaves the whole
    // run without texts. The subtraction further down relies on this order, as next must not lie
    // below from.
    for (std::size_t g = 0; g < starts.size(); ++g)
        if (starts[g] >= textSize ||
            (g > 0 && (run.rightToLeft ? starts[g] > starts[g - 1] : starts[g] < starts[g - 1])))
            return;
    // The ends of the run can be read because DrawGlyphRun has turned away runs without glyphs and
    // the sizes were found equal above.
    const uint32_t lowest = run.rightToLeft ? starts.back() : starts.front();
    for (std::size_t g = 0; g < starts.size();) {
        std::size_t end = g + 1;
        while (end < starts.size() && starts[end] == starts[g])
            ++end;
        // Left to right, starts 2, 2, 5 in a text of 8 bytes give glyph 0 the bytes 0 to 5, glyph
        // 1 nothing and glyph 2 the bytes 5 to 8. Right to left, starts 5, 2, 2 give glyph 0 the
        // bytes 5 to 8 and glyph 1 the bytes 0 to 5, the cluster ending where the one before it in
        // the run starts.
        uint32_t next = textSize;
        if (run.rightToLeft)
            next = g == 0 ? textSize : starts[g - 1];
        else if (end < starts.size())
            next = starts[end];
        const uint32_t from = starts[g] == lowest ? 0 : starts[g];
        set(g, std::string_view(run.text).substr(from, next - from));
        g = end;
    }
}

// A glyph number as two bytes of a literal string, escaped where the string's syntax needs it.
void AppendGlyphCode(std::string& out, unsigned glyph) {
    // High byte first: glyph 0x0128 gives 0x01 and 0x28, and since 0x28 is an opening parenthesis
    // it goes out behind a backslash. Bits above the lower sixteen are dropped.
    for (const unsigned byte : {(glyph >> 8) & 0xFF, glyph & 0xFF}) {
        switch (byte) {
        case '(':
        case ')':
        case '\\':
            out.push_back('\\');
            out.push_back(static_cast<char>(byte));
            break;
        // A bare carriage return in a literal string is read back as a line feed, which would turn
        // the code into another glyph's.
        case '\r':
            out += "\\r";
            break;
        default:
            out.push_back(static_cast<char>(byte));
        }
    }
}

} // namespace

SCPdfGraphicsImp::SCPdfGraphicsImp(const std::string& path, double pageWidth, double pageHeight) {
    // If the file cannot be opened no document is made, so drawing calls do nothing and Finish
    // returns false.
    mFile = std::fopen(path.c_str(), "wb");
    if (!mFile)
        return;
    // The sink keeps a pointer to this object and writes to mFile, so the file has to stay open
    // until the document is done with it; Finish keeps that order.
    Open(std::make_unique<SCPdfDocument>([this](const char* bytes, std::size_t length) {
             if (std::fwrite(bytes, 1, length, mFile) != length)
                 mFileFailed = true;
             // One short write is remembered for good: each later call reports failure too, and
             // Finish returns false.
             return !mFileFailed;
         }),
         pageWidth, pageHeight);
}

SCPdfGraphicsImp::SCPdfGraphicsImp(ByteSink sink, double pageWidth, double pageHeight) {
    if (sink)
        Open(std::make_unique<SCPdfDocument>(std::move(sink)), pageWidth, pageHeight);
}

void SCPdfGraphicsImp::Open(std::unique_ptr<SCPdfDocument> document, double pageWidth, double pageHeight) {
    mDocument = std::move(document);
    mPageWidth = pageWidth;
    mPageHeight = pageHeight;
    mDocument->BeginPage(pageWidth, pageHeight);
    // The bounds are whole numbers with the fraction cut off, so a width of 595.28 gives 595;
    // mPageWidth and mPageHeight keep the exact size for GetClipBounds.
    mBounds = {0, 0, static_cast<int>(pageWidth), static_cast<int>(pageHeight)};
}

// Completes the file if the caller has not. The result is lost here, so a caller who needs to know
// whether writing succeeded has to call Finish first; the second call then finds no document and
// returns at once.
SCPdfGraphicsImp::~SCPdfGraphicsImp() {
    Finish();
}

void SCPdfGraphicsImp::NewPage() {
    NewPage(mPageWidth, mPageHeight);
}

void SCPdfGraphicsImp::NewPage(double pageWidth, double pageHeight) {
    if (!mDocument)
        return;
    mPageWidth = pageWidth;
    mPageHeight = pageHeight;
    mDocument->BeginPage(pageWidth, pageHeight);
    // A new page starts with PDF's default graphics state, so nothing written on the last page
    // counts any more. mState is left alone: origin, clip and blend mode carry over, and the next
    // drawing call writes them again.
    mWritten = Written{};
    mLocal.clear();
    mBounds = {0, 0, static_cast<int>(pageWidth), static_cast<int>(pageHeight)};
}

void SCPdfGraphicsImp::SetInformation(const SCPdfInformation& information) {
    if (mDocument)
        mDocument->SetInformation(information);
}

bool SCPdfGraphicsImp::Finish() {
    if (!mDocument)
        return false;
    // The document is finished before the state flag is looked at, so it is completed even after
    // an unmatched RestoreState, though the result is then false.
    bool good = mDocument->Finish() && !mStateFailed;
    mDocument.reset();
    if (mFile) {
        // fclose stands first so that the file is closed even when good is already false. Its own
        // result counts because it writes out what is still buffered, and a full disk may show
        // only then.
        good = std::fclose(mFile) == 0 && !mFileFailed && good;
        mFile = nullptr;
    }
    return good;
}

// Empty when no face is found for the spec.
std::string SCPdfGraphicsImp::FontFileForSpec(const SVFontSpec& spec) {
    const SCFontFace* font = sv::platform::FaceForSpec(spec);
    return font ? font->file : std::string();
}

// Needs a document, so callers check mDocument first. Several methods hold this reference while
// helpers append through their own call, and the output keeps its order only because both reach
// the same string.
std::string& SCPdfGraphicsImp::Out() {
    return mDocument->Content();
}

void SCPdfGraphicsImp::AppendNumber(double value, int decimals) {
    sv::pdf::AppendNumber(Out(), value, decimals);
}

double SCPdfGraphicsImp::Scaled(double value) const {
    return RoundHalfUp(value * mScale);
}

// Edges are rounded, not sizes, so rectangles that touch still touch after scaling. At scale 1.5,
// x 0 with width 1 covers 0 to 2 and x 1 with width 1 covers 2 to 3: no gap and no overlap. A
// negative width or height is turned round, and the origin is added after the scaling.
SCPdfGraphicsImp::Rect SCPdfGraphicsImp::ScaledRect(const SVGenericRect<int>& rect) const {
    const double left = Scaled(rect.x), top = Scaled(rect.y);
    const double right = Scaled(rect.x + rect.width), bottom = Scaled(rect.y + rect.height);
    return {std::min(left, right) + mState.tx, std::min(top, bottom) + mState.ty, std::abs(right - left),
            std::abs(bottom - top)};
}

// Only adds to the current path; the caller must follow with a painting or clipping operator.
void SCPdfGraphicsImp::AppendRect(const Rect& rect) {
    std::string& out = Out();
    AppendNumber(rect.x);
    out.push_back(' ');
    AppendNumber(rect.y);
    out.push_back(' ');
    AppendNumber(rect.width);
    out.push_back(' ');
    AppendNumber(rect.height);
    out += " re\n";
}

// A frame takes a point to (a*x + c*y + e, b*x + d*y + f). This one only moves it by the origin.
SCPdfGraphicsImp::Frame SCPdfGraphicsImp::TranslationFrame() const {
    return {1, 0, 0, 1, mState.tx, mState.ty};
}

void SCPdfGraphicsImp::SyncClip() {
    if (mWritten.clip == mState.clip)
        return;
    // PDF clips only narrow: a different clip starts again from the page's unclipped state.
    if (mWritten.clipOpen) {
        Out() += "Q\n";
        mWritten = Written{};
    }
    // No clip and an empty clip differ: without a value the whole page shows, while an empty list
    // hides everything.
    if (!mState.clip)
        return;
    // The q keeps the unclipped state so that a later Q can bring it back, as PDF has no operator
    // that widens a clip.
    Out() += "q\n";
    for (const Rect& rect : *mState.clip)
        AppendRect(rect);
    // A clip operator needs a path. A rectangle without area gives it one that lets nothing
    // through.
    if (mState.clip->empty())
        Out() += "0 0 0 0 re\n";
    // The rectangles form one path, so the clip is their union; n ends the path without painting
    // it.
    Out() += "W n\n";
    mWritten.clip = mState.clip;
    mWritten.clipOpen = true;
}

// The record is saved together with the q, because Q takes back the colours, font and other
// settings written in between. Calls must pair with PopLocal and nest within one page.
void SCPdfGraphicsImp::PushLocal() {
    mLocal.push_back(mWritten);
    Out() += "q\n";
}

// Without putting the record back, a later call would leave out a setting that Q has just undone.
// Needs an earlier PushLocal.
void SCPdfGraphicsImp::PopLocal() {
    Out() += "Q\n";
    mWritten = std::move(mLocal.back());
    mLocal.pop_back();
}

void SCPdfGraphicsImp::UseState(double fillAlpha, double strokeAlpha) {
    fillAlpha = std::clamp(fillAlpha, 0.0, 1.0);
    strokeAlpha = std::clamp(strokeAlpha, 0.0, 1.0);
    // A page begins with Normal blending and full alpha, so these need no operator at first. Once
    // another state has been written they have to be selected like any other, or the earlier alpha
    // would stay in force.
    if (mWritten.state == -2 && mState.blend == SVBlendMode::kNormal && fillAlpha == 1 && strokeAlpha == 1)
        return;
    const int state = mDocument->StateResource(BlendName(mState.blend), fillAlpha, strokeAlpha);
    if (state == mWritten.state)
        return;
    mWritten.state = state;
    Out() += "/G";
    sv::pdf::AppendInteger(Out(), state);
    Out() += " gs\n";
}

void SCPdfGraphicsImp::UseFill(const SVColor& color) {
    UseColor(color, mWritten.fill, "rg\n");
}

void SCPdfGraphicsImp::UseStroke(const SVColor& color) {
    UseColor(color, mWritten.stroke, "RG\n");
}

// The second argument is the fill or stroke entry in mWritten; it is compared and then updated in
// place. Lower-case operators set the fill colour and upper-case ones the stroke colour, which PDF
// keeps apart.
void SCPdfGraphicsImp::UseColor(const SVColor& color, double (&written)[3], const char* op) {
    double rgb[3];
    Rgb(color, rgb);
    if (std::equal(rgb, rgb + 3, written))
        return;
    std::copy(rgb, rgb + 3, written);
    for (const double value : rgb) {
        AppendNumber(value, 4);
        Out().push_back(' ');
    }
    Out() += op;
}

void SCPdfGraphicsImp::UseLineWidth(double width) {
    if (width == mWritten.lineWidth)
        return;
    mWritten.lineWidth = width;
    AppendNumber(width);
    Out() += " w\n";
}

// An empty list is written as well when a pattern was in force: "[] 0 d" is how PDF goes back to a
// solid line.
void SCPdfGraphicsImp::UseDashes(const std::vector<double>& dashes, double phase) {
    if (dashes == mWritten.dashes && phase == mWritten.dashPhase)
        return;
    mWritten.dashes = dashes;
    mWritten.dashPhase = phase;
    Out() += "[";
    for (std::size_t i = 0; i < dashes.size(); ++i) {
        if (i > 0)
            Out().push_back(' ');
        AppendNumber(dashes[i]);
    }
    Out() += "] ";
    AppendNumber(phase);
    Out() += " d\n";
}

// Ends the path the caller has just appended. A transparent brush leaves out the fill and a pen of
// width 0 the stroke.
void SCPdfGraphicsImp::PaintPath(const SVPen& pen, const SVBrush& brush, bool penDashes) {
    const bool fill = !brush.IsTransparent();
    const bool stroke = pen.GetSize().x > 0;
    // The part that is not painted counts as alpha 1, so that its colour does not call for a state
    // of its own.
    UseState(fill ? brush.GetColor().GetAlpha() : 1, stroke ? pen.GetColor().GetAlpha() : 1);
    if (fill)
        UseFill(brush.GetColor());
    if (stroke) {
        UseStroke(pen.GetColor());
        UseLineWidth(pen.GetSize().x);
        std::vector<double> dashes;
        double phase = 0;
        if (penDashes && pen.HasDashes()) {
            for (const double length : pen.GetDashes())
                dashes.push_back(length * mScale);
            phase = pen.GetDashPhase() * mScale;
        } else if (pen.GetStyle() == SVPen::kDashed) {
            // With penDashes a dashed pen draws 2 on and 6 off, both times mScale. Without it, as
            // DrawRect asks, the pen's own dash lengths are passed over and a dashed pen draws 3
            // on and 3 off at any scale.
            dashes = penDashes ? std::vector<double>{2 * mScale, 6 * mScale} : std::vector<double>{3, 3};
        }
        UseDashes(dashes, phase);
    }
    // B fills and then strokes, so the line lies over the fill's edge. With neither part, n still
    // has to drop the path, or it would run into the next one.
    Out() += fill && stroke ? "B\n" : fill ? "f\n" : stroke ? "S\n" : "n\n";
}

void SCPdfGraphicsImp::DrawLine(const SVGenericPoint<int>& from, const SVGenericPoint<int>& to, const SVPen& pen) {
    DrawPolyline({SVLineSegment{from, to}}, pen);
}

void SCPdfGraphicsImp::DrawPolyline(const std::list<SVLineSegment>& segments, const SVPen& pen) {
    if (!mDocument || segments.empty())
        return;
    SyncClip();
    std::string& out = Out();
    auto point = [this, &out](const SVGenericPoint<int>& p, const char* op) {
        AppendNumber(Scaled(p.x) + mState.tx);
        out.push_back(' ');
        AppendNumber(Scaled(p.y) + mState.ty);
        out += op;
    };
    // All segments make one connected path, so joins and dashes run on through the corners. Where
    // a segment does not start at the end of the one before, the gap is drawn too: 0 to 10
    // followed by 20 to 30 also draws 10 to 20.
    point(segments.front().from, " m\n");
    for (const SVLineSegment& segment : segments) {
        point(segment.from, " l\n");
        point(segment.to, " l\n");
    }
    PaintPath(pen, SVBrush::Transparent(), true);
}

void SCPdfGraphicsImp::DrawEllipse(const SVGenericRect<int>& rect, const SVPen& pen, const SVBrush& brush) {
    if (!mDocument)
        return;
    const double w = Scaled(rect.x + rect.width) - Scaled(rect.x), h = Scaled(rect.y + rect.height) - Scaled(rect.y);
    // Tested after rounding, so a small ellipse whose edges fall on the same unit is left out.
    if (w == 0 || h == 0)
        return;
    SyncClip();
    const double cx = Scaled(rect.x) + w / 2 + mState.tx, cy = Scaled(rect.y) + h / 2 + mState.ty;
    // The curves' control points lie kx and ky from the axis points: for a radius of 10, about
    // 5.52.
    const double rx = w / 2, ry = h / 2, kx = rx * kQuarterArc, ky = ry * kQuarterArc;
    std::string& out = Out();
    auto numbers = [this, &out](std::initializer_list<double> values, const char* op) {
        for (const double value : values) {
            AppendNumber(value);
            out.push_back(' ');
        }
        out += op;
    };
    // From the right-hand point through the bottom, left and top, as the angle grows downwards.
    numbers({cx + rx, cy}, "m\n");
    numbers({cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry}, "c\n");
    numbers({cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy}, "c\n");
    numbers({cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry}, "c\n");
    numbers({cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy}, "c\n");
    out += "h\n";
    PaintPath(pen, brush, true);
}

void SCPdfGraphicsImp::DrawImage(int number, const SVGenericRect<int>& rect) {
    if (!mDocument || number < 0 || number >= static_cast<int>(SCImageFactory::kImageCount))
        return;
    auto& factory = SCImageFactory::GetInstance();
    // Without a factory the image is null and nothing is drawn.
    const QImage image = factory ? factory->GetImage(static_cast<unsigned>(number)) : QImage();
    if (image.isNull())
        return;
    SVGenericRect<int> target = rect;
    // Only when both sides are 0 does the image take its natural size, counted in
    // device-independent units: 32 pixels at a pixel ratio of 2 give 16.
    if (target.width == 0 && target.height == 0) {
        target.width = static_cast<int>(image.deviceIndependentSize().width());
        target.height = static_cast<int>(image.deviceIndependentSize().height());
    }
    PaintImage(image, target);
}

void SCPdfGraphicsImp::DrawBitmap(const SVBitmap& bitmap, const SVGenericRect<int>& rect) {
    // Pixels can be read only from this platform's own bitmap class; any other kind is passed
    // over.
    const auto* own = dynamic_cast<const SCBitmap*>(&bitmap);
    if (!mDocument || !own || rect.width <= 0 || rect.height <= 0)
        return;
    PaintImage(own->GetImage(), rect);
}

void SCPdfGraphicsImp::PaintImage(const QImage& original, const SVGenericRect<int>& target) {
    if (original.isNull())
        return;
    // This format holds four 8-bit channels with colours not multiplied by alpha. The file takes
    // colour and alpha as separate planes, so premultiplied colours would come out too dark where
    // the image is partly transparent.
    const QImage image = original.convertToFormat(QImage::Format_ARGB32);
    const int width = image.width(), height = image.height();
    std::string rgb, alpha;
    rgb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    alpha.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    bool opaque = true;
    std::size_t at = 0;
    for (int y = 0; y < height; ++y) {
        // Rows are fetched one by one because a QImage may pad them, while the two output strings
        // are packed without gaps.
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x, ++at) {
            rgb[at * 3] = static_cast<char>(qRed(line[x]));
            rgb[at * 3 + 1] = static_cast<char>(qGreen(line[x]));
            rgb[at * 3 + 2] = static_cast<char>(qBlue(line[x]));
            alpha[at] = static_cast<char>(qAlpha(line[x]));
            opaque = opaque && qAlpha(line[x]) == 255;
        }
    }
    // An empty alpha string stands for an image that is opaque throughout, which then needs no
    // mask.
    if (opaque)
        alpha.clear();
    // The key comes from the original because a conversion can yield a new image with a new key on
    // each call, and the same picture could then not be recognised when drawn again.
    const int resource = mDocument->ImageResource(static_cast<std::uint64_t>(original.cacheKey()), width, height,
                                                  rgb, alpha);
    SyncClip();
    // Transparency comes from the image's own alpha, so the state adds none; the blend mode still
    // applies.
    UseState(1, 1);
    const double x = Scaled(target.x) + mState.tx, y = Scaled(target.y) + mState.ty;
    const double w = Scaled(target.x + target.width) - Scaled(target.x);
    const double h = Scaled(target.y + target.height) - Scaled(target.y);
    // The image fills the unit square with its first row at the top.
    PushLocal();
    std::string& out = Out();
    // PDF puts an image's first row at 1 in the unit square, while y grows downwards here. With y
    // 100 and h 20 the matrix has -20 and 120, so the first row lands at 100 and the last edge at
    // 120. The local state keeps this matrix from what is drawn next.
    AppendNumber(w);
    out += " 0 0 ";
    AppendNumber(-h);
    out.push_back(' ');
    AppendNumber(x);
    out.push_back(' ');
    AppendNumber(y + h);
    out += " cm /Im";
    sv::pdf::AppendInteger(out, resource);
    out += " Do\n";
    PopLocal();
}

void SCPdfGraphicsImp::DrawRegion(const SVRegion& region, const SVPen& pen, const SVBrush& brush) {
    if (!mDocument)
        return;
    SyncClip();
    // All rectangles go into one path and are painted once, so a half-transparent brush does not
    // darken where they overlap.
    for (int i = 0; i < region.GetRectCount(); ++i)
        AppendRect(ScaledRect(region.GetRectAt(i)));
    PaintPath(pen, brush, true);
}

void SCPdfGraphicsImp::DrawRect(const SVGenericRect<int>& rect, const SVPen& pen, const SVBrush& brush) {
    if (!mDocument)
        return;
    SyncClip();
    AppendRect(ScaledRect(rect));
    PaintPath(pen, brush, false);
}

void SCPdfGraphicsImp::DrawGradient(const SVGenericRect<int>& rect, const SVGenericPoint<int>& start,
                                    const SVGenericPoint<int>& end, const SVColor& first, const SVColor& second) {
    if (!mDocument)
        return;
    const double coords[4] = {start.x + mState.tx, start.y + mState.ty, end.x + mState.tx, end.y + mState.ty};
    double from[3], to[3];
    // The colours change places: second is handed over as the one to start from and first as the
    // one to end on. Their alpha plays no part, as Rgb does not read it.
    Rgb(second, from);
    Rgb(first, to);
    const int shading = mDocument->ShadingResource(coords, from, to);
    SyncClip();
    UseState(1, 1);
    PushLocal();
    AppendRect({rect.x + mState.tx, rect.y + mState.ty, static_cast<double>(rect.width),
                static_cast<double>(rect.height)});
    // The sh operator paints everything inside the current clip, so the rectangle is made the clip
    // first, and PopLocal takes it away again.
    Out() += "W n /Sh";
    sv::pdf::AppendInteger(Out(), shading);
    Out() += " sh\n";
    PopLocal();
}

void SCPdfGraphicsImp::DrawRoundRect(const SVGenericRect<int>& rect, const SVGenericPoint<int>& radii,
                                     const SVPen& pen, const SVBrush& brush) {
    if (!mDocument)
        return;
    SyncClip();
    const double x = Scaled(rect.x) + mState.tx, y = Scaled(rect.y) + mState.ty;
    const double w = Scaled(rect.x + rect.width) - Scaled(rect.x), h = Scaled(rect.y + rect.height) - Scaled(rect.y);
    // A radius stops at half the side, or opposite corners would overlap: 20 on a width of 30
    // becomes 15, which leaves no straight part on that side.
    const double rx = std::min<double>(radii.x, w / 2), ry = std::min<double>(radii.y, h / 2);
    std::string& out = Out();
    auto numbers = [this, &out](std::initializer_list<double> values, const char* op) {
        for (const double value : values) {
            AppendNumber(value);
            out.push_back(' ');
        }
        out += op;
    };
    // Each corner a quarter of an ellipse from its angle on (the angle grows downwards), joined
    // by straight sides.
    auto corner = [&](double cx, double cy, double from, bool first) {
        // The control points lie along the tangents at both ends. At -90 degrees the curve starts
        // at the corner's top, and its first control point lies to the right of it by kQuarterArc
        // times rx.
        const double to = from + M_PI / 2;
        const double x0 = cx + rx * std::cos(from), y0 = cy + ry * std::sin(from);
        const double x3 = cx + rx * std::cos(to), y3 = cy + ry * std::sin(to);
        numbers({x0, y0}, first ? "m\n" : "l\n");
        numbers({x0 - kQuarterArc * rx * std::sin(from), y0 + kQuarterArc * ry * std::cos(from),
                 x3 + kQuarterArc * rx * std::sin(to), y3 - kQuarterArc * ry * std::cos(to), x3, y3},
                "c\n");
    };
    // Top right, bottom right, bottom left, top left: each corner ends where the next straight
    // side begins, and the closing h draws the top side.
    corner(x + w - rx, y + ry, -M_PI / 2, true);
    corner(x + w - rx, y + h - ry, 0, false);
    corner(x + rx, y + h - ry, M_PI / 2, false);
    corner(x + rx, y + ry, M_PI, false);
    out += "h\n";
    PaintPath(pen, brush, true);
}

void SCPdfGraphicsImp::FillRect(const SVGenericRect<int>& rect, const SVColor& color) {
    if (!mDocument)
        return;
    SyncClip();
    UseState(color.GetAlpha(), 1);
    UseFill(color);
    AppendRect(ScaledRect(rect));
    Out() += "f\n";
}

// The width is in page units, as the size is scaled before measuring; 0 without a document.
double SCPdfGraphicsImp::MeasureTextWidth(const std::string& text, const SVFontSpec& spec) const {
    return mDocument ? sv::platform::FaceTextWidth(spec, text, spec.GetSize() * mScale) : 0;
}

void SCPdfGraphicsImp::ShowGlyphs(int font, double size, const SVColor& color, const Frame& frame,
                                  const PlacedGlyph* glyphs, std::size_t count) {
    if (count == 0 || font < 0 || size <= 0)
        return;
    SCPdfFont& face = mDocument->Font(font);
    SyncClip();
    UseState(color.GetAlpha(), 1);
    UseFill(color);
    std::string& out = Out();
    out += "BT\n";
    // Font and size belong to the graphics state and outlast the text object, so they are written
    // only when they change.
    if (mWritten.font != font || mWritten.fontSize != size) {
        mWritten.font = font;
        mWritten.fontSize = size;
        out += "/F";
        sv::pdf::AppendInteger(out, font);
        out.push_back(' ');
        AppendNumber(size);
        out += " Tf\n";
    }
    // Widths come in millionths of the font size: 500000 at size 12 is 6 units.
    const double perMillionth = size / 1e6;
    bool lineOpen = false;
    bool stringOpen = false;
    // pen follows where a PDF reader will stand after each glyph, worked out from the widths and
    // the numbers as written, so that only real differences lead to an adjustment.
    double pen = 0, lineY = 0;
    for (std::size_t g = 0; g < count; ++g) {
        const PlacedGlyph& glyph = glyphs[g];
        const double width = static_cast<double>(face.WidthMillionths(glyph.glyph)) * perMillionth;
        // A glyph at another height needs a new matrix, because the numbers inside TJ move the pen
        // only along the line.
        if (!lineOpen || glyph.y != lineY) {
            if (lineOpen)
                out += stringOpen ? ")] TJ\n" : "] TJ\n";
            // Layouts that space glyphs evenly apart from their widths (fixed-pitch text set at
            // whole points) get that difference as character spacing, not one adjustment each.
            double spacing = 0;
            // The first two glyphs of a line set its spacing. With a width of 6.6 and an advance
            // of 7 it is 0.4, and the glyphs after them need no adjustment if they keep that
            // advance. It is rounded to the six decimals written, so that pen matches the file.
            if (g + 1 < count && glyphs[g + 1].y == glyph.y) {
                spacing = std::round((glyphs[g + 1].x - glyph.x - width) * 1e6) / 1e6;
                if (std::abs(spacing) <= kPlacementTolerance)
                    spacing = 0;
            }
            // Spacing also outlasts the text object, so a line without any has to set an earlier
            // value back to 0. It is written before the array opens, since no operator may stand
            // inside one.
            if (spacing != mWritten.charSpacing) {
                mWritten.charSpacing = spacing;
                AppendNumber(spacing, 6);
                out += " Tc\n";
            }
            // The text matrix puts the glyph's base-line point where the frame puts it, upright.
            AppendNumber(frame.a, 6);
            out.push_back(' ');
            AppendNumber(frame.b, 6);
            out.push_back(' ');
            // Glyph shapes have y growing upwards and the page has it growing downwards, so the
            // second axis is negated; otherwise the letters would stand on their heads.
            AppendNumber(-frame.c, 6);
            out.push_back(' ');
            AppendNumber(-frame.d, 6);
            out.push_back(' ');
            AppendNumber(frame.a * glyph.x + frame.c * glyph.y + frame.e);
            out.push_back(' ');
            AppendNumber(frame.b * glyph.x + frame.d * glyph.y + frame.f);
            out += " Tm [(";
            lineOpen = stringOpen = true;
            pen = glyph.x;
            lineY = glyph.y;
        } else if (const double off = glyph.x - pen; std::abs(off) > kPlacementTolerance) {
            // Moves the pen by the difference, in thousandths of the size, as written.
            const double adjustment = std::round(-off * 1e6 / size) / 1000;
            // TJ subtracts its numbers, hence the minus sign above. At size 12, a glyph 0.06 to
            // the right of the pen gives -5, and taking off -5 * 12 / 1000 moves the pen on by
            // 0.06.
            out += stringOpen ? ") " : " ";
            sv::pdf::AppendNumber(out, adjustment, 3);
            out += " (";
            stringOpen = true;
            // Moves by the rounded adjustment and not by off, so rounding errors are made good by
            // later glyphs instead of adding up along the line.
            pen -= adjustment * size / 1000;
        }
        AppendGlyphCode(out, glyph.glyph);
        // The font is told of each glyph drawn, together with its text, which is empty where none
        // is known.
        face.Use(glyph.glyph, glyph.text);
        pen += width + mWritten.charSpacing;
    }
    out += stringOpen ? ")] TJ\nET\n" : "] TJ\nET\n";
}

void SCPdfGraphicsImp::ShowOutlines(const SCFontFace& face, double size, const SVColor& color, const Frame& frame,
                                    const PlacedGlyph* glyphs, std::size_t count) {
    if (count == 0 || size <= 0)
        return;
    SyncClip();
    UseState(color.GetAlpha(), 1);
    UseFill(color);
    std::string& out = Out();
    const double scale = size / face.unitsPerEm;
    for (std::size_t g = 0; g < count; ++g) {
        const PlacedGlyph& glyph = glyphs[g];
        // The q and matrix are written before it is known whether the glyph has an outline; if
        // not, the string is cut back to this length. PushLocal is not needed, as nothing mWritten
        // records changes in between. The glyphs' texts are not used on this path.
        const std::size_t before = out.size();
        // Font units (y up) scaled to the size and placed upright at the glyph's point.
        out += "q ";
        // For a face with 1000 units to the em, size 12 gives a scale of 0.012. Such small factors
        // need the six decimals.
        for (const double value : {frame.a * scale, frame.b * scale, -frame.c * scale, -frame.d * scale}) {
            AppendNumber(value, 6);
            out.push_back(' ');
        }
        AppendNumber(frame.a * glyph.x + frame.c * glyph.y + frame.e);
        out.push_back(' ');
        AppendNumber(frame.b * glyph.x + frame.d * glyph.y + frame.f);
        out += " cm\n";
        // Set by AppendGlyphOutline: the outline itself decides which rule tells its holes from
        // its filled parts.
        bool evenOdd = false;
        if (sv::platform::AppendGlyphOutline(out, face, glyph.glyph, evenOdd))
            out += evenOdd ? "f*\nQ\n" : "f\nQ\n";
        else
            out.resize(before);
    }
}

void SCPdfGraphicsImp::ShowText(const SVFontSpec& spec, const std::string& text, double size, double x,
                                double baseline, const SVColor& color, const Frame& frame) {
    if (text.empty())
        return;
    const SCFaceLayout layout = sv::platform::LayOutFaceText(spec, text, size);
    std::vector<PlacedGlyph> glyphs;
    glyphs.reserve(layout.glyphs.size());
    // One run for each stretch of glyphs in one face.
    for (std::size_t first = 0; first < layout.glyphs.size();) {
        // One text may need several faces, and a font resource serves just one, so a run ends
        // where the face pointer changes.
        const SCFontFace* font = layout.glyphs[first].font;
        glyphs.clear();
        std::size_t end = first;
        for (; end < layout.glyphs.size() && layout.glyphs[end].font == font; ++end) {
            const SCFaceGlyph& glyph = layout.glyphs[end];
            // The glyph's text is a view into the caller's string, which outlives the drawing
            // below.
            glyphs.push_back({glyph.glyph, x + glyph.x, baseline,
                              std::string_view(text).substr(glyph.byte, static_cast<std::size_t>(glyph.length))});
        }
        // A negative resource means the document has no font for this face, so its glyphs are
        // drawn as shapes.
        if (const int resource = mDocument->FontResource(font->file, font->index); resource >= 0)
            ShowGlyphs(resource, size, color, frame, glyphs.data(), glyphs.size());
        else
            ShowOutlines(*font, size, color, frame, glyphs.data(), glyphs.size());
        first = end;
    }
}

void SCPdfGraphicsImp::DrawGlyphRun(const SVGlyphRun& run) {
    // Positions may outnumber the glyphs but not fall short of them, as each glyph reads its own.
    if (!mDocument || run.glyphs.empty() || run.positions.size() < run.glyphs.size() || run.fontFile.empty())
        return;
    // Runs in one font tend to follow each other, so the last lookup is kept, a negative answer
    // included.
    if (run.fontFile != mLastRunFile || run.faceIndex != mLastRunIndex) {
        mLastRunFile = run.fontFile;
        mLastRunIndex = run.faceIndex;
        mLastRunFont = mDocument->FontResource(run.fontFile, run.faceIndex);
    }
    mGlyphs.resize(run.glyphs.size());
    // Positions are scaled but not rounded to whole units as Scaled would do, which keeps the
    // run's fine spacing. The buffer is a member so that its memory serves the next run too.
    for (std::size_t g = 0; g < run.glyphs.size(); ++g)
        mGlyphs[g] = {run.glyphs[g], run.positions[g].x * mScale, run.positions[g].y * mScale, std::string_view()};
    // The texts point into run.text and hold only for this call, though mGlyphs itself stays.
    GlyphTexts(run, [this](std::size_t g, std::string_view text) { mGlyphs[g].text = text; });
    if (mLastRunFont >= 0)
        ShowGlyphs(mLastRunFont, run.size * mScale, run.color, TranslationFrame(), mGlyphs.data(), mGlyphs.size());
    else if (const SCFontFace* face = sv::platform::FaceForFile(run.fontFile, run.faceIndex))
        ShowOutlines(*face, run.size * mScale, run.color, TranslationFrame(), mGlyphs.data(), mGlyphs.size());
}

void SCPdfGraphicsImp::DrawText(const std::string& text, const SVGenericPoint<int>& point, const SVFontSpec& spec,
                                bool) {
    if (!mDocument || !sv::platform::FaceForSpec(spec))
        return;
    const double size = spec.GetSize() * mScale;
    // The point is the top of the line, while glyphs are placed by their base line, so the ascent
    // is added.
    ShowText(spec, text, size, Scaled(point.x), Scaled(point.y) + sv::platform::FaceLineMetrics(spec, size).ascent,
             spec.GetTextColor(), TranslationFrame());
}

void SCPdfGraphicsImp::DrawTextInRect(const std::string& text, const SVGenericRect<int>& rect, int alignment,
                                      const SVFontSpec& spec, bool truncate) {
    if (!mDocument || !sv::platform::FaceForSpec(spec))
        return;
    const SVGenericRect<int> box = sv::platform::TextBoxFor(rect, spec);
    const double size = spec.GetSize() * mScale;
    const double left = Scaled(box.x), top = Scaled(box.y);
    const double width = Scaled(box.x + box.width) - left, height = Scaled(box.y + box.height) - top;
    auto measure = [&spec, size](const std::string& candidate) {
        return sv::platform::FaceTextWidth(spec, candidate, size);
    };
    // Truncation gives one line, wrapping as many as the width calls for; both measure at the
    // scaled size, as width is scaled too.
    const std::vector<std::string> lines = truncate ? std::vector<std::string>{sv::platform::TruncateToWidth(text, width, measure)}
                                                    : sv::platform::WrapText(text, width, measure);
    const SCFaceLineMetrics metrics = sv::platform::FaceLineMetrics(spec, size);
    const double lineHeight = metrics.ascent + metrics.descent + metrics.leading;
    const SVColor background = spec.GetBackgroundColor();
    const bool fill = sv::platform::HasTextBackground(background);
    // Must come before PushLocal. ShowText calls SyncClip again and then finds nothing to change;
    // a Q written at that point would close the local state instead of the clip.
    SyncClip();
    PushLocal();
    AppendRect({left + mState.tx, top + mState.ty, width, height});
    Out() += "W n\n";
    const Frame frame = TranslationFrame();
    double y = top;
    for (const std::string& line : lines) {
        // A line is left out only if it starts at or below the bottom edge. With height 30 and
        // line height 12, lines at 0, 12 and 24 are drawn, the third cut off by the clip.
        if (y >= top + height)
            break;
        const double lineWidth = measure(line);
        const double x = left + sv::platform::AlignedOffset(alignment, width, lineWidth);
        // The background goes under each line, only as wide as its text, and has to be painted
        // before the glyphs. AppendRect needs the origin added here, while ShowText gets it
        // through the frame.
        if (fill && lineWidth > 0) {
            UseState(background.GetAlpha(), 1);
            UseFill(background);
            AppendRect({x + mState.tx, y + mState.ty, lineWidth, lineHeight});
            Out() += "f\n";
        }
        ShowText(spec, line, size, x, y + metrics.ascent, spec.GetTextColor(), frame);
        y += lineHeight;
    }
    PopLocal();
}

void SCPdfGraphicsImp::DrawRotatedText(const std::string& text, const SVGenericRect<int>& rect, int alignment,
                                       const SVFontSpec& spec, int degrees) {
    if (!mDocument || !sv::platform::FaceForSpec(spec))
        return;
    const double size = spec.GetSize() * mScale;
    // The band behind the text is filled before the turn, as wide as the text.
    if (sv::platform::HasTextBackground(spec.GetBackgroundColor())) {
        SVGenericRect<int> band = rect;
        band.width = MeasureText(text, spec).width;
        FillRect(band, spec.GetBackgroundColor());
    }
    // Turned about the rectangle's bottom left corner, anticlockwise on the page for positive
    // degrees.
    const double angle = -degrees * M_PI / 180.0;
    const double cosine = std::cos(angle), sine = std::sin(angle);
    // For 90 degrees the cosine is 0 and the sine -1, so moving along the text lowers y: the line
    // runs up the page from the corner.
    const Frame frame{cosine, sine, -sine, cosine, mState.tx + rect.x, mState.ty + rect.y + rect.height};
    const double x = sv::platform::AlignedOffset(alignment, rect.width * mScale,
                                                 sv::platform::FaceTextWidth(spec, text, size));
    // In the turned frame y is 0 at the corner, so the base line lies the descent above it and the
    // lowest parts of the letters just reach the edge.
    ShowText(spec, text, size, x, -sv::platform::FaceLineMetrics(spec, size).descent, spec.GetTextColor(), frame);
}

SVGenericRect<int> SCPdfGraphicsImp::GetClipBounds() {
    if (!mDocument)
        return {};
    double x1 = 0, y1 = 0, x2 = mPageWidth, y2 = mPageHeight;
    if (mState.clip) {
        // Starts inside out, so the first rectangle with an area sets all four sides. If there is
        // none, the box stays inside out and the test below returns an empty result.
        double left = x2, top = y2, right = x1, bottom = y1;
        for (const Rect& rect : *mState.clip) {
            if (rect.width <= 0 || rect.height <= 0)
                continue;
            left = std::min(left, rect.x);
            top = std::min(top, rect.y);
            right = std::max(right, rect.x + rect.width);
            bottom = std::max(bottom, rect.y + rect.height);
        }
        x1 = std::max(x1, left);
        y1 = std::max(y1, top);
        x2 = std::min(x2, right);
        y2 = std::min(y2, bottom);
    }
    if (x2 <= x1 || y2 <= y1)
        return {};
    // In the origin's units, as the clip is set.
    x1 -= mState.tx;
    x2 -= mState.tx;
    y1 -= mState.ty;
    y2 -= mState.ty;
    // Page units go back to the caller's by dividing by the scale: at 1.5 a right edge of 100
    // gives 66.67 and so 67. Width and height are taken from the rounded edges.
    const double left = RoundHalfUp(std::lround(x1) / mScale), top = RoundHalfUp(std::lround(y1) / mScale);
    const double right = RoundHalfUp(std::lround(x2) / mScale), bottom = RoundHalfUp(std::lround(y2) / mScale);
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
            static_cast<int>(bottom - top)};
}

// Works without a document, unlike the text measuring methods, which return an empty size then.
SVFontMetrics SCPdfGraphicsImp::GetFontMetrics(const SVFontSpec& spec) {
    return sv::platform::FaceFontMetrics(spec);
}

// The rectangles are fixed in page units with the origin of this moment, so a later OffsetOrigin
// does not move them. The new region replaces the old one, and one without rectangles hides
// everything. Nothing is written until the next drawing call.
void SCPdfGraphicsImp::SetClipRegion(const SVRegion& region) {
    std::vector<Rect> rects;
    for (int i = 0; i < region.GetRectCount(); ++i)
        rects.push_back(ScaledRect(region.GetRectAt(i)));
    mState.clip = std::move(rects);
}

// Sets the origin and does not add to it: two calls with (10, 0) leave it at 10. The point is in
// page units and is not scaled.
void SCPdfGraphicsImp::OffsetOrigin(const SVGenericPoint<int>& point) {
    mState.tx = point.x;
    mState.ty = point.y;
    mOrigin = point;
}

// Writes no q: only the wanted state is stacked, and the next drawing call works out what the page
// needs.
void SCPdfGraphicsImp::SaveState() {
    if (mDocument)
        mSaved.push_back(mState);
}

void SCPdfGraphicsImp::RestoreState() {
    if (!mDocument)
        return;
    if (mSaved.empty()) {
        // A restore without its save is the caller's fault: the file is not trusted.
        mStateFailed = true;
        return;
    }
    // Brings back origin, clip and blend mode together. mWritten stays as it is, since it tells
    // what the page holds and not what is wanted.
    mState = std::move(mSaved.back());
    mSaved.pop_back();
}

void SCPdfGraphicsImp::SetBlendMode(SVBlendMode mode) {
    if (mDocument)
        mState.blend = mode;
}

SVBlendMode SCPdfGraphicsImp::GetBlendMode() {
    return mDocument ? mState.blend : SVBlendMode::kNormal;
}

SVGenericDimension<int> SCPdfGraphicsImp::MeasureText(const std::string& text, const SVFontSpec& spec) {
    if (!mDocument)
        return {};
    return sv::platform::MeasureFaceText(text, spec, mScale);
}

SVGenericDimension<int> SCPdfGraphicsImp::MeasureAttributedText(const SVAttributedString& text) {
    if (!mDocument)
        return {};
    return sv::platform::MeasureFaceAttributedText(text, mScale);
}

SVGenericDimension<int> SCPdfGraphicsImp::MeasureTextInBox(const std::string& text, const SVFontSpec& spec,
                                                           const SVGenericRect<int>& box) {
    if (!mDocument)
        return {};
    return sv::platform::MeasureFaceTextInBox(text, spec, box, mScale);
}

// Measures at the unscaled size, so width is in the caller's units, unlike in DrawTextInRect,
// where both are scaled. The last argument is not used.
std::string SCPdfGraphicsImp::TruncateText(const std::string& text, int width, const SVFontSpec& spec, int) {
    return sv::platform::TruncateToWidth(text, width, [&spec](const std::string& candidate) {
        return sv::platform::FaceTextWidth(spec, candidate, spec.GetSize());
    });
}
