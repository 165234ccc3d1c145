/*
 * Sets up an unmovable toolbar and, after its style, icon size or visibility is set, schedules a
 * repaint of the shown document windows.
 */
#include "ui/toolbar/SCDocumentToolbar.h"

#include "ui/windows/SCScrivoraDocumentWindow.h"

#include <QApplication>

SCDocumentToolbar::SCDocumentToolbar(QWidget* parent) : QToolBar(parent) {
    setObjectName(QString::fromLatin1(kObjectName));
    setFocusPolicy(Qt::NoFocus);
    setMovable(false);
}

void SCDocumentToolbar::SetDisplayMode(Qt::ToolButtonStyle style) {
    setToolButtonStyle(style);
    RedrawAllOpenedWindows();
}

void SCDocumentToolbar::SetSizeMode(const QSize& iconSize) {
    setIconSize(iconSize);
    RedrawAllOpenedWindows();
}

// QWidget's show() and hide() both come through here, so they cause the redraw too.
void SCDocumentToolbar::setVisible(bool visible) {
    QToolBar::setVisible(visible);
    RedrawAllOpenedWindows();
}

void SCDocumentToolbar::RedrawAllOpenedWindows() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && dynamic_cast<SCScrivoraDocumentWindow*>(window))
            window->update();
    }
}
