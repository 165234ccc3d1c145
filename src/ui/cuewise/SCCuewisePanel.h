#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

// The list window's top-level widget: a tool window that neither takes the focus nor activates
// when shown. Where the platform activates it all the same (the offscreen platform, some
// compositors), it hands the activation straight back to the window that had it, so the keys go
// on reaching the script. It reports every hide, whoever asked for it (the program or the window
// manager).
class SCCuewisePanel : public QWidget {
    Q_OBJECT
public:
    using HideListener = std::function<void()>;

    SCCuewisePanel();

    // Called after the panel hid; empty for none (the owner clears it before it goes).
    void SetHideListener(HideListener listener) { mHideListener = std::move(listener); }
    // Shows the panel without taking the active window's place.
    void ShowInactive();

protected:
    bool event(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    HideListener mHideListener;
    QPointer<QWidget> mKeyWindow;
};
