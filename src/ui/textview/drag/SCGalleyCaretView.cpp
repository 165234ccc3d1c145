/*
 * Paints a black bar and blinks it by toggling the widget's own visibility from one repeating
 * timer. The timer's interval doubles as state: DelayBlink stretches it for the first wait, and
 * the timeout handler puts the usual pace back before it toggles. A change of parent resets the
 * caret through the same display modes.
 */
#include "ui/textview/drag/SCGalleyCaretView.h"

#include <QEvent>
#include <QPainter>

SCGalleyCaretView::SCGalleyCaretView(QWidget* parent) : QWidget(parent)
{
    // Mouse events pass to the widget beneath the caret.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    mCursorTimer.setInterval(kBlinkInterval);
    // After DelayBlink at 0 ms the caret hides at 700, shows at 1200 and hides again at 1700.
    connect(&mCursorTimer, &QTimer::timeout, this, [this] {
        // The longer first stretch is over: blink at the usual pace from now on.
        if (mCursorTimer.interval() != kBlinkInterval)
            mCursorTimer.setInterval(kBlinkInterval);
        Blink();
    });
    // While QWidget's constructor runs, events do not reach this class's event(), so a parent
    // given there is dealt with here.
    if (parent)
        SetDisplayMode(kHidden);
}

SCGalleyCaretView::~SCGalleyCaretView() = default;

void SCGalleyCaretView::SetDisplayMode(int mode)
{
    switch (mode) {
    case kBlink:
        hide();
        // The timer must run before DelayBlink, which stretches the wait only of an active timer.
        StartCaretTimer();
        DelayBlink();
        break;
    case kShown:
        show();
        StopCaretTimer();
        break;
    case kHidden:
        hide();
        StopCaretTimer();
        break;
    default:
        break;
    }
}

void SCGalleyCaretView::StartCaretTimer()
{
    if (!mCursorTimer.isActive()) {
        // A caret stopped during its first stretch still has the long interval set.
        mCursorTimer.setInterval(kBlinkInterval);
        mCursorTimer.start();
    }
}

void SCGalleyCaretView::StopCaretTimer()
{
    mCursorTimer.stop();
}

void SCGalleyCaretView::Blink()
{
    // isHidden() tells the caret's own flag, so the toggle also works while a parent is not
    // visible.
    setVisible(isHidden());
}

void SCGalleyCaretView::DelayBlink()
{
    show();
    if (mCursorTimer.isActive())
        mCursorTimer.start(kFirstBlinkDelay);
}

void SCGalleyCaretView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
}

bool SCGalleyCaretView::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::ParentChange) {
        if (parentWidget()) {
            show();
            SetDisplayMode(kHidden);
        } else {
            StopCaretTimer();
        }
    }
    return handled;
}
