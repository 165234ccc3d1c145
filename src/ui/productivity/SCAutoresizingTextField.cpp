/*
 * Refits a label's font whenever the label is resized, shown or laid out again.
 */
#include "ui/productivity/SCAutoresizingTextField.h"

#include <QEvent>
#include <QFontMetricsF>

SCAutoresizingTextField::SCAutoresizingTextField(QWidget* parent) : QLabel(parent) {}

void SCAutoresizingTextField::FitFont() {
    QFont shrunk = font();
    double size = shrunk.pointSizeF();
    // A font set in pixels reports a point size of -1, so there is nothing to step down.
    if (size <= 0.0)
        return;
    // From 12 points with a minimum of 5, sizes 12 to 6 are measured; if none fits, 5 is taken
    // unmeasured.
    while (size > mMinFontSize) {
        shrunk.setPointSizeF(size);
        if (QFontMetricsF(shrunk).horizontalAdvance(text()) <= width())
            break;
        size -= 1.0;
    }
    if (size == font().pointSizeF())
        return;
    shrunk.setPointSizeF(size);
    setFont(shrunk);
}

void SCAutoresizingTextField::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    FitFont();
}

bool SCAutoresizingTextField::event(QEvent* event) {
    const bool handled = QLabel::event(event);
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show)
        FitFont();
    return handled;
}
