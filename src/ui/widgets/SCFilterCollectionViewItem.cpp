/*
 * Builds a chip that shows a filter's value and passes clicks on its remove button to a delegate.
 * ConfigureWith supplies the filter and the delegate; until then a click does nothing. The chip
 * does not remove itself: that is left to the delegate. Enter and leave events toggle the hover
 * background, which resizeEvent keeps at the chip's size.
 */
#include "ui/widgets/SCFilterCollectionViewItem.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

SCFilterCollectionViewItem::SCFilterCollectionViewItem(QWidget* parent)
    : QWidget(parent), mRolloverBg(new QFrame(this)), mLabelTextField(new QLabel(this)), mXBtn(new QToolButton(this)) {
    setObjectName(QString::fromLatin1(kIdentifier));
    mRolloverBg->setObjectName(QStringLiteral("rolloverBg"));
    // The selector names the object so that the style reaches only this frame. The single argument
    // fills both %1 places.
    mRolloverBg->setStyleSheet(QStringLiteral("QFrame#rolloverBg { background-color: palette(midlight); border-top-right-radius: %1px;"
                                              " border-bottom-right-radius: %1px; }")
                                   .arg(kCornerRadius));
    mRolloverBg->hide();
    // Puts the background beneath its siblings, so it covers neither the label nor the button.
    mRolloverBg->lower();
    mXBtn->setText(QStringLiteral("\u00D7"));
    mXBtn->setAutoRaise(true);
    mXBtn->setAccessibleName(tr("Remove Filter"));
    mXBtn->setToolTip(tr("Remove Filter"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 2, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(mLabelTextField);
    layout->addWidget(mXBtn);
    connect(mXBtn, &QToolButton::clicked, this, [this] { XButtonClicked(); });
}

void SCFilterCollectionViewItem::ConfigureWith(const SCFilterItem& item, SCFilterCollectionViewDelegate* delegate) {
    mFilterItem = item;
    mFilterDelegate = delegate;
    mLabelTextField->setText(item.GetValue());
    setAccessibleName(item.GetValue());
}

void SCFilterCollectionViewItem::XButtonClicked() {
    if (!mFilterItem || !mFilterDelegate)
        return;
    // Passes a copy, so the delegate's reference stays valid even if the chip is configured anew
    // during the call.
    const SCFilterItem item = *mFilterItem;
    mFilterDelegate->RemoveFilter(item);
}

void SCFilterCollectionViewItem::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    mRolloverBg->show();
}

void SCFilterCollectionViewItem::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    mRolloverBg->hide();
}

void SCFilterCollectionViewItem::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The background is not in the box layout, so nothing else gives it a size.
    mRolloverBg->setGeometry(rect());
}
