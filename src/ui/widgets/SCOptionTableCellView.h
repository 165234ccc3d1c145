#pragma once

#include <QStyledItemDelegate>

// The cell of an options list: the row's icon tinted in the assistant's green (the named colour
// "RorUV_Green"), then its text. It reads the row's option afresh at every paint (its icon from
// the decoration role, its text from the display role), so a row without an icon shows none and a
// row whose option changes shows the new one entirely.
class SCOptionTableCellView : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr char kNibName[] = "OptionCellView";
    static constexpr char kCellIdentifier[] = "OptionCell";
    static constexpr int kRowHeight = 28;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
