#pragma once

#include <functional>
#include <map>

class QToolButton;
class QTreeView;
class QWidget;

// What the navigator's content drives in the window around it: the tool buttons by tag, the
// column options' tree view, the widget whose delete keys delete rows, and the window's panes:
// the table pane beside the options (null: an empty pane; the view shown before is handed back
// to its owner), the pane under the table (kept at least 130 pixels high), and the options pane
// (its width; 0 collapses it).
struct SCNavigatorContentOutlets {
    std::map<int, QToolButton*> toolButtons;
    QTreeView* optionsView = nullptr;
    QWidget* keyTarget = nullptr;
    std::function<void(QWidget*)> setTablePane;
    std::function<void(QWidget*)> showAuxPane;
    // Puts the placeholder back; whether a pane was shown.
    std::function<bool()> clearAuxPane;
    std::function<bool()> hasAuxPane;
    std::function<void(int)> showOptionsPane;
};
