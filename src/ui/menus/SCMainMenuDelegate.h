#pragma once

#include <QObject>

class QMenuBar;
class SCCommandRoad;
class SCFormatMenuDelegate;

// The delegates of one window's menu bar (every window has its own): the Format menu's (-6),
// which brings the Change Element menu's with it. Lives as long as the menu bar (its parent).
class SCMainMenuDelegate : public QObject {
    Q_OBJECT
public:
    SCMainMenuDelegate(QMenuBar* menuBar, const SCCommandRoad& road);

    // Null when the menu bar has no Format menu.
    SCFormatMenuDelegate* GetFormatMenuDelegate() const { return mFormat; }

private:
    SCFormatMenuDelegate* mFormat = nullptr;
};
