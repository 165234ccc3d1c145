/*
 * Paints one page, or two side by side, as white sheets with a shadow and punched holes. The
 * setters only store state and ask for a repaint. paintEvent splits the widget into one or two
 * areas, and DrawPage fits the paper into its area through PageRect, then lays the image from
 * PagePicture over the blank sheet. Pages are rendered afresh on each paint at the paper's full
 * size and scaled down as images, so the text's layout doesn't depend on the widget's size.
 */
#include "ui/printing/SCPrintPreviewDialogView.h"

#include "core/graphics/SVBrush.h"
#include "core/graphics/SVGraphics.h"
#include "core/graphics/SVPen.h"
#include "core/services/print/SVPrintContext.h"
#include "core/services/print/SVPrintPreviewContext.h"
#include "model/documents/SVGalleyDocument.h"
#include "model/galleytext/pages/SVPageViewSwitcher.h"
#include "platform/graphics/SCGraphicsImp.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The ground around the pages, the page's margin in its half, the shadow's offset, blur and
// opacity.
const QColor kBackground(128, 128, 128);
constexpr double kPageInset = 10;
constexpr double kShadowDx = -1.9;
constexpr double kShadowDy = 0.5;
constexpr double kShadowBlur = 3.5;
constexpr double kShadowAlpha = 0.3;

// The punched holes in points: diameter and left edge a quarter inch, tops an inch from the top,
// an eighth of an inch above the middle and an inch and a quarter above the foot.
constexpr int kHoleSize = 18;
constexpr int kHoleLeft = 18;
constexpr int kHoleTopFromTop = 72;
constexpr int kHoleAboveMiddle = 9;
constexpr int kHoleTopFromFoot = 90;

// Halves go up for negative values too: 2.5 gives 3 and -2.5 gives -2.
int RoundEdge(double value) { return static_cast<int>(std::floor(value + 0.5)); }

// A blurred shadow of the rectangle by hand: rounded rectangles growing by a point each, their
// alphas adding up to the shadow's opacity at the rectangle's edge and fading out over the blur.
void DrawShadow(QPainter& painter, const QRectF& rect) {
    const QRectF shadow = rect.translated(kShadowDx, kShadowDy);
    // A blur of 3.5 gives 4 steps, growing by 3.5, 2.625, 1.75 and 0.875. Each is filled with
    // alpha 19 of 255, so the layers darken towards the page where they overlap.
    const int steps = static_cast<int>(std::ceil(kShadowBlur));
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (int step = steps; step >= 1; --step) {
        const double grow = kShadowBlur * step / steps;
        QPainterPath path;
        path.addRoundedRect(shadow.adjusted(-grow, -grow, grow, grow), grow, grow);
        painter.setBrush(QColor(0, 0, 0, static_cast<int>(255 * kShadowAlpha / steps)));
        painter.drawPath(path);
    }
    painter.restore();
}

} // namespace

SCPrintPreviewDialogView::SCPrintPreviewDialogView(QWidget* parent) : QWidget(parent) {
    // Qt no longer clears the background with this attribute, so paintEvent has to cover the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SCPrintPreviewDialogView::SetDocument(SVGalleyDocument* document, const SVGenericRect<int>& paper) {
    mDocument = document;
    // Only the size is kept; the origin becomes 0,0 because the page image starts there.
    mPaper = {0, 0, paper.width, paper.height};
    update();
}

// The number isn't checked here; PagePicture answers a page out of range with a null image, which
// leaves a blank sheet.
void SCPrintPreviewDialogView::SetCurrentPageNum(int page) {
    mCurrentPageNum = page;
    update();
}

void SCPrintPreviewDialogView::SetTwoPageMode(bool twoPages) {
    mTwoPageMode = twoPages;
    update();
}

// Shrinks the paper to fit but never enlarges it. Paper of 612 by 792 in an area of 400 by 500 has
// 390 by 490 available; the height ratio 0.619 is below the width ratio 0.637, so the page becomes
// 379 by 490 with its left edge at 10.
SVGenericRect<int> SCPrintPreviewDialogView::PageRect(const SVGenericRect<int>& rect) const {
    const double availableWidth = rect.width - kPageInset;
    const double availableHeight = rect.height - kPageInset;
    double width = mPaper.width;
    double height = mPaper.height;
    if (height > availableHeight || width > availableWidth) {
        // An area smaller than the inset has a negative available size; the lower bound turns that
        // into an empty page instead of a mirrored one.
        const double scale = std::max(0.0, std::min(availableHeight / height, availableWidth / width));
        width *= scale;
        height *= scale;
    }
    const double x = rect.x + std::trunc((rect.width - width) * 0.5);
    const double y = rect.y + std::trunc((rect.height - height) * 0.5);
    const int left = RoundEdge(x);
    const int top = RoundEdge(y);
    // The far edges are rounded and the size is taken from the difference, so right and bottom
    // land on the pixel nearest their true place.
    return {left, top, RoundEdge(x + width) - left, RoundEdge(y + height) - top};
}

