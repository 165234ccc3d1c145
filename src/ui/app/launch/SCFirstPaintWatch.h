#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Runs an action once, as soon as a window has been drawn for the first time: after the window's
// first paint event, once the pass that painted it (its children included) has ended. A watch
// whose window goes first runs nothing. Main thread only.
class SCFirstPaintWatch : public QObject {
public:
    SCFirstPaintWatch(QWidget& window, std::function<void()> drawn);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> mDrawn;
    bool mPainted = false;
};
