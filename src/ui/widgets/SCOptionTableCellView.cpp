/*
 * Draws one option row in two layers: the style paints the background and selection, then the icon
 * and text are painted over it at fixed distances. The size hint leaves room for the same layout.
 */
#include "ui/widgets/SCOptionTableCellView.h"

#include "ui/widgets/SCNamedColors.h"

#include <QApplication>
#include <QPainter>

void SCOptionTableCellView::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    // The row's background (and its selection) as the style draws it, without its own icon and text.
    item.text.clear();
    item.icon = QIcon();
    item.features &= ~QStyleOptionViewItem::HasDecoration;
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &item, painter, widget);

    const QRect bounds = option.rect;
    // Four pixels stay free above and below: a row 28 high gets an icon 20 by 20, and an image of
    // another shape is stretched to that square.
    const int side = bounds.height() - 8;
    const QRect iconRect(bounds.left() + 6, bounds.top() + 4, side, side);
    const QImage icon = sv::ui::TintedImage(index.data(Qt::DecorationRole).value<QImage>(), sv::ui::NamedColor(sv::ui::kAssistantGreen));
    // The view uses one painter for many cells, so the pen, font and render hint set here are
    // undone at the end.
    painter->save();
    if (!icon.isNull()) {
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(iconRect, icon);
    }
    const bool selected = option.state & QStyle::State_Selected;
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(option.font);
    // With the row starting at 0 and 28 high, the icon covers 6 to 25 and the text starts at 25 +
    // 8 = 33, even when there is no icon.
    const QRect textRect = bounds.adjusted(iconRect.right() + 8 - bounds.left(), 0, -6, 0);
    const QString text = option.fontMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, textRect.width());
    painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, text);
    painter->restore();
}

QSize SCOptionTableCellView::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QString text = index.data(Qt::DisplayRole).toString();
    // 28 + 14 = 42 covers the 39 pixels that paint takes around the text.
    return {option.fontMetrics.horizontalAdvance(text) + kRowHeight + 14, kRowHeight};
}
