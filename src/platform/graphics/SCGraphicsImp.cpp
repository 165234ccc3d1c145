/*
 * Draws and measures the core's shapes, images and text through a QPainter that is either borrowed
 * from the caller or opened on a bitmap of its own. Most shapes pass through Scaled, which
 * multiplies core units by mScale and rounds to whole units, and are drawn between CountedSave and
 * CountedRestore so that pens, clips and hints do not leak into the next call. Plain text is laid
 * out and measured from the faces' own advances, attributed text is drawn by Qt's layout. Without
 * a painter, drawing does nothing and measuring answers an empty size.
 */
#include "platform/graphics/SCGraphicsImp.h"

#include "core/graphics/SVBrush.h"
#include "core/graphics/SVFontMetrics.h"
#include "core/graphics/SVGlyphRun.h"
#include "core/graphics/SVGraphics.h"
#include "core/graphics/SVPen.h"
#include "core/text/colors/SVColor.h"
#include "core/text/formats/SVAttributedString.h"
#include "core/text/formats/SVFontDesc.h"
#include "platform/convert/SCAttributedConversion.h"
#include "platform/convert/SCColorConversion.h"
#include "platform/convert/SCFontConversion.h"
#include "platform/convert/SCGeometryConversion.h"
#include "platform/convert/SCParagraphConversion.h"
#include "platform/convert/SCStringConversion.h"
#include "platform/graphics/SCBitmap.h"
#include "platform/graphics/SCFontFaceCache.h"
#include "platform/graphics/SCFaceText.h"
#include "platform/graphics/SCImageFactory.h"
#include "platform/graphics/SCRawFontCache.h"
#include "platform/graphics/SCTextTruncation.h"

#include <QGlyphRun>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QScreen>
#include <QTextLayout>
#include <QWindow>

#include <cmath>

namespace {

// One lock for all graphics objects: while it is set, OffsetOrigin does nothing on any of them.
bool gOriginLocked = false;

// Halves go up on both sides of zero: 2.5 gives 3 and -2.5 gives -2, where std::round would give
// -3. Shapes thus keep their spacing when they cross the origin.
double RoundGraphicsHalfUp(double value) {
    return std::floor(value + 0.5);
}

// Takes two opposite corners in either order, so a rectangle of negative width or height comes out
// with positive ones.
QRectF NormalisedRect(double left, double top, double right, double bottom) {
    return QRectF(std::min(left, right), std::min(top, bottom), std::abs(right - left), std::abs(bottom - top));
}

QColor DeviceColor(const SVColor& color) {
    return sv::platform::ToQColor(color);
}

QPen MakePen(const SVPen& pen) {
    QPen result(DeviceColor(pen.GetColor()));
    result.setWidthF(pen.GetSize().x); // pen widths are not scaled
    result.setCapStyle(Qt::FlatCap);
    result.setJoinStyle(Qt::MiterJoin);
    return result;
}

// Dash lengths in units; Qt measures dash patterns in pen widths.
void SetDashes(QPen& pen, double on, double off) {
    const double width = pen.widthF() > 0 ? pen.widthF() : 1.0;
    pen.setDashPattern({on / width, off / width});
    pen.setDashOffset(0);
}

// The pen's own dash pattern, in units at the scale. Qt wants an even number of lengths: an odd
// pattern is repeated once, as a pattern of its own lengths twice over draws the same.
void SetDashes(QPen& pen, const SVPen& source, double scale) {
    const double width = pen.widthF() > 0 ? pen.widthF() : 1.0;
    QList<qreal> pattern;
    for (double length : source.GetDashes())
        pattern.push_back(length * scale / width);
    // Lengths 4, 2, 1 become 4, 2, 1, 4, 2, 1, so the second round starts with a gap where the
    // first started with a dash.
    if (pattern.size() % 2 != 0)
        pattern.append(QList<qreal>(pattern));
    pen.setDashPattern(pattern);
    pen.setDashOffset(source.GetDashPhase() * scale / width);
}

// Text that cannot be converted becomes an empty string.
QString ToQ(const std::string& text) {
    return sv::platform::ToQString(text).value_or(QString());
}

Qt::Alignment TextAlignment(int alignment) {
    return sv::platform::ToQtAlignment(alignment) | Qt::AlignTop;
}

// The formatted text's fonts sized for the device at the scale.
QList<QTextLayout::FormatRange> FormatsForDevice(const SCFormattedText& text, double scale,
                                                 const QPaintDevice* device) {
    QList<QTextLayout::FormatRange> formats = text.formats;
    // Qt turns points into pixels by the device's resolution, and this factor cancels that. At 96
    // dpi and scale 1 it is 0.75: 12 points become 9, which Qt draws 12 units high.
    const double factor = scale * 72.0 / device->logicalDpiY();
    for (QTextLayout::FormatRange& range : formats) {
        // A run without a size has to get one before the multiplication, or it would be scaled
        // from 0.
        if (!range.format.hasProperty(QTextFormat::FontPointSize))
            range.format.setFontPointSize(12);
        range.format.setFontPointSize(range.format.fontPointSize() * factor);
    }
    return formats;
}

// Lays the text out at the width (unbounded when wrap is false) and answers its size.
QSizeF LayOut(QTextLayout& layout, double width, bool wrap, Qt::Alignment alignment) {
    QTextOption option(alignment);
    option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    double y = 0, widest = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(wrap ? width : 1e7);
        line.setPosition(QPointF(0, y));
        y += line.height();
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    return QSizeF(widest, y);
}

} // namespace

