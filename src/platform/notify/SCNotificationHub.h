#pragma once

#include "core/services/notify/SVSubjectWrapper.h"

#include <QMetaType>
#include <QObject>
#include <QString>

Q_DECLARE_METATYPE(SVSubjectWrapper)

// The platform's notification centre: every notification that the core dispatches is emitted
// here under its name, with its sender wrapped. Platform views connect to posted and filter by
// name; receivers on the main thread are called before the core's dispatch goes on.
class SCNotificationHub : public QObject {
    Q_OBJECT

public:
    explicit SCNotificationHub(QObject* parent = nullptr);

    // Whether anything is connected to posted, so that posts nobody hears cost nothing more.
    bool HasListeners() const;
    void Post(const QString& name, const SVSubjectWrapper& object);

Q_SIGNALS:
    void posted(const QString& name, SVSubjectWrapper object);
};
