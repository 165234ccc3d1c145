#include "ui/app/launch/SCFirstPaintWatch.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <utility>

SCFirstPaintWatch::SCFirstPaintWatch(QWidget& window, std::function<void()> drawn)
    : QObject(&window), mDrawn(std::move(drawn)) {
    window.installEventFilter(this);
}

bool SCFirstPaintWatch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && !mPainted) {
        mPainted = true;
        watched->removeEventFilter(this);
        // The children of the window paint in the same pass; the action runs after it.
        QTimer::singleShot(0, this, [this] {
            if (mDrawn)
                std::exchange(mDrawn, nullptr)();
        });
    }
    return false;
}