SCGraphicsImp::SCGraphicsImp() = default;

// The painter stays the caller's: mOwnPainter remains empty, so the destructor does not end it,
// and it must outlive its use here.
SCGraphicsImp::SCGraphicsImp(QPainter* painter, const QRectF& bounds) : mPainter(painter), mBounds(bounds) {}

// Ending the painter here makes it let go of the bitmap before the members are destroyed, in
// whichever order that happens.
SCGraphicsImp::~SCGraphicsImp() {
    if (mOwnPainter)
        mOwnPainter->end();
}

// Sizes the font so that one point is one unit on the device: at 96 dpi, 12 points become 9.
// Without a device 72 dpi is assumed, which changes nothing. A font sized in pixels reports a
// point size of -1 and is left as it is.
QFont SCGraphicsImp::FontForDevice(const SVFontSpec& spec, double scale, const QPaintDevice* device) {
    QFont font = sv::platform::ToQFont(spec, scale);
    const int dpi = device ? device->logicalDpiY() : 72;
    if (dpi > 0 && font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * 72.0 / dpi);
    return font;
}

// The depth is counted even without a painter, so that calls stay paired either way. Each call
// needs its CountedRestore on every path out of the method, which is why the methods return early
// before saving.
void SCGraphicsImp::CountedSave() {
    ++mDepth;
    if (mPainter)
        mPainter->save();
}

void SCGraphicsImp::CountedRestore() {
    if (mPainter)
        mPainter->restore();
    --mDepth;
}

// Rounds the edges, not the width, so that neighbours still meet. At scale 1.5, x 1 and width 1
// give 2 to 3, and x 2 and width 1 give 3 to 5: no gap, though the widths differ.
QRectF SCGraphicsImp::Scaled(const SVGenericRect<int>& rect) const {
    return NormalisedRect(RoundGraphicsHalfUp(rect.x * mScale), RoundGraphicsHalfUp(rect.y * mScale),
                          RoundGraphicsHalfUp((rect.x + rect.width) * mScale), RoundGraphicsHalfUp((rect.y + rect.height) * mScale));
}

QPointF SCGraphicsImp::Scaled(const SVGenericPoint<int>& point) const {
    return QPointF(RoundGraphicsHalfUp(point.x * mScale), RoundGraphicsHalfUp(point.y * mScale));
}

// Uses the rectangle's size and not its position. On failure the earlier bitmap and painter stay
// in use.
bool SCGraphicsImp::CreateBitmap(const SVGenericRect<int>& rect) {
    if (rect.width <= 0 || rect.height <= 0)
        return false;
    // The pixel ratio comes from the focused window, else from the primary screen, else it is 1.
    // At ratio 2 a rectangle of 100 by 50 gets an image of 200 by 100 pixels.
    double ratio = 0;
    if (const QWindow* window = QGuiApplication::focusWindow())
        ratio = window->devicePixelRatio();
    if (ratio <= 0 && QGuiApplication::primaryScreen())
        ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    if (ratio <= 0)
        ratio = 1;
    auto bitmap = std::make_unique<QImage>(static_cast<int>(rect.width * ratio), static_cast<int>(rect.height * ratio),
                                           QImage::Format_ARGB32_Premultiplied);
    if (bitmap->isNull())
        return false;
    // Set before the painter is opened, so that drawing is in units and Qt maps them to the
    // image's pixels.
    bitmap->setDevicePixelRatio(ratio);
    bitmap->fill(Qt::transparent);
    // The old painter must be ended while its image still exists, because replacing mBitmap below
    // frees that image.
    if (mOwnPainter)
        mOwnPainter->end();
    auto painter = std::make_unique<QPainter>(bitmap.get());
    mBitmap = std::move(bitmap);
    mOwnPainter = std::move(painter);
    mPainter = mOwnPainter.get();
    return true;
}

void SCGraphicsImp::DrawLine(const SVGenericPoint<int>& from, const SVGenericPoint<int>& to, const SVPen& pen) {
    if (pen.HasDashes() || pen.GetStyle() == SVPen::kDashed) {
        DrawPolyline({SVLineSegment{from, to}}, pen);
        return;
    }
    // A solid line is the polyline of its one segment, drawn without building a path: a board's
    // grid draws hundreds of them on every repaint, a drag's steps included.
    if (!mPainter)
        return;
    // Only the pen changes here, so it is put back by hand instead of saving the whole painter
    // state.
    const QPen previous = mPainter->pen();
    mPainter->setPen(MakePen(pen));
    mPainter->drawLine(QLineF(Scaled(from), Scaled(to)));
    mPainter->setPen(previous);
}

