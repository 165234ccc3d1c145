#include "ui/navigator/panes/SCTagsTableHeaderCell.h"

#include <QMouseEvent>
#include <QPainter>

SCTagsTableHeaderCell::SCTagsTableHeaderCell(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setSortIndicatorShown(false);
    setHighlightSections(false);
    setStretchLastSection(true);
}

QRect SCTagsTableHeaderCell::IndicatorRect(const QRect& bounds)
{
    return {bounds.right() + 1 - 24, bounds.top(), 14, 14};
}

void SCTagsTableHeaderCell::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    QHeaderView::paintSection(painter, rect, logicalIndex);
    if (mIndicator.isNull() || logicalIndex != 0)
        return;
    QRect indicator = IndicatorRect(rect);
    indicator.moveTop(rect.top() + (rect.height() - indicator.height()) / 2);
    painter->drawImage(indicator, mIndicator);
}

void SCTagDefTableHdrView::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (mPressed)
        mPressed(*this);
}
