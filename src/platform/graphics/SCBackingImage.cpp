/*
 * Keeps an in-memory picture together with one rectangle bounding what was drawn on it since last
 * asked. Drawing code paints through the port, whose drawing methods let the base class paint and
 * then report the area touched, generously where the exact extent is unknown. Rebuild has to make
 * the image before there is a port or painter; after drawing, TakeDrawn gives the changed area and
 * BlitTo copies a part to another painter. An outer clip, kept across rebuilds, limits the
 * painting and the rectangles passed to NoteDevice.
 */
#include "platform/graphics/SCBackingImage.h"

#include "core/graphics/SVGlyphRun.h"
#include "core/graphics/SVLineSegment.h"

#include <algorithm>
#include <cmath>

namespace {

// Glyphs reach above and below their base line and past their origin; a run is noted with this
// many sizes of room around its positions.
constexpr double kGlyphReach = 1.25;

} // namespace

// ---- the port ----

SCBackingImage::Port::Port(QPainter* painter, const QRectF& bounds, SCBackingImage& owner)
    : SCGraphicsImp(painter, bounds), mOwner(owner)
{
}

// Turns a rectangle in drawing units into the painter's units, the scale being in thousandths: at
// 1500, {10, 20, 40, 8} becomes (15, 30, 60, 12). Normalizing lets a negative width or height
// still mark the right area.
void SCBackingImage::Port::Note(const SVGenericRect<int>& rect)
{
    const double scale = GetScale() / 1000.0;
    QRectF r(rect.x * scale, rect.y * scale, rect.width * scale, rect.height * scale);
    mOwner.NoteDevice(r.normalized());
}

void SCBackingImage::Port::NoteAll()
{
    mOwner.mDrawn = QRect(QPoint(0, 0), mOwner.mSize);
}

void SCBackingImage::Port::DrawLine(const SVGenericPoint<int>& from, const SVGenericPoint<int>& to, const SVPen& pen)
{
    SCGraphicsImp::DrawLine(from, to, pen);
    // Two units of room on each side take in the pen's width and keep a level line from having an
    // empty box: (10, 10) to (30, 10) notes {8, 8, 24, 4}.
    Note({std::min(from.x, to.x) - 2, std::min(from.y, to.y) - 2, std::abs(to.x - from.x) + 4,
          std::abs(to.y - from.y) + 4});
}

void SCBackingImage::Port::DrawPolyline(const std::list<SVLineSegment>& segments, const SVPen& pen)
{
    SCGraphicsImp::DrawPolyline(segments, pen);
    for (const SVLineSegment& segment : segments)
        Note({std::min(segment.from.x, segment.to.x) - 2, std::min(segment.from.y, segment.to.y) - 2,
              std::abs(segment.to.x - segment.from.x) + 4, std::abs(segment.to.y - segment.from.y) + 4});
}

void SCBackingImage::Port::DrawEllipse(const SVGenericRect<int>& rect, const SVPen& pen, const SVBrush& brush)
{
    SCGraphicsImp::DrawEllipse(rect, pen, brush);
    Note({rect.x - 2, rect.y - 2, rect.width + 4, rect.height + 4});
}

void SCBackingImage::Port::DrawImage(int image, const SVGenericRect<int>& rect)
{
    SCGraphicsImp::DrawImage(image, rect);
    Note(rect);
}

void SCBackingImage::Port::DrawTintedImage(int image, const SVGenericRect<int>& rect, const SVColor& color,
                                           double radians)
{
    SCGraphicsImp::DrawTintedImage(image, rect, color, radians);
    // A turned image may leave its rectangle.
    const int reach = std::max(rect.width, rect.height);
    // The square reaches the longer side out from the centre. Half a rectangle's diagonal is at
    // most about 0.71 of that side, so any angle about the centre fits: 40 by 10 at the origin
    // notes {-20, -35, 80, 80}.
    Note({rect.x + rect.width / 2 - reach, rect.y + rect.height / 2 - reach, 2 * reach, 2 * reach});
}

void SCBackingImage::Port::DrawBitmap(const SVBitmap& bitmap, const SVGenericRect<int>& rect)
{
    SCGraphicsImp::DrawBitmap(bitmap, rect);
    Note(rect);
}

void SCBackingImage::Port::DrawOffscreen(const SVGraphics& source, const SVGenericRect<int>& sourceRect,
                                         const SVGenericRect<int>& destinationRect)
{
    SCGraphicsImp::DrawOffscreen(source, sourceRect, destinationRect);
    Note(destinationRect);
}