void SCGraphicsImp::DrawPolyline(const std::list<SVLineSegment>& segments, const SVPen& pen) {
    if (segments.empty() || !mPainter)
        return;
    CountedSave();
    QPen qpen = MakePen(pen);
    // A pen's own pattern takes precedence over the dashed style, which stands for 2 units on and
    // 6 off. Both grow with the scale, while the pen's width does not.
    if (pen.HasDashes())
        SetDashes(qpen, pen, mScale);
    else if (pen.GetStyle() == SVPen::kDashed)
        SetDashes(qpen, 2 * mScale, 6 * mScale);
    // One open path through the end points in list order: a polyline does not return to its start.
    QPainterPath path(Scaled(segments.front().from));
    // Segments that do not touch are joined by a line, and a shared point is added once:
    // (0,0)-(10,0) followed by (10,0)-(10,10) gives a path of three points. The comparison uses
    // scaled points, so ends that round to the same place count as shared.
    for (const SVLineSegment& segment : segments) {
        if (path.currentPosition() != Scaled(segment.from))
            path.lineTo(Scaled(segment.from));
        path.lineTo(Scaled(segment.to));
    }
    mPainter->strokePath(path, qpen);
    CountedRestore();
}

void SCGraphicsImp::DrawEllipse(const SVGenericRect<int>& rect, const SVPen& pen, const SVBrush& brush) {
    if (!mPainter)
        return;
    const QRectF scaled = Scaled(rect);
    // The filling is drawn first and without a pen, so that the outline lies on top of it. A
    // transparent brush skips this step.
    if (!brush.IsTransparent()) {
        CountedSave();
        mPainter->setPen(Qt::NoPen);
        mPainter->setBrush(DeviceColor(brush.GetColor()));
        mPainter->drawEllipse(scaled);
        CountedRestore();
    }
    CountedSave();
    mPainter->setPen(MakePen(pen));
    mPainter->setBrush(Qt::NoBrush);
    mPainter->drawEllipse(scaled);
    CountedRestore();
}

void SCGraphicsImp::DrawImage(int number, const SVGenericRect<int>& rect) {
    // Numbers outside the image table are ignored, as is an image the factory cannot give.
    if (number < 0 || number >= static_cast<int>(SCImageFactory::kImageCount))
        return;
    auto& factory = SCImageFactory::GetInstance();
    const QImage image = factory ? factory->GetImage(static_cast<unsigned>(number)) : QImage();
    if (image.isNull())
        return;
    SVGenericRect<int> target = rect;
    // Both sizes 0 ask for the image's natural size in units: 32 pixels at a pixel ratio of 2 are
    // 16 units. If just one of them is 0, the rectangle is used as given.
    if (target.width == 0 && target.height == 0) {
        const QSizeF size = image.deviceIndependentSize();
        target.width = static_cast<int>(size.width());
        target.height = static_cast<int>(size.height());
    }
    const QRectF scaled = Scaled(target);
    CountedSave();
    if (mPainter) {
        mPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
        mPainter->drawImage(scaled, image);
    }
    CountedRestore();
}

void SCGraphicsImp::DrawBitmap(const SVBitmap& bitmap, const SVGenericRect<int>& rect) {
    // Only bitmaps of this platform layer carry an image that Qt can draw; others are passed over
    // silently.
    const auto* own = dynamic_cast<const SCBitmap*>(&bitmap);
    if (!mPainter || !own || rect.width <= 0 || rect.height <= 0)
        return;
    CountedSave();
    mPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The hint is set within the saved state, so smoothing ends with this bitmap.
    mPainter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    mPainter->drawImage(Scaled(rect), own->GetImage());
    CountedRestore();
}

void SCGraphicsImp::DrawTintedImage(int number, const SVGenericRect<int>& rect, const SVColor& color, double radians) {
    if (!mPainter || number < 0 || number >= static_cast<int>(SCImageFactory::kImageCount))
        return;
    auto& factory = SCImageFactory::GetInstance();
    const QImage image = factory ? factory->GetImage(static_cast<unsigned>(number)) : QImage();
    if (image.isNull())
        return;
    // The silhouette: the image's alpha filled with the colour.
    QImage silhouette(image.size(), QImage::Format_ARGB32_Premultiplied);
    // Pixel for pixel, whatever the image's pixel ratio.
    silhouette.setDevicePixelRatio(image.devicePixelRatio());
    silhouette.fill(Qt::transparent);
    {
        // The inner block ends this painter before the silhouette is drawn to the target, as an
        // image should not be read while a painter is open on it.
        QPainter tint(&silhouette);
        tint.drawImage(0, 0, image);
        // SourceIn puts the colour where the image left alpha and scales it by that alpha, so soft
        // edges stay soft and empty pixels stay empty.
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(silhouette.rect(), DeviceColor(color));
    }
    const QRectF scaled = Scaled(rect);
    CountedSave();
    // The origin moves to the middle of the target, so that the turn is about the image's centre;
    // the rectangle drawn below is centred on that origin for the same reason.
    mPainter->translate(scaled.center());
    // A positive angle turns counter-clockwise on screen, as in a y-up space.
    mPainter->rotate(-radians * 180.0 / M_PI);
    mPainter->drawImage(QRectF(-scaled.width() / 2, -scaled.height() / 2, scaled.width(), scaled.height()), silhouette);
    CountedRestore();
}

