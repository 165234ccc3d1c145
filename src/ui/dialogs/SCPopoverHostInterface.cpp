/*
 * Reads the widget's geometry on each call, with zeros once the widget is gone.
 */
#include "ui/dialogs/SCPopoverHostInterface.h"

#include <QWidget>

SVPopoverHostInterface::Rect SCPopoverHostInterface::GetHostFrame() const {
    if (!mView)
        return {};
    const QRect frame = mView->geometry();
    return {frame.x(), frame.y(), frame.width(), frame.height()};
}