void SCBackingImage::Port::DrawRegion(const SVRegion& region, const SVPen& pen, const SVBrush& brush)
{
    SCGraphicsImp::DrawRegion(region, pen, brush);
    const SVGenericRect<int> bounds = region.GetBounds();
    Note({bounds.x - 2, bounds.y - 2, bounds.width + 4, bounds.height + 4});
}

void SCBackingImage::Port::DrawRect(const SVGenericRect<int>& rect, const SVPen& pen, const SVBrush& brush)
{
    SCGraphicsImp::DrawRect(rect, pen, brush);
    Note({rect.x - 2, rect.y - 2, rect.width + 4, rect.height + 4});
}

void SCBackingImage::Port::DrawGradient(const SVGenericRect<int>& rect, const SVGenericPoint<int>& start,
                                        const SVGenericPoint<int>& end, const SVColor& first, const SVColor& second)
{
    SCGraphicsImp::DrawGradient(rect, start, end, first, second);
    Note(rect);
}

void SCBackingImage::Port::DrawRoundRect(const SVGenericRect<int>& rect, const SVGenericPoint<int>& radii,
                                         const SVPen& pen, const SVBrush& brush)
{
    SCGraphicsImp::DrawRoundRect(rect, radii, pen, brush);
    Note({rect.x - 2, rect.y - 2, rect.width + 4, rect.height + 4});
}

void SCBackingImage::Port::FillRect(const SVGenericRect<int>& rect, const SVColor& color)
{
    SCGraphicsImp::FillRect(rect, color);
    Note(rect);
}

void SCBackingImage::Port::DrawFieldFrame(const SVGenericRect<int>& rect)
{
    SCGraphicsImp::DrawFieldFrame(rect);
    Note({rect.x - 2, rect.y - 2, rect.width + 4, rect.height + 4});
}

void SCBackingImage::Port::DrawText(const std::string& text, const SVGenericPoint<int>& point, const SVFontSpec& spec,
                                    bool truncate)
{
    SCGraphicsImp::DrawText(text, point, spec, truncate);
    // Plain text at a point has no box of its own: all of the image may have changed.
    NoteAll();
}

void SCBackingImage::Port::DrawTextInRect(const std::string& text, const SVGenericRect<int>& rect, int alignment,
                                          const SVFontSpec& spec, bool truncate)
{
    SCGraphicsImp::DrawTextInRect(text, rect, alignment, spec, truncate);
    Note(rect);
}

void SCBackingImage::Port::DrawGlyphRun(const SVGlyphRun& run)
{
    SCGraphicsImp::DrawGlyphRun(run);
    // A run without positions marks nothing; the check also guards the front() calls below.
    if (run.positions.empty())
        return;
    double left = run.positions.front().x;
    double right = left;
    double top = run.positions.front().y;
    double bottom = top;
    for (const SVGlyphPosition& position : run.positions) {
        left = std::min(left, position.x);
        right = std::max(right, position.x);
        top = std::min(top, position.y);
        bottom = std::max(bottom, position.y);
    }
    // Positions are glyph origins, so the box around them grows by the reach on all sides. At size
    // 12 the reach is 15: origins from x 100 to 160 on y 50 give, at scale 1000, (85, 35, 90, 30).
    const double reach = run.size * kGlyphReach;
    const double scale = GetScale() / 1000.0;
    mOwner.NoteDevice(
        QRectF((left - reach) * scale, (top - reach) * scale, (right - left + 2 * reach) * scale,
               (bottom - top + 2 * reach) * scale));
}

void SCBackingImage::Port::DrawAttributedText(const SVAttributedString& text, const SVGenericRect<int>& rect,
                                              int alignment, bool truncate)
{
    SCGraphicsImp::DrawAttributedText(text, rect, alignment, truncate);
    Note(rect);
}

void SCBackingImage::Port::DrawRotatedText(const std::string& text, const SVGenericRect<int>& rect, int alignment,
                                           const SVFontSpec& spec, int degrees)
{
    SCGraphicsImp::DrawRotatedText(text, rect, alignment, spec, degrees);
    // No box is worked out for turned text, which may leave its rectangle, so the whole image
    // counts as changed.
    NoteAll();
}