// The source rectangle is not used: the whole bitmap of the source is fitted into the destination,
// whose co-ordinates are taken without mScale. A source of another implementation, or one without
// a bitmap, draws nothing.
void SCGraphicsImp::DrawOffscreen(const SVGraphics& source, const SVGenericRect<int>&,
                                  const SVGenericRect<int>& destinationRect) {
    CountedSave();
    const auto* imp = dynamic_cast<const SCGraphicsImp*>(source.GetImp());
    // A copy of what the source drew so far; its painter stays open.
    if (mPainter && imp && imp->GetBitmap())
        mPainter->drawImage(sv::platform::ToQRectF(destinationRect), imp->GetBitmap()->copy());
    CountedRestore();
}

void SCGraphicsImp::DrawRegion(const SVRegion& region, const SVPen& pen, const SVBrush& brush) {
    CountedSave();
    if (mPainter) {
        SVRegion scaled;
        for (int i = 0; i < region.GetRectCount(); ++i) {
            // Each rectangle is scaled by its edges, so parts of the region that touch before
            // scaling still touch after it.
            const QRectF rect = Scaled(region.GetRectAt(i));
            scaled.AddRect(SVGenericRect<int>(static_cast<int>(rect.x()), static_cast<int>(rect.y()),
                                              static_cast<int>(rect.width()), static_cast<int>(rect.height())));
        }
        // All rectangles go into one path, so the filling and the outline are each drawn in a
        // single call, with the outline on top.
        QPainterPath path;
        for (int i = 0; i < scaled.GetRectCount(); ++i)
            path.addRect(sv::platform::ToQRectF(scaled.GetRectAt(i)));
        if (!brush.IsTransparent())
            mPainter->fillPath(path, DeviceColor(brush.GetColor()));
        mPainter->strokePath(path, MakePen(pen));
    }
    CountedRestore();
}

void SCGraphicsImp::DrawRect(const SVGenericRect<int>& rect, const SVPen& pen, const SVBrush& brush) {
    if (!mPainter)
        return;
    const QRectF scaled = Scaled(rect);
    if (!brush.IsTransparent()) {
        CountedSave();
        // Rectangle edges lie on whole units, and without antialiasing they stay sharp. The saved
        // state brings the caller's setting back.
        mPainter->setRenderHint(QPainter::Antialiasing, false);
        mPainter->fillRect(scaled, DeviceColor(brush.GetColor()));
        CountedRestore();
    }
    CountedSave();
    QPen qpen = MakePen(pen);
    // Dashes of rectangles are 3 units on and 3 off at any scale, unlike those of polylines.
    if (pen.GetStyle() == SVPen::kDashed)
        SetDashes(qpen, 3, 3);
    mPainter->setRenderHint(QPainter::Antialiasing, false);
    mPainter->setPen(qpen);
    mPainter->setBrush(Qt::NoBrush);
    // Qt draws a pen of width 0 as a line one pixel wide, so no outline has to be a case of its
    // own.
    if (qpen.widthF() > 0)
        mPainter->drawRect(scaled);
    CountedRestore();
}

void SCGraphicsImp::DrawGradient(const SVGenericRect<int>& rect, const SVGenericPoint<int>& start,
                                 const SVGenericPoint<int>& end, const SVColor& first, const SVColor& second) {
    if (!mPainter)
        return;
    QLinearGradient gradient(sv::platform::ToQPointF(start), sv::platform::ToQPointF(end));
    // The colours are swapped on purpose of the stops: the second colour lies at the start point
    // and the first at the end point. Both are made opaque, whatever alpha they came with.
    QColor from = DeviceColor(second), to = DeviceColor(first);
    from.setAlphaF(1.0f);
    to.setAlphaF(1.0f);
    gradient.setColorAt(0.0, from);
    gradient.setColorAt(1.0, to);
    // Beyond the start and end points the nearest colour goes on, so the whole rectangle is
    // covered even when the points lie inside it.
    gradient.setSpread(QGradient::PadSpread);
    mPainter->save();
    mPainter->setClipRect(sv::platform::ToQRectF(rect), Qt::IntersectClip);
    mPainter->fillRect(sv::platform::ToQRectF(rect), gradient);
    mPainter->restore();
}

void SCGraphicsImp::DrawRoundRect(const SVGenericRect<int>& rect, const SVGenericPoint<int>& radii, const SVPen& pen,
                                  const SVBrush& brush) {
    if (!mPainter)
        return;
    QPainterPath path;
    // The radii are used as given, without the scale; only the rectangle is scaled.
    path.addRoundedRect(Scaled(rect), radii.x, radii.y);
    if (!brush.IsTransparent()) {
        CountedSave();
        mPainter->fillPath(path, DeviceColor(brush.GetColor()));
        CountedRestore();
    }
    CountedSave();
    mPainter->strokePath(path, MakePen(pen));
    CountedRestore();
}

