/*
 * Turns input on the history's list and on the dim layer behind it into calls on the controller
 * and the handler. The table's keys carry no row with them, because the controller works on its
 * own selected row. The layer compares each press with the controller's frame and tells the
 * handler only of those outside it. The rows' date text is made here too, from two times in
 * seconds.
 */
#include "ui/widgets/SCHistoryTableView.h"

#include "ui/widgets/SCHistoryHandler.h"
#include "ui/widgets/SCHistoryViewController.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

QString SCHistoryDateText(std::int64_t seconds, std::int64_t now) {
    // Calendar days in local time are compared, not spans of 24 hours: an entry of 23:50 seen at
    // 00:10 reads "Yesterday" after only twenty minutes.
    const QDate day = QDateTime::fromSecsSinceEpoch(seconds, Qt::LocalTime).date();
    const QDate today = QDateTime::fromSecsSinceEpoch(now, Qt::LocalTime).date();
    if (day == today)
        return QObject::tr("Today");
    if (day == today.addDays(-1))
        return QObject::tr("Yesterday");
    return QLocale().toString(day, QStringLiteral("MM/dd/yy"));
}

SCHistoryTableView::SCHistoryTableView(QWidget* parent) : QTableView(parent) {}

void SCHistoryTableView::keyPressEvent(QKeyEvent* event) {
    // A key the name's editor passed on is no request of the list.
    if (state() == QAbstractItemView::EditingState) {
        QTableView::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (mController)
            mController->SelectRow();
        event->accept();
        return;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        if (mController)
            mController->DeleteRow();
        event->accept();
        return;
    default:
        QTableView::keyPressEvent(event);
    }
}

SCOverlayView::SCOverlayView(QWidget* parent, SCHistoryHandler* handler, SCHistoryViewController* controller)
    : QWidget(parent), mHandler(handler), mController(controller) {
    hide();
}

void SCOverlayView::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    // Without a controller the frame stays empty and contains no point, so a press anywhere
    // dismisses the history.
    QRect frame;
    if (mController)
        frame = QRect(mapFromGlobal(mController->mapToGlobal(QPoint(0, 0))), mController->size());
    if (!frame.contains(event->position().toPoint()) && mHandler)
        mHandler->DismissHistory();
}

void SCOverlayView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 128));
}
