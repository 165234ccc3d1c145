#include "platform/display/SCColorPalette.h"

#include "core/text/colors/SVColor.h"
#include "platform/convert/SCColorConversion.h"

#include <QGridLayout>
#include <QIcon>
#include <QPixmap>

#include <algorithm>

SCColorSwatch::SCColorSwatch(const QString& title, const SVColor& color, int tag, bool checked, QWidget* parent)
    : QToolButton(parent), mTag(tag) {
    setToolTip(title);
    setAccessibleName(title);
    setCheckable(true);
    setChecked(checked);
    setAutoRaise(true);
    setIcon(QIcon(QPixmap::fromImage(sv::platform::PillForColor(color, 18, 2))));
    setIconSize(QSize(18, 18));
    setFixedSize(kWidth, kHeight);
    setProperty("tag", tag);
}

SCColorPaletteViewController::SCColorPaletteViewController(double indentCount, Choice choice, QWidget* parent)
    : QWidget(parent), mIndentCount(indentCount), mChoice(std::move(choice)), mGrid(new QGridLayout(this)) {
    setProperty("indentCount", indentCount);
    mGrid->setSpacing(0);
    mGrid->setContentsMargins(static_cast<int>(indentCount * kIndentStep), 0, 0, 0);
    mGrid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void SCColorPaletteViewController::AddSwatch(SCColorSwatch* swatch) {
    mGrid->addWidget(swatch, mCount / kColumns, mCount % kColumns);
    ++mCount;
    connect(swatch, &QToolButton::clicked, this, [this, swatch] {
        if (mChoice)
            mChoice(*swatch);
    });
}

QSize SCColorPaletteViewController::sizeHint() const {
    const int rows = std::max(2, (mCount + kColumns - 1) / kColumns);
    return QSize(static_cast<int>(mIndentCount * kIndentStep) + SCColorSwatch::kWidth * kColumns,
                 std::max((SCColorSwatch::kHeight - 2) * 2, SCColorSwatch::kHeight * rows));
}