void SCGraphicsImp::FillRect(const SVGenericRect<int>& rect, const SVColor& color) {
    CountedSave();
    if (mPainter)
        mPainter->fillRect(Scaled(rect), DeviceColor(color));
    CountedRestore();
}

// Draws a sunken frame from the inside out: two light rings, then the darker top line, the sides
// and the bottom line, which partly cover the outer ring. The order therefore decides what is seen
// at the edges. The rectangle is taken without mScale.
void SCGraphicsImp::DrawFieldFrame(const SVGenericRect<int>& rect) {
    if (!mPainter)
        return;
    auto grey = [](double level) { return QColor::fromRgbF(float(level), float(level), float(level), 1.0f); };
    const QRectF r = sv::platform::ToQRectF(rect);
    CountedSave();
    mPainter->setBrush(Qt::NoBrush);
    mPainter->setPen(QPen(grey(0.95), 1));
    mPainter->drawRect(r.adjusted(2, 2, -2, -2));
    mPainter->setPen(QPen(grey(0.86), 1));
    mPainter->drawRect(r.adjusted(1, 1, -1, -1));
    mPainter->setPen(QPen(grey(0.54), 1));
    mPainter->drawLine(QPointF(r.x(), r.y()), QPointF(r.right(), r.y()));
    // The sides shade from the dark top to the light bottom, as filled strips one unit wide, since
    // the colour changes along their length.
    QLinearGradient sides(r.topLeft(), r.bottomLeft());
    sides.setColorAt(0, grey(0.65));
    sides.setColorAt(1, grey(0.95));
    mPainter->fillRect(QRectF(r.x(), r.y(), 1, r.height()), sides);
    mPainter->fillRect(QRectF(r.right() - 1, r.y(), 1, r.height()), sides);
    mPainter->setPen(QPen(grey(0.67), 1));
    mPainter->drawLine(QPointF(r.x(), r.bottom()), QPointF(r.right(), r.bottom()));
    CountedRestore();
}

// Callers make sure of a painter, set the pen to the text colour and save the state around the
// call, as the pen colours the glyphs and the font may be changed here. The baseline is already in
// scaled units.
void SCGraphicsImp::DrawFaceText(const SVFontSpec& spec, const std::string& text, const QPointF& baseline) {
    if (text.empty())
        return;
    // Glyphs placed from the faces' own advances, where PDF places them: each stretch of one face
    // as a glyph run of a raw font of that face's file (the font database's face, so that
    // Qt-printed PDFs carry the text).
    const double size = spec.GetSize() * mScale;
    const SCFaceLayout layout = sv::platform::LayOutFaceText(spec, text, size);
    const std::string family = sv::platform::MappedFamily(spec);
    const bool underline = (spec.GetStyle() & SVFontSpec::kUnderline) != 0;
    for (std::size_t first = 0; first < layout.glyphs.size();) {
        const SCFontFace* font = layout.glyphs[first].font;
        std::size_t end = first;
        // Gathers neighbouring glyphs of one face, as a glyph run can have just one font. Faces A
        // A B B A give three stretches: glyphs 0 to 1, 2 to 3 and 4.
        while (end < layout.glyphs.size() && layout.glyphs[end].font == font)
            ++end;
        const QRawFont raw = sv::platform::RawFontForFile(font->file, font->index, family, size);
        const double left = baseline.x() + layout.glyphs[first].x;
        // A stretch reaches to the start of the next one, or to the end of the text, so that
        // underlines of neighbouring stretches meet without a gap.
        const double right = baseline.x() + (end < layout.glyphs.size() ? layout.glyphs[end].x : layout.width);
        if (raw.isValid()) {
            QList<quint32> indexes;
            QList<QPointF> positions;
            for (std::size_t g = first; g < end; ++g) {
                indexes.push_back(layout.glyphs[g].glyph);
                positions.push_back(QPointF(baseline.x() + layout.glyphs[g].x, baseline.y()));
            }
            QGlyphRun run;
            run.setRawFont(raw);
            run.setGlyphIndexes(indexes);
            run.setPositions(positions);
            // The positions already contain the baseline, hence the run's own origin of 0.
            mPainter->drawGlyphRun(QPointF(0, 0), run);
            if (underline) {
                // The line is centred on the font's underline position and is at least half a unit
                // thick, so that it stays visible at small sizes. With the baseline at 100,
                // position 2 and thickness 1 it covers 101.5 to 102.5.
                const double thickness = std::max(raw.lineThickness(), 0.5);
                mPainter->fillRect(QRectF(left, baseline.y() + raw.underlinePosition() - thickness / 2, right - left,
                                          thickness),
                                   mPainter->pen().color());
            }
        } else {
            // No raw font of the file: Qt's own drawing of the stretch, from its place.
            const std::size_t from = layout.glyphs[first].byte;
            // Glyphs remember byte offsets, so the end is the last character's start plus its
            // length: in "aé" the second glyph starts at byte 1 and is 2 bytes long, which makes
            // the piece 3 bytes.
            const std::size_t to = layout.glyphs[end - 1].byte + static_cast<std::size_t>(layout.glyphs[end - 1].length);
            QFont qfont = FontForDevice(spec, mScale, mPainter->device());
            qfont.setUnderline(underline);
            mPainter->setFont(qfont);
            mPainter->drawText(QPointF(left, baseline.y()), ToQ(text.substr(from, to - from)));
        }
        first = end;
    }
}

