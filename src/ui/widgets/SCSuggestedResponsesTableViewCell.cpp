/*
 * Lays out suggested responses as pill items inside a child widget and keeps that child as tall as
 * its wrapped lines. SetResponses rebuilds the items, and the flow layout asks this cell, as its
 * delegate, for sizes and spacing. FitHeight runs after new responses and after resizes, turning
 * the current width into a height. The delegate reaches items as they are made, so it has to be
 * set before the responses.
 */
#include "ui/widgets/SCSuggestedResponsesTableViewCell.h"

#include "ui/widgets/SCSuggestedResponseCollectionViewItem.h"

#include <QFontMetricsF>
#include <QVBoxLayout>

SCSuggestedResponsesTableViewCell::SCSuggestedResponsesTableViewCell(QWidget* parent)
    : QWidget(parent), mCollectionView(new QWidget(this)), mLayout(new RightAlignedCollectionViewFlowLayout(mCollectionView)) {
    // Set before FitHeight, which measures through the layout and so needs the cell's sizes and
    // spacing.
    mLayout->SetFlowDelegate(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mCollectionView);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    FitHeight();
}

SCSuggestedResponsesTableViewCell::~SCSuggestedResponsesTableViewCell() = default;

QList<SCSuggestedResponseCollectionViewItem*> SCSuggestedResponsesTableViewCell::GetItems() const {
    QList<SCSuggestedResponseCollectionViewItem*> items;
    for (int index = 0; index < mLayout->count(); ++index)
        if (auto* item = qobject_cast<SCSuggestedResponseCollectionViewItem*>(mLayout->itemAt(index)->widget()))
            items.append(item);
    return items;
}

void SCSuggestedResponsesTableViewCell::SetResponses(const QStringList& responses) {
    // Stored before the items are made, because SizeForItem measures from this list by item index.
    mResponses = responses;
    // GetItems returns a separate list, so deleting items, which also takes them out of the
    // layout, does not disturb the loop.
    for (SCSuggestedResponseCollectionViewItem* item : GetItems())
        delete item;
    for (const QString& response : responses) {
        auto* item = new SCSuggestedResponseCollectionViewItem(mCollectionView);
        item->SetResponse(response);
        item->SetDelegate(mDelegate);
        mLayout->addWidget(item);
        // A child added to a widget that is already visible stays hidden until shown.
        item->show();
    }
    FitHeight();
}

std::optional<QSizeF> SCSuggestedResponsesTableViewCell::SizeForItem(int index) const {
    if (index < 0 || index >= mResponses.size())
        return QSizeF();
    const QSizeF text = QFontMetricsF(SCSuggestedResponseFont()).size(Qt::TextSingleLine, mResponses[index]);
    // A text measuring 100 by 15 gives a pill of 128 by 22.
    return QSizeF(text.width() + kExtraWidth, text.height() + kExtraHeight);
}

std::optional<sv::flow::SCSectionInsets> SCSuggestedResponsesTableViewCell::InsetForSection(int) const { return kInsets; }
std::optional<double> SCSuggestedResponsesTableViewCell::MinimumLineSpacingForSection(int) const { return kSpacing; }
std::optional<double> SCSuggestedResponsesTableViewCell::MinimumInteritemSpacingForSection(int) const { return kSpacing; }

int SCSuggestedResponsesTableViewCell::heightForWidth(int width) const { return mLayout->heightForWidth(width); }

QSize SCSuggestedResponsesTableViewCell::sizeHint() const {
    // A cell narrower than 320 is measured at 320, so the hint does not stack the pills in a
    // narrow column; a cell 500 wide is measured at 500.
    const int width = std::max(this->width(), 320);
    return {width, heightForWidth(width)};
}

void SCSuggestedResponsesTableViewCell::FitHeight() {
    // The collection view is as tall as its lines at the cell's width.
    mCollectionView->setFixedHeight(mLayout->heightForWidth(width()));
    // Makes the parent layout ask for the size again. The height depends on the width alone, so
    // the resize this may cause settles.
    updateGeometry();
}

void SCSuggestedResponsesTableViewCell::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FitHeight();
}
