/*
 * Shows colours as a grid of clickable swatches that ring their image under the pointer. Each
 * swatch keeps its plain image apart from the one on show, so the ring is drawn on a copy and can
 * be taken off again. The palette places swatches in the order they are added, and its margins and
 * size hint follow from the indent and the swatch count.
 */
#include "platform/display/SCColorPalette.h"

#include "platform/convert/SCColorConversion.h"

#include <QApplication>
#include <QEnterEvent>
#include <QGridLayout>
#include <QIcon>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

#include <algorithm>
#include <cmath>

SCColorSwatch::SCColorSwatch(const QString& title, int tag, bool checked, QWidget* parent)
    : QToolButton(parent), mTag(tag) {
    setToolTip(title);
    setAccessibleName(title);
    setCheckable(true);
    setChecked(checked);
    setAutoRaise(true);
    setFixedSize(kWidth, kHeight);
    setProperty("tag", tag);
    SetTint(mTint);
    // The target is looked up at click time, so it may be set later or not at all. Qt flips a
    // checkable button before it emits clicked, so the target sees the new check state.
    connect(this, &QToolButton::clicked, this, [this] {
        if (mTarget)
            mTarget(*this);
    });
}

void SCColorSwatch::SetTint(const SVColor& tint) {
    mTint = tint;
    QPalette colors = palette();
    colors.setColor(QPalette::ButtonText, sv::platform::ToQColor(tint));
    setPalette(colors);
}

void SCColorSwatch::SetImage(const QImage& image) {
    mImage = image;
    // The icon size is in points, not pixels: a 36-pixel image with a device pixel ratio of 2
    // shows at 18.
    if (!image.isNull())
        setIconSize(image.deviceIndependentSize().toSize());
    Show(mHovered ? RingedImage() : image);
}

void SCColorSwatch::Show(const QImage& image) {
    mShown = image;
    setIcon(image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)));
}

QImage SCColorSwatch::RingedImage() const {
    QImage ringed = mImage.copy();
    if (ringed.isNull() || !QApplication::activeWindow())
        return ringed;
    const QSizeF size = ringed.deviceIndependentSize();
    // For an 18 x 18 point image the ring runs from 1 to 17, 16 wide, and the radius of 8 makes it
    // a circle.
    const QRectF ring = QRectF(0, 0, size.width(), size.height()).adjusted(1, 1, -1, -1);
    // The accent colour marks the current colour; any other takes the neutral rollover colour.
    const QColor stroke = isChecked() ? palette().color(QPalette::Active, QPalette::Highlight)
                                      : palette().color(QPalette::Active, QPalette::Mid);
    QPainter painter(&ringed);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(stroke, 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(ring, ring.width() / 2, ring.width() / 2);
    return ringed;
}

void SCColorSwatch::enterEvent(QEnterEvent* event) {
    QToolButton::enterEvent(event);
    // Saved before Show overwrites mShown with the ringed image; leaveEvent puts it back.
    mOnImage = mShown;
    mHovered = true;
    Show(RingedImage());
}

void SCColorSwatch::leaveEvent(QEvent* event) {
    QToolButton::leaveEvent(event);
    mHovered = false;
    Show(mOnImage);
}

SCColorPaletteViewController::SCColorPaletteViewController(double indentCount, QWidget* parent)
    : QWidget(parent), mIndentCount(indentCount), mGrid(new QGridLayout(this)) {
    setProperty("indentCount", indentCount);
    mGrid->setSpacing(0);
    mGrid->setContentsMargins(GetLeadingInset(), 0, GetTrailingInset(), 0);
    mGrid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void SCColorPaletteViewController::AddSwatch(SCColorSwatch* swatch) {
    // The count before the increment gives the cell: the eighth swatch, at count 7, lands in row
    // 1, column 0.
    mGrid->addWidget(swatch, mCount / kColumns, mCount % kColumns);
    ++mCount;
}

int SCColorPaletteViewController::GetLeadingInset() const {
    return static_cast<int>(std::lround(mIndentCount * kIndentStep));
}

int SCColorPaletteViewController::GetTrailingInset() const {
    // Held at 0 because an indent count above 2 would turn the margin negative.
    return std::max(0, static_cast<int>(std::lround((kIndentSteps - mIndentCount) * kIndentStep)));
}

QSize SCColorPaletteViewController::sizeHint() const {
    // Rounds up to whole rows, two at least: 14 swatches take 2 rows and 42 points, 15 take 3 rows
    // and 63. The width is 24 + 7 x 23 = 185 for an indent count of 1 or 2.
    const int rows = std::max(2, (mCount + kColumns - 1) / kColumns);
    return QSize(GetLeadingInset() + GetTrailingInset() + SCColorSwatch::kWidth * kColumns,
                 std::max((SCColorSwatch::kHeight - 2) * 2, SCColorSwatch::kHeight * rows));
}
