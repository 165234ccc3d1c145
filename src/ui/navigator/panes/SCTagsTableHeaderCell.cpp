/*
 * Sets up a header that takes clicks without showing a sort mark, and a variant that hands a press
 * to its callback and skips QHeaderView's own handling.
 */
#include "ui/navigator/panes/SCTagsTableHeaderCell.h"

#include <QMouseEvent>

SCTagsTableHeaderCell::SCTagsTableHeaderCell(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setSortIndicatorShown(false);
    setHighlightSections(false);
    setStretchLastSection(true);
}

void SCTagDefTableHdrView::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (mPressed)
        mPressed(*this);
}
