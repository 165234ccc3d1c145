/*
 * Aligns table cells by the header title of their column. SetAlignment files a code under a title,
 * and initStyleOption reads the title from the model for each cell, so a code is found only while
 * the header shows exactly that title.
 */
#include "platform/views/SCTableViewDelegate.h"

#include "platform/convert/SCParagraphConversion.h"

#include <QAbstractItemModel>

SCTableViewDelegate::SCTableViewDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void SCTableViewDelegate::SetAlignment(int alignment, const QString& columnTitle) {
    mColumnAlignments.insert(columnTitle, alignment);
}

void SCTableViewDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (!index.model())
        return;
    const QString title = index.model()->headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString();
    // Only the horizontal bits are taken from the code; the vertical ones stay as the base class
    // set them.
    const Qt::Alignment horizontal =
        sv::platform::ToQtAlignment(mColumnAlignments.value(title, 0)) & Qt::AlignHorizontal_Mask;
    const bool imageOnly = option->features.testFlag(QStyleOptionViewItem::HasDecoration) &&
                           !option->features.testFlag(QStyleOptionViewItem::HasDisplay);
    if (imageOnly) {
        // Code 3 (justified) matches neither left nor right, so its image is centred like that of
        // code 1.
        const Qt::Alignment place = horizontal == Qt::AlignLeft    ? Qt::AlignLeft
                                    : horizontal == Qt::AlignRight ? Qt::AlignRight
                                                                   : Qt::AlignHCenter;
        option->decorationAlignment = place | (option->decorationAlignment & Qt::AlignVertical_Mask);
    } else {
        option->displayAlignment = horizontal | (option->displayAlignment & Qt::AlignVertical_Mask);
    }
}