QImage SCPrintPreviewDialogView::PagePicture(int page, double pixelRatio) const {
    if (!mDocument || page < 0 || page >= mDocument->GetPageCount() || mPaper.width <= 0 || mPaper.height <= 0)
        return {};
    QImage picture(static_cast<int>(std::lround(mPaper.width * pixelRatio)),
                   static_cast<int>(std::lround(mPaper.height * pixelRatio)), QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull())
        return {};
    // With the ratio set, drawing stays in paper units while the image holds more pixels: at ratio
    // 2, paper 612 wide has 1224 pixels but is still drawn as 612.
    picture.setDevicePixelRatio(pixelRatio);
    picture.fill(Qt::white);
    {
        // The inner block ends the painter before the image is returned.
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        SVGraphics graphics(std::make_shared<SCGraphicsImp>(&painter, QRectF(0, 0, mPaper.width, mPaper.height)));
        SVPrintContext context(std::make_shared<SVPrintPreviewContext>(graphics, mPaper));
        mDocument->DrawPagePicture(context, page);
        DrawPaperHoles(mPaper, graphics);
    }
    return picture;
}

void SCPrintPreviewDialogView::DrawPaperHoles(const SVGenericRect<int>& rect, SVGraphics& graphics) {
    const SVColor dark(0x4040, 0x4040, 0x4040);
    const SVColor light(0xC0C0, 0xC0C0, 0xC0C0);
    const SVPen darkPen(0, 0, dark, SVPen::kSolid);
    const SVPen lightPen(0, 0, light, SVPen::kSolid);
    const SVBrush lightBrush(light, 0);
    graphics.SaveState();
    // For paper 792 high the tops are 72, 387 and 702.
    for (const int top : {kHoleTopFromTop, rect.height / 2 - kHoleAboveMiddle, rect.height - kHoleTopFromFoot}) {
        graphics.DrawEllipse({kHoleLeft, top, kHoleSize, kHoleSize}, darkPen, SVBrush::Transparent());
        // The light disc sits one unit right and up, covering the dark ring except for a thin edge
        // at the lower left that makes the hole look sunken.
        graphics.DrawEllipse({kHoleLeft + 1, top - 1, kHoleSize, kHoleSize}, lightPen, lightBrush);
    }
    graphics.RestoreState();
}

void SCPrintPreviewDialogView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    if (!mDocument)
        return;
    // The text is drawn in page view, also when the writer's view of it is the normal one.
    const SVPageViewSwitcher pageView(mDocument->GetText());
    SVGraphics graphics(std::make_shared<SCGraphicsImp>(&painter, QRectF(rect())));
    const int width = this->width();
    const int height = this->height();
    if (mTwoPageMode) {
        DrawPage(painter, graphics, {0, 0, width / 2, height}, mCurrentPageNum);
        // The second half takes the remainder, so no column is lost at an odd width: 401 splits
        // into 200 and 201.
        DrawPage(painter, graphics, {width / 2, 0, width - width / 2, height}, mCurrentPageNum + 1);
    } else {
        DrawPage(painter, graphics, {0, 0, width, height}, mCurrentPageNum);
    }
}

void SCPrintPreviewDialogView::DrawPage(QPainter& painter, SVGraphics& graphics, const SVGenericRect<int>& rect,
                                        int page) const {
    const SVGenericRect<int> place = PageRect(rect);
    const QRectF pageRect(place.x, place.y, place.width, place.height);
    DrawShadow(painter, pageRect);
    graphics.DrawRect(place, SVPen(SVColor::White(), SVPen::kSolid), SVBrush(SVColor::White(), 0));
    // A page past the last one stays blank.
    const QImage picture = PagePicture(page, devicePixelRatioF());
    if (picture.isNull())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(pageRect, picture);
    painter.restore();
}