void SCGraphicsImp::DrawText(const std::string& text, const SVGenericPoint<int>& point, const SVFontSpec& spec, bool) {
    if (!mPainter)
        return;
    CountedSave();
    const QPointF at = Scaled(point);
    mPainter->setPen(DeviceColor(spec.GetTextColor()));
    mPainter->setRenderHint(QPainter::TextAntialiasing, true);
    // The point is the top left of the line; the base line lies the face's ascent below it.
    const double ascent = sv::platform::FaceLineMetrics(spec, spec.GetSize() * mScale).ascent;
    DrawFaceText(spec, text, QPointF(at.x(), at.y() + ascent));
    CountedRestore();
}

void SCGraphicsImp::DrawGlyphRun(const SVGlyphRun& run) {
    if (!mPainter || run.glyphs.empty())
        return;
    // Raw fonts are sized in the painter's units, which are the graphics' units times the scale.
    const QRawFont font = sv::platform::RawFontForFile(run.fontFile, run.faceIndex, run.family, run.size * mScale);
    if (!font.isValid())
        return;
    QList<quint32> indexes(run.glyphs.begin(), run.glyphs.end());
    QList<QPointF> positions;
    positions.reserve(static_cast<qsizetype>(run.positions.size()));
    // Positions are scaled but not rounded, because rounding each glyph to whole units would make
    // the spacing uneven.
    for (const SVGlyphPosition& position : run.positions)
        positions.push_back(QPointF(position.x * mScale, position.y * mScale));
    QGlyphRun glyphs;
    glyphs.setRawFont(font);
    glyphs.setGlyphIndexes(indexes);
    glyphs.setPositions(positions);
    CountedSave();
    mPainter->setPen(DeviceColor(run.color));
    mPainter->drawGlyphRun(QPointF(0, 0), glyphs);
    CountedRestore();
}

// Draws the text line by line within the rectangle, either wrapped or, with truncate, shortened to
// a single line.
void SCGraphicsImp::DrawTextInRect(const std::string& text, const SVGenericRect<int>& rect, int alignment,
                                   const SVFontSpec& spec, bool truncate) {
    if (!mPainter)
        return;
    CountedSave();
    // Lines broken, placed and filled as in PDF, from the faces' own advances.
    const QRectF scaled = Scaled(sv::platform::TextBoxFor(rect, spec));
    const double size = spec.GetSize() * mScale;
    // The same measure at the same size serves breaking, truncating and aligning, so a line that
    // was found to fit also fits when drawn.
    auto measure = [&spec, size](const std::string& candidate) {
        return sv::platform::FaceTextWidth(spec, candidate, size);
    };
    const std::vector<std::string> lines =
        truncate ? std::vector<std::string>{sv::platform::TruncateToWidth(text, scaled.width(), measure)}
                 : sv::platform::WrapText(text, scaled.width(), measure);
    const SCFaceLineMetrics metrics = sv::platform::FaceLineMetrics(spec, size);
    const double lineHeight = metrics.ascent + metrics.descent + metrics.leading;
    const SVColor background = spec.GetBackgroundColor();
    const bool fill = sv::platform::HasTextBackground(background);
    // Intersecting keeps the clip the caller had set; replacing it could let text draw outside
    // that.
    mPainter->setClipRect(scaled, Qt::IntersectClip);
    mPainter->setPen(DeviceColor(spec.GetTextColor()));
    mPainter->setRenderHint(QPainter::TextAntialiasing, true);
    double y = scaled.y();
    for (const std::string& line : lines) {
        // Stops at the first line that starts at or below the bottom. With a height of 30 and
        // lines of 14, the lines at 0, 14 and 28 are drawn and the clip cuts the third.
        if (y >= scaled.bottom())
            break;
        const double lineWidth = measure(line);
        const double x = scaled.x() + sv::platform::AlignedOffset(alignment, scaled.width(), lineWidth);
        // The background covers the line's own width, not the rectangle's, and is filled before
        // the glyphs so that they stay on top.
        if (fill && lineWidth > 0)
            mPainter->fillRect(QRectF(x, y, lineWidth, lineHeight), DeviceColor(background));
        DrawFaceText(spec, line, QPointF(x, y + metrics.ascent));
        y += lineHeight;
    }
    CountedRestore();
}

