/*
 * Passes each change of look on to the Qt toolbar first and then repaints the visible title-page
 * windows, so the repaint already finds the new setting.
 */
#include "ui/windows/titlepage/SCTitlePageToolbar.h"

#include "ui/windows/titlepage/SCTitlePageWindow.h"

#include <QApplication>
#include <QSize>

SCTitlePageToolbar::SCTitlePageToolbar(QWidget* parent) : QToolBar(parent) {
    setObjectName(QStringLiteral("titlePageToolbar"));
}

SCTitlePageToolbar::~SCTitlePageToolbar() = default;

void SCTitlePageToolbar::SetDisplayMode(Qt::ToolButtonStyle style) {
    setToolButtonStyle(style);
    UpdateAllOpenTitlePageWindows();
}

void SCTitlePageToolbar::SetSizeMode(const QSize& iconSize) {
    setIconSize(iconSize);
    UpdateAllOpenTitlePageWindows();
}

// QWidget's show() and hide() go through this virtual, so they trigger the repaint too.
void SCTitlePageToolbar::setVisible(bool visible) {
    QToolBar::setVisible(visible);
    UpdateAllOpenTitlePageWindows();
}

void SCTitlePageToolbar::UpdateAllOpenTitlePageWindows() {
    // The list also holds hidden windows and windows of other kinds; the cast gives null for those
    // kinds.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<SCTitlePageWindow*>(widget);
        if (window && window->isVisible())
            window->update();
    }
}
