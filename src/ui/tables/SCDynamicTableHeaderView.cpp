/*
 * Turns mouse input on the header into calls on the table and paints the sections by hand from the
 * palette. A click arrives through Qt's sectionClicked signal, passes ClickSection and ends in
 * SetSort, while a right click goes to ShowHeaderMenu in window coordinates. mMouseDown is set
 * from press to release, which is how the sectionResized handler tells a drag by the user from a
 * resize made by code. The mouse, menu and signal handlers do their work inside Guarded, so an
 * exception is logged instead of reaching Qt's event loop.
 */
#include "ui/tables/SCDynamicTableHeaderView.h"

#include "core/services/logs/SVErrorHandler.h"
#include "ui/tables/SCDynamicController.h"
#include "ui/tables/SCDynamicTable.h"
#include "ui/tables/SCDynamicTableView.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <exception>

SCDynamicTableHeaderView::SCDynamicTableHeaderView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setSortIndicatorShown(true);
    setSectionsMovable(false);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setFixedHeight(HeightForScale(1.0));
    connect(this, &QHeaderView::sectionClicked, this, &SCDynamicTableHeaderView::ClickSection);
    connect(this, &QHeaderView::sectionResized, this, [this](int, int, int) {
        Guarded("sectionResized", [this] {
            // Only the writer's own resizes are kept; the table's resizes are its settings.
            if (mTable && mMouseDown && !mTable->IsApplyingSettings())
                mTable->OnColumnResized();
        });
    });
}

// Runs the work at once on the caller's stack, so the lambdas may capture the event and locals by
// reference.
void SCDynamicTableHeaderView::Guarded(const char* handler, const std::function<void()>& work)
{
    try {
        work();
    } catch (const std::exception& error) {
        SVErrorHandler().LogError("Navigator table header", std::string(handler) + ": " + error.what());
    } catch (...) {
        SVErrorHandler().LogError("Navigator table header", std::string(handler) + ": an unknown error");
    }
}

int SCDynamicTableHeaderView::HeightForScale(double scale)
{
    // Rounds first, then applies the minimum: with a base of 20 and a minimum of 28, scale 1.0
    // gives 20 and so 28, while scale 1.5 gives 30.
    return std::max(SCDynamicTableView::kMinHeaderHeight,
                    static_cast<int>(std::lround(SCDynamicTableView::kBaseHeaderHeight * scale)));
}

void SCDynamicTableHeaderView::SetZoomScale(double scale)
{
    setFixedHeight(HeightForScale(scale));
    viewport()->update();
}

void SCDynamicTableHeaderView::ClickSection(int section)
{
    Guarded("sectionClicked", [&] {
        if (!mTable || section < 0 || section >= mTable->GetColumnCount())
            return;
        // A click on the header ends the cell edit, as a click outside the cell does.
        if (QWidget* editor = mTable->GetView().GetEditor())
            editor->clearFocus();
        const std::string& id = mTable->GetController().ColumnIdAt(section);
        // If the table is sorted ascending by A, a click on A makes it descending, and a click on
        // B sorts ascending by B.
        const bool ascending = mTable->GetSortColumn() == id ? !mTable->IsSortAscending() : true;
        mTable->SetSort(id, ascending);
    });
}

void SCDynamicTableHeaderView::mousePressEvent(QMouseEvent* event)
{
    Guarded("mousePressEvent", [&] {
        // Set before the base handler, so that resizes during the drag that starts here count as
        // the user's.
        mMouseDown = true;
        if (mTable)
            mTable->GetView().setFocus(Qt::MouseFocusReason);
        QHeaderView::mousePressEvent(event);
    });
}

void SCDynamicTableHeaderView::mouseReleaseEvent(QMouseEvent* event)
{
    Guarded("mouseReleaseEvent", [&] { QHeaderView::mouseReleaseEvent(event); });
    // Outside Guarded, so the flag is cleared even when the base handler throws; after it, so a
    // resize sent during the release still counts.
    mMouseDown = false;
}

void SCDynamicTableHeaderView::contextMenuEvent(QContextMenuEvent* event)
{
    Guarded("contextMenuEvent", [&] {
        // Accepted even without a table, so the event does not go on to the parent widget.
        event->accept();
        if (!mTable)
            return;
        if (!window()->isActiveWindow())
            window()->activateWindow();
        const QPoint at = viewport()->mapTo(window(), event->pos());
        mTable->ShowHeaderMenu(SVGenericPoint<int>(at.x(), at.y()), logicalIndexAt(event->pos()));
    });
}

void SCDynamicTableHeaderView::paintEvent(QPaintEvent* event)
{
    {
        // The inner scope ends this painter before the base class opens its own on the same
        // viewport. The fill also covers the area beyond the last section.
        QPainter painter(viewport());
        painter.fillRect(viewport()->rect(), palette().color(QPalette::Button));
    }
    QHeaderView::paintEvent(event);
}

void SCDynamicTableHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    painter->save();
    painter->fillRect(rect, palette().color(QPalette::Button));
    painter->setPen(palette().color(QPalette::Mid));
    // Just the right and bottom edges are drawn, so neighbouring sections share one line.
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    const QAbstractItemModel* source = model();
    QString title;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    if (source) {
        title = source->headerData(logicalIndex, Qt::Horizontal, Qt::DisplayRole).toString();
        const QVariant aligned = source->headerData(logicalIndex, Qt::Horizontal, Qt::TextAlignmentRole);
        if (aligned.isValid())
            alignment = aligned.value<Qt::Alignment>();
    }
    const bool sorted = isSortIndicatorShown() && sortIndicatorSection() == logicalIndex;
    const int arrow = std::max(6, fontMetrics().height() / 2);
    // With a font height of 16 the arrow is 8 wide: the text stops 16 short of the right edge, the
    // arrow takes the part from 12 to 4, and a gap of 4 stays between them.
    QRect text = rect.adjusted(4, 0, -(sorted ? arrow + 8 : 4), 0);
    painter->setFont(font());
    painter->setPen(palette().color(QPalette::ButtonText));
    painter->drawText(text, static_cast<int>(alignment), fontMetrics().elidedText(title, Qt::ElideRight, text.width()));
    if (sorted) {
        const QPointF centre(rect.right() - 4 - arrow / 2.0, rect.center().y());
        const double half = arrow / 2.0;
        QPainterPath triangle;
        // y grows downwards, so the ascending triangle has its base below the centre and its tip
        // above.
        if (sortIndicatorOrder() == Qt::AscendingOrder) {
            triangle.moveTo(centre.x() - half, centre.y() + half / 2);
            triangle.lineTo(centre.x() + half, centre.y() + half / 2);
            triangle.lineTo(centre.x(), centre.y() - half / 2);
        } else {
            triangle.moveTo(centre.x() - half, centre.y() - half / 2);
            triangle.lineTo(centre.x() + half, centre.y() - half / 2);
            triangle.lineTo(centre.x(), centre.y() + half / 2);
        }
        triangle.closeSubpath();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->fillPath(triangle, palette().color(QPalette::ButtonText));
    }
    painter->restore();
}