void SCBackingImage::Port::SetClipRegion(const SVRegion& region)
{
    SCGraphicsImp::SetClipRegion(region);
    QPainter* painter = GetPainter();
    if (!painter || mOwner.mOuterClip.isEmpty())
        return;
    // setClipRect takes coordinates under the current transform, while the outer clip is in view
    // units, hence the inverse mapping. With drawing moved up by 100, an outer clip (0, 0, 200,
    // 50) becomes (0, 100, 200, 50). Intersecting keeps the region just set from opening up
    // anything outside the outer clip.
    const QRectF outer = painter->worldTransform().inverted().mapRect(QRectF(mOwner.mOuterClip));
    painter->setClipRect(outer, Qt::IntersectClip);
}

// ---- the image ----

SCBackingImage::~SCBackingImage()
{
    // The port goes first because it draws through the painter, and the painter must end while the
    // image it paints on still exists.
    mPort.reset();
    if (mPainter)
        mPainter->end();
}

// Answers whether the image was replaced. A new image is white with nothing noted as drawn, so the
// caller learns from this result, not from TakeDrawn, that everything needs drawing again.
bool SCBackingImage::Rebuild(const QSize& size, double devicePixelRatio)
{
    const double ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    // An unchanged size without a port means the last allocation failed, so it is tried again; an
    // empty size has no port by design and counts as unchanged.
    if (size == mSize && ratio == mRatio && (mPort || size.isEmpty()))
        return false;
    mPort.reset();
    if (mPainter)
        mPainter->end();
    mPainter.reset();
    mImage = QImage();
    mSize = size;
    mRatio = ratio;
    mDrawn = QRect();
    if (size.isEmpty())
        return true;
    // Rounding up keeps the last partial pixel: 101 units at ratio 1.5 need 151.5 pixels and get
    // 152.
    mImage = QImage(static_cast<int>(std::ceil(size.width() * ratio)), static_cast<int>(std::ceil(size.height() * ratio)),
                    QImage::Format_ARGB32_Premultiplied);
    // The size is recorded but no painter or port exists; drawing notes and blits then do nothing.
    if (mImage.isNull())
        return true;
    // Set before the painter is made, so that it works in view units rather than pixels.
    mImage.setDevicePixelRatio(ratio);
    mImage.fill(Qt::white);
    mPainter = std::make_unique<QPainter>(&mImage);
    mPort = std::make_unique<Port>(mPainter.get(), QRectF(0, 0, size.width(), size.height()), *this);
    mPort->ResetState();
    if (!mOuterClip.isEmpty())
        mPainter->setClipRect(mOuterClip);
    return true;
}

void SCBackingImage::NoteDevice(const QRectF& painterRect)
{
    if (!mPainter)
        return;
    // Maps to view units, rounds outwards and adds one unit for smoothed edges: untransformed,
    // (10.2, 5, 4.5, 2) aligns to (10, 5, 5, 2) and becomes (9, 4, 7, 4).
    QRect rect = mPainter->worldTransform().mapRect(painterRect).toAlignedRect().adjusted(-1, -1, 1, 1);
    if (!mOuterClip.isEmpty())
        rect &= mOuterClip;
    rect &= QRect(QPoint(0, 0), mSize);
    // The union is a single bounding rectangle, so small marks in two opposite corners report
    // everything between them.
    if (!rect.isEmpty())
        mDrawn |= rect;
}

// Hands over the changed area and forgets it, so a caller that drops the result loses those
// changes.
QRect SCBackingImage::TakeDrawn()
{
    const QRect drawn = mDrawn;
    mDrawn = QRect();
    return drawn;
}

void SCBackingImage::SetOuterClip(const QRect& rect)
{
    mOuterClip = rect;
    if (!mPainter)
        return;
    // The clip is set in view units, whatever transform the drawing code left.
    const QTransform transform = mPainter->worldTransform();
    mPainter->resetTransform();
    // Both branches replace the clip in force, including one set through SetClipRegion; an empty
    // rectangle lifts clipping altogether.
    if (rect.isEmpty())
        mPainter->setClipping(false);
    else
        mPainter->setClipRect(rect);
    mPainter->setWorldTransform(transform);
}

void SCBackingImage::BlitTo(QPainter& painter, const QRect& rect) const
{
    if (mImage.isNull() || rect.isEmpty())
        return;
    // The source is in image pixels and the target in view units: at ratio 2, (10, 10, 20, 20) is
    // read from (20, 20, 40, 40).
    const QRectF source(rect.x() * mRatio, rect.y() * mRatio, rect.width() * mRatio, rect.height() * mRatio);
    painter.drawImage(QRectF(rect), mImage, source);
}
