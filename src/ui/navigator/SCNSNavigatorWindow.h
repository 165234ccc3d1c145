#pragma once

#include <QPointer>
#include <QWidget>

class SCNSNavigatorDelegate;

// The navigator's window: a parentless tool window that floats over the script windows and never
// takes the front document's place (it is no document window, so the display manager never makes
// it the front window). Its close requests, its loss of the active state and its colour choices
// go to its delegate; nothing a handler throws leaves them.
class SCNSNavigatorWindow : public QWidget {
    Q_OBJECT
public:
    SCNSNavigatorWindow();
    ~SCNSNavigatorWindow() override;

    // The window keeps the delegate (made on its behalf, a child of the window).
    void SetDelegate(SCNSNavigatorDelegate* delegate);
    SCNSNavigatorDelegate* GetDelegate() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    QPointer<SCNSNavigatorDelegate> mDelegate;
};
