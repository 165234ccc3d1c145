/*
 * Watches input events and posts a notification for those that count as writing activity. Each
 * event passes a type check, then the repeat check, then the choice of what counts. The filter
 * returns false for these events, so they travel on.
 */
#include "ui/productivity/SCProductivityActivityFilter.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "model/productivity/tracking/SVProductivityMgr.h"

#include <QInputEvent>
#include <QMouseEvent>

SCProductivityActivityFilter::SCProductivityActivityFilter(QObject* parent) : QObject(parent) {}

bool SCProductivityActivityFilter::IsRepeat(const QEvent* event, QEvent::Type type, quint64 timestamp) {
    const bool repeat =
        type == mLastType && timestamp == mLastTimestamp && (event == mLastEvent || timestamp != 0);
    // The pointer is kept for comparison and not followed, since the event may be gone by the next
    // call.
    mLastEvent = event;
    mLastType = type;
    mLastTimestamp = timestamp;
    return repeat;
}

bool SCProductivityActivityFilter::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
        break;
    default:
        return QObject::eventFilter(watched, event);
    }
    // The cast is valid because the switch lets through input event types alone.
    const auto* input = static_cast<const QInputEvent*>(event);
    if (IsRepeat(event, type, input->timestamp()))
        return false;
    bool counts = false;
    if (type == QEvent::MouseButtonPress) {
        const auto button = static_cast<const QMouseEvent*>(event)->button();
        counts = button == Qt::LeftButton || button == Qt::RightButton;
    } else if (type == QEvent::MouseMove) {
        // A move has no button of its own, so the held buttons are tested.
        counts = (static_cast<const QMouseEvent*>(event)->buttons() & Qt::LeftButton) != 0;
    } else {
        // Releases and double-click events arrive here too and give false.
        counts = type == QEvent::KeyPress || type == QEvent::Wheel;
    }
    if (counts)
        SVNotificationCenter::GetInstance().PostNotification(SVProductivityMgr::kLogProductivityEvent);
    return false;
}
