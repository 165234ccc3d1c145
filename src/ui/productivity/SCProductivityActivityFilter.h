#pragma once

#include <QEvent>
#include <QObject>

// The writer's activity as the productivity manager counts it: an application-wide event filter
// that posts "Log Productivity Event" once for each press of the left or right mouse button, each
// move with the left button held (a drag), each key press and each wheel turn. Plain moves and
// releases post nothing, and an event handed on to other objects posts once. Events always go on
// to their receivers.
class SCProductivityActivityFilter : public QObject {
public:
    explicit SCProductivityActivityFilter(QObject* parent = nullptr);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether the event was seen already, handed to another receiver (the same event object, or
    // the window's event forwarded to its widget with the same time stamp).
    bool IsRepeat(const QEvent* event, QEvent::Type type, quint64 timestamp);

    const QEvent* mLastEvent = nullptr;
    QEvent::Type mLastType = QEvent::None;
    quint64 mLastTimestamp = 0;
};
