#pragma once

#include <QObject>
#include <QSet>

class QWidget;

// Holds periodic actions back while a modal dialog or a popped-up menu is shown, as the
// platform timers would pause during a modal loop: it watches the application's windows and
// keeps the typing state's modal depth raised while one of them is visible. Install one,
// parented to the application, at start-up.
class SCModalGate : public QObject {
public:
    explicit SCModalGate(QObject* parent = nullptr);
    // Gives back the modal depth it holds.
    ~SCModalGate() override;

    // Whether a modal window or a popup is shown now.
    bool IsHolding() const { return !mShown.isEmpty(); }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Shown(QWidget* window);
    void Hidden(QObject* window);

    QSet<QObject*> mShown;
};

// Raises the typing state's modal depth for its lifetime: for modal loops that show no window
// of their own.
class SCModalScope {
public:
    SCModalScope();
    ~SCModalScope();
    SCModalScope(const SCModalScope&) = delete;
    SCModalScope& operator=(const SCModalScope&) = delete;
};

namespace sv::platform {
// Makes the application's modal gate; called by the start-up after the QApplication exists.
void InstallModalGate();
} // namespace sv::platform
