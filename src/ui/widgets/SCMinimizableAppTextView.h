#pragma once

#include <QTextEdit>

// A text view that answers Ctrl+M itself, even while it has the keyboard focus: the window it is
// attached to (its window's parent window) is minimised, or else its own window.
class SCMinimizableAppTextView : public QTextEdit {
    Q_OBJECT
public:
    explicit SCMinimizableAppTextView(QWidget* parent = nullptr);

    // Ctrl+M, with or without Shift: true when the key was handled.
    bool PerformKeyEquivalent(const QKeyEvent& event);
    static bool IsMinimizeKey(const QKeyEvent& event);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
