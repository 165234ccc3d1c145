#include "platform/display/SCColorPalette.h"

#include "platform/convert/SCColorConversion.h"

#include <QGridLayout>
#include <QIcon>
#include <QPalette>
#include <QPixmap>

#include <algorithm>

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
    setIcon(image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)));
    if (!image.isNull())
        setIconSize(image.deviceIndependentSize().toSize());
}

SCColorPaletteViewController::SCColorPaletteViewController(double indentCount, QWidget* parent)
    : QWidget(parent), mIndentCount(indentCount), mGrid(new QGridLayout(this)) {
    setProperty("indentCount", indentCount);
    mGrid->setSpacing(0);
    mGrid->setContentsMargins(static_cast<int>(indentCount * kIndentStep), 0, 0, 0);
    mGrid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void SCColorPaletteViewController::AddSwatch(SCColorSwatch* swatch) {
    mGrid->addWidget(swatch, mCount / kColumns, mCount % kColumns);
    ++mCount;
}

QSize SCColorPaletteViewController::sizeHint() const {
    const int rows = std::max(2, (mCount + kColumns - 1) / kColumns);
    return QSize(static_cast<int>(mIndentCount * kIndentStep) + SCColorSwatch::kWidth * kColumns,
                 std::max((SCColorSwatch::kHeight - 2) * 2, SCColorSwatch::kHeight * rows));
}