void SCGraphicsImp::DrawAttributedText(const SVAttributedString& text, const SVGenericRect<int>& rect, int alignment,
                                       bool truncate) {
    if (!mPainter)
        return;
    CountedSave();
    const QRectF scaled = Scaled(rect);
    const SCFormattedText formatted = sv::platform::ToFormattedText(text);
    QTextLayout layout(formatted.text, FontForDevice(SVFontDesc(), mScale, mPainter->device()), mPainter->device());
    // The formats must be set before the lines are made, since their fonts decide the breaks and
    // the line heights.
    layout.setFormats(FormatsForDevice(formatted, mScale, mPainter->device()));
    LayOut(layout, scaled.width(), !truncate, TextAlignment(alignment));
    mPainter->setClipRect(scaled, Qt::IntersectClip);
    for (int i = 0; i < layout.lineCount(); ++i) {
        QTextLine line = layout.lineAt(i);
        // Line positions count from the top of the layout, so they are compared with the height
        // and not with the bottom edge.
        if (line.y() >= scaled.height())
            break;
        line.draw(mPainter, scaled.topLeft());
    }
    CountedRestore();
}

// Turns the painter about the rectangle's bottom left corner and draws the text along the turned x
// axis. At 90 degrees the text reads upwards, because Qt's positive angles turn clockwise and the
// sign is reversed.
void SCGraphicsImp::DrawRotatedText(const std::string& text, const SVGenericRect<int>& rect, int alignment,
                                    const SVFontSpec& spec, int degrees) {
    if (!mPainter)
        return;
    CountedSave();
    // The band is filled before the painter is moved and turned, so it lies along the untouched
    // rectangle.
    if (sv::platform::HasTextBackground(spec.GetBackgroundColor())) {
        SVGenericRect<int> band = rect;
        band.width = MeasureText(text, spec).width;
        FillRect(band, spec.GetBackgroundColor());
    }
    mPainter->setPen(DeviceColor(spec.GetTextColor()));
    mPainter->setRenderHint(QPainter::TextAntialiasing, true);
    mPainter->translate(rect.x, rect.y + rect.height);
    mPainter->rotate(-degrees);
    const double size = spec.GetSize() * mScale;
    const double x =
        sv::platform::AlignedOffset(alignment, rect.width * mScale, sv::platform::FaceTextWidth(spec, text, size));
    // The text stands on the line through the point, its descent below it.
    DrawFaceText(spec, text, QPointF(x, -sv::platform::FaceLineMetrics(spec, size).descent));
    CountedRestore();
}

// Answers the clip in core units, going from painter units back through mScale, which must not be
// 0.
SVGenericRect<int> SCGraphicsImp::GetClipBounds() {
    if (!mPainter)
        return {};
    CountedSave();
    QRectF clip;
    if (mPainter->hasClipping()) {
        clip = mPainter->clipBoundingRect();
    } else {
        const QPaintDevice* device = mPainter->device();
        const double ratio = device->devicePixelRatioF();
        // Without a clip the whole device counts. Its pixels are divided by the ratio and mapped
        // back through the transform, so the answer is in the co-ordinates that drawing uses at
        // this moment: 200 pixels at ratio 2 are 100 units before the mapping.
        clip = mPainter->worldTransform().inverted().mapRect(
            QRectF(0, 0, device->width() / ratio, device->height() / ratio));
    }
    CountedRestore();
    const double x = std::lround(clip.x()), y = std::lround(clip.y());
    const double w = std::lround(clip.width()), h = std::lround(clip.height());
    // Edges are divided and rounded as in Scaled: at scale 1.5 a clip from 30 to 180 becomes 20 to
    // 120.
    const QRectF unscaled = NormalisedRect(RoundGraphicsHalfUp(x / mScale), RoundGraphicsHalfUp(y / mScale),
                                           RoundGraphicsHalfUp((x + w) / mScale), RoundGraphicsHalfUp((y + h) / mScale));
    return {static_cast<int>(unscaled.x()), static_cast<int>(unscaled.y()), static_cast<int>(unscaled.width()),
            static_cast<int>(unscaled.height())};
}

SVFontMetrics SCGraphicsImp::GetFontMetrics(const SVFontSpec& spec) {
    return sv::platform::FaceFontMetrics(spec);
}

void SCGraphicsImp::SetClipRegion(const SVRegion& region) {
    // The region is remembered unscaled, and also when there is no painter to apply it to.
    mClip = region;
    if (!mPainter)
        return;
    QRegion clip;
    for (int i = 0; i < region.GetRectCount(); ++i)
        clip += Scaled(region.GetRectAt(i)).toRect();
    // Replaces the earlier clip, unlike the text methods, which narrow it.
    mPainter->setClipRegion(clip, Qt::ReplaceClip);
}

