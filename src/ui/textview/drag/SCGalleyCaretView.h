#pragma once

#include <QTimer>
#include <QWidget>

// A caret drawn as a solid black bar, shown steadily, hidden or blinking: the text view's drop
// caret while something is dragged over it. Added to a parent it is hidden until placed; taken
// from its parent it stops blinking. Main thread only.
class SCGalleyCaretView : public QWidget {
    Q_OBJECT
public:
    // How the caret shows.
    enum DisplayMode { kBlink = 0, kShown = 1, kHidden = 2 };

    explicit SCGalleyCaretView(QWidget* parent = nullptr);
    ~SCGalleyCaretView() override;

    // kBlink hides the caret, starts blinking and shows it for the longer first stretch; kShown
    // and kHidden stop blinking. Any other value changes nothing.
    void SetDisplayMode(int mode);
    // Starts the blink every half second unless it runs; stops it.
    void StartCaretTimer();
    void StopCaretTimer();
    bool IsBlinking() const { return mCursorTimer.isActive(); }
    // One blink: shown becomes hidden and hidden shown.
    void Blink();
    // Shows the caret and holds it for the longer first stretch before the next blink.
    void DelayBlink();
    // The wait before the next blink while blinking: the first stretch after a delay, then the
    // blink interval.
    int GetBlinkWait() const { return mCursorTimer.interval(); }

    static constexpr int kBlinkInterval = 500;
    static constexpr int kFirstBlinkDelay = 700;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QTimer mCursorTimer;
};
