#pragma once

#include <QApplication>
#include <QWidget>

#include <string>
#include <vector>

// The visible top-level windows of the running launch.
inline std::vector<QWidget*> VisibleWindows() {
    std::vector<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->isWindow())
            windows.push_back(widget);
    }
    return windows;
}