// Moves the origin to the point rather than by it: the painter is translated by the difference
// from its present offset. With an offset of 10 and a point at 30 it moves by 20, and a second
// call with the same point moves nothing.
void SCGraphicsImp::OffsetOrigin(const SVGenericPoint<int>& point) {
    if (gOriginLocked)
        return;
    mOrigin = point;
    if (mPainter) {
        const QTransform transform = mPainter->worldTransform();
        // In a painter flipped upside down (m22 of -1) a translation acts the other way round, so
        // the difference is negated to reach the same offset.
        const double k = transform.m22() < 0 ? transform.m22() : 1.0;
        mPainter->translate(point.x - transform.dx(), k * (point.y - transform.dy()));
    }
}

// Sets the origin past the lock and leaves the lock on afterwards, even if it was off before.
// Later OffsetOrigin calls have no effect until ClearOriginLock or another call of this method.
void SCGraphicsImp::SetOriginUnlocked(SCGraphicsImp& graphics, const SVGenericPoint<int>& point) {
    gOriginLocked = false;
    graphics.OffsetOrigin(point);
    gOriginLocked = true;
}

void SCGraphicsImp::ClearOriginLock() {
    gOriginLocked = false;
}

SVGenericRect<int> SCGraphicsImp::GetBounds() {
    return {static_cast<int>(std::lround(mBounds.x())), static_cast<int>(std::lround(mBounds.y())),
            static_cast<int>(std::lround(mBounds.width())), static_cast<int>(std::lround(mBounds.height()))};
}

// Changes just the remembered bounds; the painter's clip and transform stay as they are.
void SCGraphicsImp::SetBounds(const SVGenericRect<int>& rect) {
    mBounds = sv::platform::ToQRectF(rect);
}

void SCGraphicsImp::SetAntialias(bool on) {
    if (mPainter)
        mPainter->setRenderHint(QPainter::Antialiasing, on);
}

bool SCGraphicsImp::GetAntialias() const {
    return mPainter && mPainter->testRenderHint(QPainter::Antialiasing);
}

void SCGraphicsImp::SetBlendMode(SVBlendMode mode) {
    if (!mPainter)
        return;
    switch (mode) {
    case SVBlendMode::kMultiply:
        mPainter->setCompositionMode(QPainter::CompositionMode_Multiply);
        break;
    case SVBlendMode::kExclusion:
        mPainter->setCompositionMode(QPainter::CompositionMode_Exclusion);
        break;
    // Modes other than multiply and exclusion draw as normal blending.
    default:
        mPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
        break;
    }
}

// Reads the mode from the painter instead of a field, so it follows the painter's saves and
// restores. Composition modes that SetBlendMode does not set are reported as normal.
SVBlendMode SCGraphicsImp::GetBlendMode() {
    if (!mPainter)
        return SVBlendMode::kNormal;
    switch (mPainter->compositionMode()) {
    case QPainter::CompositionMode_Multiply:
        return SVBlendMode::kMultiply;
    case QPainter::CompositionMode_Exclusion:
        return SVBlendMode::kExclusion;
    default:
        return SVBlendMode::kNormal;
    }
}

// Resets the fields alone: the painter keeps its transform, clip and saved states. Calling it
// between a CountedSave and its restore would therefore put the depth out of step with the
// painter.
void SCGraphicsImp::ResetState() {
    mDepth = 0;
    mMode = 1;
    mScale = 1.0;
    mOrigin = {};
}

SVGenericDimension<int> SCGraphicsImp::MeasureText(const std::string& text, const SVFontSpec& spec) {
    if (!mPainter)
        return {};
    return sv::platform::MeasureFaceText(text, spec, mScale);
}

// The unrounded width at the current scale, for callers that add up or compare widths where
// MeasureText's whole numbers would lose fractions.
double SCGraphicsImp::MeasureTextWidth(const std::string& text, const SVFontSpec& spec) const {
    return mPainter ? sv::platform::FaceTextWidth(spec, text, spec.GetSize() * mScale) : 0;
}

SVGenericDimension<int> SCGraphicsImp::MeasureAttributedText(const SVAttributedString& text) {
    if (!mPainter)
        return {};
    return sv::platform::MeasureFaceAttributedText(text, mScale);
}

SVGenericDimension<int> SCGraphicsImp::MeasureTextInBox(const std::string& text, const SVFontSpec& spec,
                                                        const SVGenericRect<int>& box) {
    if (!mPainter)
        return {};
    return sv::platform::MeasureFaceTextInBox(text, spec, box, mScale);
}

std::string SCGraphicsImp::TruncateText(const std::string& text, int width, const SVFontSpec& spec, int mode) {
    CountedSave();
    // Truncates at scale 1, so the width is compared in core units whatever mScale is.
    std::string result = TruncateUTF8(text, width, spec, mode, 1.0);
    CountedRestore();
    return result;
}

// Uses neither the painter nor mScale, so it also works on graphics without a painter. The mode is
// ignored. The scale enlarges the text alone, and the width must already be given at that scale.
std::string SCGraphicsImp::TruncateUTF8(const std::string& text, int width, const SVFontSpec& spec, int, double scale) {
    const double size = spec.GetSize() * scale;
    return sv::platform::TruncateToWidth(text, width, [&spec, size](const std::string& candidate) {
        return sv::platform::FaceTextWidth(spec, candidate, size);
    });
}
