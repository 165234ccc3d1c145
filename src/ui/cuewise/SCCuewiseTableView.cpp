/*
 * Sets up a read-only, single-selection table whose cells are drawn by RowLineDelegate and which
 * reports left presses on a row. The delegate asks the table for HasRowLines at each paint, so
 * SetRowLines needs only a repaint to take effect.
 */
#include "ui/cuewise/SCCuewiseTableView.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Word-wrapped cells with a line under each row while the table asks for one.
class RowLineDelegate : public QStyledItemDelegate {
public:
    explicit RowLineDelegate(const SCCuewiseTableView& table) : QStyledItemDelegate(nullptr), mTable(table) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem wrapped(option);
        wrapped.features |= QStyleOptionViewItem::WrapText;
        QStyledItemDelegate::paint(painter, wrapped, index);
        if (!mTable.HasRowLines())
            return;
        // The line goes over the finished cell; save and restore keep its pen from reaching the
        // next one.
        painter->save();
        painter->setPen(option.palette.color(QPalette::Mid));
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
    }

private:
    const SCCuewiseTableView& mTable;
};

} // namespace

SCCuewiseTableView::SCCuewiseTableView(QWidget* parent) : QTableView(parent)
{
    setItemDelegate(new RowLineDelegate(*this));
    // setItemDelegate takes no ownership, so the table is made the delegate's parent and deletes
    // it.
    itemDelegate()->setParent(this);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    setDragEnabled(false);
    setAcceptDrops(false);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setWordWrap(true);
    setShowGrid(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    // Fixed stops the user from dragging row heights; setRowHeight still works.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

void SCCuewiseTableView::SetRowLines(bool on)
{
    if (on == mRowLines)
        return;
    mRowLines = on;
    viewport()->update();
}

void SCCuewiseTableView::mousePressEvent(QMouseEvent* event)
{
    QTableView::mousePressEvent(event);
    // The base class has moved the selection by now, so the listener can read the new row; a press
    // below the last row is passed over.
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid() && mPressListener)
        mPressListener();
}
